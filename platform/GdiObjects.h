#pragma once
// The objects behind the drawing handles. Private to the drawing layer (and its tests).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace platform {

struct GdiObject {
  enum class Kind { Bitmap, Pen, Brush, Font, Palette, Region };
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  Kind kind;
  bool stock = false;  // stock objects are never deleted
};

// Encodes colours into raw pixel values of one format and back.
struct PixelCodec {
  int bitCount = 16;
  ChannelMask red, green, blue;
  const RGBQUAD* colors = nullptr;  // indexed formats
  int colorCount = 0;

  uint32_t Encode(COLORREF c) const;
  COLORREF Decode(uint32_t raw) const;
};

struct GdiBitmap : GdiObject {
  GdiBitmap() : GdiObject(Kind::Bitmap) {}
  int width = 0;
  int height = 0;
  int bitCount = 1;
  int stride = 0;  // bytes per row
  bool bottomUp = false;
  bool dibSection = false;
  uint8_t* bits = nullptr;
  std::vector<uint8_t> storage;  // empty when the pixels belong to someone else
  uint32_t masks[3] = {};        // 16 and 32 bits
  RGBQUAD colors[256] = {};
  int colorCount = 0;
  GdiDC* selectedInto = nullptr;

  // A device-dependent 1-bit bitmap: copies to and from colour bitmaps translate
  // through the text and background colours instead of a colour table.
  bool Monochrome() const { return bitCount == 1 && !dibSection; }
  uint8_t* Row(int y) const { return bits + std::ptrdiff_t(bottomUp ? height - 1 - y : y) * stride; }
  uint32_t GetRaw(int x, int y) const;
  void SetRaw(int x, int y, uint32_t raw);
  PixelCodec Codec() const;
};

struct GdiPen : GdiObject {
  GdiPen() : GdiObject(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct GdiBrush : GdiObject {
  GdiBrush() : GdiObject(Kind::Brush) {}
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;  // HS_* for BS_HATCHED
  // BS_PATTERN: the pattern's colours, row by row, repeated from the bitmap origin.
  int patternWidth = 0, patternHeight = 0;
  bool patternMono = false;  // entries 0 and 1: text and background colour
  std::vector<COLORREF> pattern;
};

struct GdiFont : GdiObject {
  GdiFont() : GdiObject(Kind::Font) {}
  LOGFONT log;
};

struct GdiPalette : GdiObject {
  GdiPalette() : GdiObject(Kind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

// Regions are rectangles: the drawing code clips to rectangles only.
struct GdiRegion : GdiObject {
  GdiRegion() : GdiObject(Kind::Region) {}
  RECT rect;
};

struct GdiDC {
  GdiBitmap* bitmap = nullptr;
  GdiBitmap* ownBitmap = nullptr;  // the DC's own bitmap (1 x 1 default or a surface view)
  GdiPen* pen = nullptr;
  GdiBrush* brush = nullptr;
  GdiFont* font = nullptr;
  GdiPalette* palette = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT position;
  bool clipped = false;  // drawing is limited to `clip` (in bitmap co-ordinates)
  RECT clip;
  int charExtra = 0;  // pixels added after every character
};

// Row bytes of a DIB: rows padded to 32 bits.
inline int32_t DibWidthBytes(int32_t width, int32_t bitCount) {
  return int32_t((int64_t(width) * bitCount + 31) / 32 * 4);
}

}  // namespace platform
