/*
 * Builds RGB and indexed surfaces of a chosen format, size and row layout inside a vector. The
 * PixelFormat constants give depth and masks, Make allocates zeroed memory and sets up the surface
 * over it, and the other methods fill, read or duplicate that memory. Surface.Bits points into
 * Memory, so Make or CopyFrom has to run before pixels are touched.
 */
#pragma once
// Surfaces in plain memory for the render machine tests.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/dx/DXRender.h"

struct PixelFormat {
  const char* Name;
  bool Indexed;
  uint32_t BitCount;
  uint32_t Masks[4];  // RGB: red, green, blue, alpha; indexed: index, alpha
};

inline const PixelFormat Rgb565{"565", false, 16, {0xF800, 0x07E0, 0x001F, 0}};
inline const PixelFormat Rgb555{"555", false, 16, {0x7C00, 0x03E0, 0x001F, 0}};
inline const PixelFormat Argb1555{"1555", false, 16, {0x7C00, 0x03E0, 0x001F, 0x8000}};
inline const PixelFormat Argb4444{"4444", false, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}};
inline const PixelFormat Rgb888{"888", false, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0}};
inline const PixelFormat Argb8888{"8888", false, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
inline const PixelFormat Xrgb8888{"x888", false, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}};
inline const PixelFormat Rgb10{"10.10.10.2", false, 32, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}};
inline const PixelFormat Rgb332{"332", false, 8, {0xE0, 0x1C, 0x03, 0}};
inline const PixelFormat Index8{"i8", true, 8, {0xFF, 0, 0, 0}};
inline const PixelFormat Index4{"i4", true, 4, {0x0F, 0, 0, 0}};
inline const PixelFormat Index2{"i2", true, 2, {0x03, 0, 0, 0}};
inline const PixelFormat Index1{"i1", true, 1, {0x01, 0, 0, 0}};

// pitchMode: 0 = tight (rounded to 4 bytes), 1 = padded, 2 = negative (rows upwards),
// 3 = a power of two (shift form), 4 = a negative power of two.
struct TestSurface {
  std::vector<uint8_t> Memory;
  RenderSurface Surface{};

  TestSurface() = default;
  // A plain copy would leave Surface.Bits pointing into the other object's Memory; CopyFrom
  // rebases it instead.
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  void Make(const PixelFormat& f, uint32_t width, uint32_t height, int pitchMode = 0) {
    // Rounds bits up to bytes, then bytes up to a multiple of 4: 5 pixels of 24 bits take 15 bytes
    // and get a pitch of 16.
    int32_t pitch = static_cast<int32_t>(((width * f.BitCount + 7) / 8 + 3) & ~3u);
    if (pitchMode == 1) pitch += 12;
    if (pitchMode >= 3) {
      int32_t p = 1;
      while (p < pitch) p <<= 1;
      pitch = p;
    }
    // Height 0 still gets one row, and the pitch must be positive here because it is negated only
    // after the size is known.
    const size_t bytes = static_cast<size_t>(pitch) * (height ? height : 1);
    Memory.assign(bytes, 0);
    uint8_t* bits = Memory.data();
    if (pitchMode == 2 || pitchMode == 4) {
      // Row 0 is the last row in memory, so a negative pitch stays inside the vector for every y
      // below height.
      bits = Memory.data() + static_cast<size_t>(pitch) * (height ? height - 1 : 0);
      pitch = -pitch;
    }
    if (f.Indexed)
      MakeIndexedSurface(Surface, width, height, f.BitCount, bits, pitch, f.Masks[0], f.Masks[1]);
    else
      MakeRgbSurface(Surface, width, height, f.BitCount, bits, pitch, f.Masks[0], f.Masks[1], f.Masks[2], f.Masks[3]);
  }

  void Randomise(std::mt19937& rng) {
    // Covers the padding between rows too, so comparing whole Memory vectors can reveal writes
    // outside the pixels.
    for (uint8_t& b : Memory) b = static_cast<uint8_t>(rng());
    for (RenderPaletteEntry& e : Surface.Palette) {
      e.Red = static_cast<uint8_t>(rng());
      e.Green = static_cast<uint8_t>(rng());
      e.Blue = static_cast<uint8_t>(rng());
    }
  }

  // Pixel (x, y) as stored, for 8 bits and more.
  uint32_t Get(int32_t x, int32_t y) const {
    const uint8_t* p = Surface.Bits + static_cast<ptrdiff_t>(y) * Surface.Pitch + x * (Surface.BitCount / 8);
    uint32_t v = 0;
    for (uint32_t i = 0; i < Surface.BitCount / 8; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
  }
  void Set(int32_t x, int32_t y, uint32_t value) {
    uint8_t* p = Surface.Bits + static_cast<ptrdiff_t>(y) * Surface.Pitch + x * (Surface.BitCount / 8);
    for (uint32_t i = 0; i < Surface.BitCount / 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
  }

  // A second surface with the same format and contents in its own memory.
  void CopyFrom(const TestSurface& other) {
    Memory = other.Memory;
    Surface = other.Surface;
    // Keeps the offset of Bits, which is not 0 when the rows run upwards.
    Surface.Bits = Memory.data() + (other.Surface.Bits - other.Memory.data());
  }
};
