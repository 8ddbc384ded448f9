/*
 * Turns boxes and single-row spans into raw pixel writes on a DC's bitmap, and prepares text for
 * drawing by picking a font face and decoding characters. Box and span fills are cut to the bitmap
 * and clip before any pixel is written, because the writing loops do no further checks of their
 * own. Solid boxes are filled directly, while other brushes go row by row through the span
 * painter.
 */
#include "platform/GdiPaint.h"

#include <algorithm>
#include <cstring>

#include "platform/Text1252.h"

namespace platform::paint {

RECT DrawBounds(const GdiDC& dc) {
  RECT r{0, 0, dc.bitmap->width, dc.bitmap->height};
  if (dc.clipped) r = IntersectRects(r, dc.clip);
  return r;
}

void FillBox(GdiBitmap& b, const RECT& bounds, int left, int top, int right, int bottom, COLORREF color) {
  left = std::max(left, int(bounds.left)), top = std::max(top, int(bounds.top));
  right = std::min(right, int(bounds.right)), bottom = std::min(bottom, int(bounds.bottom));
  // Nothing is left after cutting, which also covers boxes given with swapped edges.
  if (left >= right || top >= bottom) return;
  const uint32_t v = b.Codec().Encode(color);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) b.SetRaw(x, y, v);
}

namespace {

bool HatchAt(int hatch, int x, int y) {
  // Masking with 7 repeats the lines every 8 pixels and also works for negative differences: x =
  // 3, y = 11 gives -8, whose low three bits are 0, so the pixel is on the line.
  const bool h = (y & 7) == 0, v = (x & 7) == 0, f = ((x - y) & 7) == 0, d = ((x + y) & 7) == 0;
  switch (hatch) {
    case HS_HORIZONTAL:
      return h;
    case HS_VERTICAL:
      return v;
    case HS_FDIAGONAL:
      return f;
    case HS_BDIAGONAL:
      return d;
    case HS_CROSS:
      return h || v;
    default:
      return f || d;
  }
}

}  // namespace

void PaintSpan(GdiDC& dc, const GdiBrush& brush, int y, int left, int right) {
  if (brush.style == BS_NULL) return;
  GdiBitmap& b = *dc.bitmap;
  const RECT bounds = DrawBounds(dc);
  if (y < bounds.top || y >= bounds.bottom) return;
  left = std::max(left, int(bounds.left)), right = std::min(right, int(bounds.right));
  if (left >= right) return;
  const PixelCodec codec = b.Codec();
  if (brush.style == BS_HATCHED) {
    const uint32_t line = codec.Encode(brush.color), back = codec.Encode(dc.bkColor);
    // In transparent mode the pixels between the lines keep their old colour.
    for (int x = left; x < right; ++x) {
      if (HatchAt(brush.hatch, x, y))
        b.SetRaw(x, y, line);
      else if (dc.bkMode == OPAQUE)
        b.SetRaw(x, y, back);
    }
    return;
  }
  if (brush.style == BS_PATTERN && brush.patternWidth > 0 && brush.patternHeight > 0) {
    // Cutting to the bounds has made y and x non-negative, so the remainders are valid indices.
    const COLORREF* row = brush.pattern.data() + std::size_t(y % brush.patternHeight) * brush.patternWidth;
    for (int x = left; x < right; ++x) {
      COLORREF c = row[x % brush.patternWidth];
      if (brush.patternMono) c = c ? dc.bkColor : dc.textColor;
      b.SetRaw(x, y, codec.Encode(c));
    }
    return;
  }
  // A pattern brush without a size also ends here and paints its plain colour.
  const uint32_t v = codec.Encode(brush.color);
  for (int x = left; x < right; ++x) b.SetRaw(x, y, v);
}

void PaintBox(GdiDC& dc, const GdiBrush& brush, int left, int top, int right, int bottom) {
  if (brush.style == BS_NULL) return;
  if (brush.style == BS_SOLID) {
    FillBox(*dc.bitmap, DrawBounds(dc), left, top, right, bottom, brush.color);
    return;
  }
  for (int y = top; y < bottom; ++y) PaintSpan(dc, brush, y, left, right);
}

FontFace* FaceOf(const GdiDC& dc) {
  const LOGFONT& l = dc.font->log;
  return FontFace::Get(l.lfFaceName, l.lfHeight, l.lfWeight >= 600, l.lfItalic != 0);
}

std::vector<uint32_t> CodePoints(const char* text, int length) {
  std::vector<uint32_t> out;
  if (!text) return out;
  // A negative length means the text ends at its null character.
  if (length < 0) length = int(std::strlen(text));
  const std::string utf8 = FromCp1252(std::string_view(text, std::size_t(length)));
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    uint32_t cp = c;
    int n = 1;
    // Three bytes suffice for Windows-1252: the euro sign, E2 82 AC, gives 0x2000 + 0x80 + 0x2C =
    // 0x20AC.
    if (c >= 0xE0 && i + 2 < utf8.size())
      cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F), n = 3;
    else if (c >= 0xC0 && i + 1 < utf8.size())
      cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F), n = 2;
    out.push_back(cp);
    i += std::size_t(n);
  }
  return out;
}

}  // namespace platform::paint
