#pragma once
// The display's 16-bit pixel format: 5-6-5 by default, 5-5-5 when ZAV_PIXELFORMAT=555
// or a test switches it. Colours go into 16 bits by truncation (r>>3, g>>2 or g>>3,
// b>>3) and come back out with their top bits repeated, so a round trip is exact.
#include <cstdint>

#include "platform/WinTypes.h"

namespace platform {

struct ChannelMask {
  uint32_t mask = 0;
  int shift = 0;  // position of the lowest set bit
  int bits = 0;   // number of set bits
};

ChannelMask DescribeMask(uint32_t mask);

// One 8-bit channel value into its field (top bits kept) and back (top bits repeated).
inline uint32_t PackChannel(uint8_t v, const ChannelMask& m) {
  if (m.bits == 0) return 0;
  const uint32_t t = m.bits >= 8 ? uint32_t(v) << (m.bits - 8) : uint32_t(v) >> (8 - m.bits);
  return (t << m.shift) & m.mask;
}
inline uint8_t UnpackChannel(uint32_t value, const ChannelMask& m) {
  if (m.bits == 0) return 0;
  const uint32_t t = (value & m.mask) >> m.shift;
  if (m.bits >= 8) return uint8_t(t >> (m.bits - 8));
  uint32_t v = t << (8 - m.bits);
  for (int filled = m.bits; filled < 8; filled += m.bits) v |= v >> m.bits;
  return uint8_t(v);
}

struct PixelFormat {
  uint32_t bitCount = 16;
  uint32_t redMask = 0xF800, greenMask = 0x07E0, blueMask = 0x001F;

  friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
  uint32_t Encode(uint8_t r, uint8_t g, uint8_t b) const;
  uint32_t Encode(COLORREF c) const { return Encode(GetRValue(c), GetGValue(c), GetBValue(c)); }
  COLORREF Decode(uint32_t value) const;
};

inline constexpr PixelFormat kFormat565{16, 0xF800, 0x07E0, 0x001F};
inline constexpr PixelFormat kFormat555{16, 0x7C00, 0x03E0, 0x001F};
inline constexpr PixelFormat kFormat888{32, 0xFF0000, 0x00FF00, 0x0000FF};

// The pixel format of the display and of every DirectDraw surface.
const PixelFormat& DisplayFormat();
// Test hook: switch the display between 5-6-5 and 5-5-5. Only while no surface exists.
void SetDisplayFormat555(bool use555);

}  // namespace platform
