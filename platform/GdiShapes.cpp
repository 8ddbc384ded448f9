// The drawing subset beyond the plain shapes: hatch and pattern brushes, monochrome
// bitmaps, reading bitmaps as DIBs, rectangular clip regions, polygons, ellipses and
// edges.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Gdi.h"
#include "platform/GdiPaint.h"

namespace platform {

using paint::DrawBounds;

// ---- Brushes and bitmaps ------------------------------------------------------------------

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  // Ownership passes to the caller, who frees the brush with DeleteObject.
  auto b = new GdiBrush;
  b->style = BS_HATCHED;
  // An out-of-range hatch is moved to the nearest valid one, so the stored value can be used
  // without another check when painting.
  b->hatch = std::clamp(hatch, HS_HORIZONTAL, HS_DIAGCROSS);
  b->color = color;
  return b;
}

// Copies the pixels row by row, top to bottom, into the brush, so the bitmap may be changed or
// deleted afterwards without affecting it. A null or empty bitmap yields null, on which
// TBrush::Handle falls back to its style and colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
  auto b = new GdiBrush;
  b->style = BS_PATTERN;
  b->patternWidth = bitmap->width;
  b->patternHeight = bitmap->height;
  b->patternMono = bitmap->Monochrome();
  const PixelCodec codec = bitmap->Codec();
  b->pattern.reserve(std::size_t(bitmap->width) * bitmap->height);
  for (int y = 0; y < bitmap->height; ++y)
    for (int x = 0; x < bitmap->width; ++x) {
      // A monochrome pattern keeps the bare index instead of a colour, so patternMono has to be
      // consulted before an entry is taken for a colour.
      const uint32_t raw = bitmap->GetRaw(x, y);
      b->pattern.push_back(b->patternMono ? raw : codec.Decode(raw));
    }
  return b;
}

HBITMAP CreateBitmap(int width, int height, unsigned, unsigned bitCount, const void* bits) {
  // The limit keeps the row arithmetic below within int: 32768 pixels at 32 bits make 1048576
  // bits. Products with the height can still exceed int, which is why they are formed as size_t.
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return nullptr;
  HBITMAP b;
  if (bitCount == 1) {
    b = new GdiBitmap;
    b->width = width;
    b->height = height;
    b->bitCount = 1;
    b->stride = DibWidthBytes(width, 1);
    b->storage.assign(std::size_t(b->stride) * height, 0);
    b->bits = b->storage.data();
    b->colorCount = 2;
    // Index 1 is white, so a set bit in the caller's data shows as white.
    b->colors[1] = RGBQUAD{255, 255, 255, 0};
  } else {
    b = CreateCompatibleBitmap(nullptr, width, height);
  }
  if (bits) {
    // Source rows are padded to whole 16-bit words and may differ in length from the bitmap's own
    // stride. Ten monochrome pixels take (10 + 15) / 16 * 2 = 2 bytes. Copying the shorter of the
    // two lengths stays within both rows.
    const int rowBytes = (width * b->bitCount + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
      std::memcpy(b->Row(y), static_cast<const uint8_t*>(bits) + std::size_t(y) * rowBytes,
                  std::size_t(std::min(rowBytes, b->stride)));
  }
  return b;
}

namespace {

// The colour table GetDIBits gives an indexed depth when the bitmap has none of its own.
int StandardTable(int bitCount, RGBQUAD* out) {
  // The caller's array needs room for 2, 16 or 256 entries, according to the depth; a depth other
  // than 1 or 4 gets the full 256.
  if (bitCount == 1) {
    out[0] = RGBQUAD{0, 0, 0, 0};
    out[1] = RGBQUAD{255, 255, 255, 0};
    return 2;
  }
  PALETTEENTRY system[256];
  GetSystemPaletteEntries(nullptr, 0, 256, system);
  auto quad = [](const PALETTEENTRY& p) { return RGBQUAD{p.peBlue, p.peGreen, p.peRed, 0}; };
  if (bitCount == 4) {
    for (int i = 0; i < 8; ++i) out[i] = quad(system[i]);
    out[7] = RGBQUAD{128, 128, 128, 0};
    out[8] = RGBQUAD{192, 192, 192, 0};
    for (int i = 9; i < 16; ++i) out[i] = quad(system[246 + i - 7]);
    return 16;
  }
  // The static colours at both ends, a 6 x 6 x 6 cube and greys between.
  for (int i = 0; i < 10; ++i) out[i] = quad(system[i]), out[246 + i] = quad(system[246 + i]);
  // The cube fills entries 10 to 225 in steps of 51 per channel, blue varying fastest. Red 1,
  // green 2, blue 3 lands at 10 + 36 + 12 + 3 = 61.
  int n = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) out[n++] = RGBQUAD{uint8_t(b * 51), uint8_t(g * 51), uint8_t(r * 51), 0};
  // Twenty entries remain, 226 to 245; their greys run from 8 to 8 + 19 * 12 = 236 and so fit a
  // byte.
  for (int i = 0; n < 246; ++i, ++n) out[n] = RGBQUAD{uint8_t(8 + i * 12), uint8_t(8 + i * 12), uint8_t(8 + i * 12), 0};
  return 256;
}

}  // namespace

// Treats the caller's buffer as a temporary bitmap described by the header and writes converted
// pixels into it. Width, height and depth must be set beforehand; image size, compression and
// colour table are filled in here. At indexed depths the info block needs room for the whole
// table. The result is the number of rows copied, or 0 for a refused request.
int GetDIBits(HDC, HBITMAP bitmap, unsigned start, unsigned lines, void* bits, BITMAPINFO* info, unsigned) {
  if (!bitmap || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const int bc = h.biBitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32) return 0;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || std::abs(h.biHeight) > 32768) return 0;
  const int height = std::abs(h.biHeight);
  h.biSizeImage = uint32_t(DibWidthBytes(h.biWidth, bc)) * uint32_t(height);
  h.biCompression = BI_RGB;

  GdiBitmap view;
  view.width = h.biWidth;
  view.height = height;
  view.bitCount = bc;
  view.bottomUp = h.biHeight > 0;
  view.stride = DibWidthBytes(h.biWidth, bc);
  if (bc >= 24) view.masks[0] = 0xFF0000, view.masks[1] = 0x00FF00, view.masks[2] = 0x0000FF;
  // With equal depths and a table of its own, the bitmap's indices are copied unchanged. Going
  // through colours could turn an index into another one whose entry has the same colour.
  const bool sameTable = bc <= 8 && bitmap->bitCount == bc && bitmap->colorCount > 0;
  if (sameTable) {
    std::copy(bitmap->colors, bitmap->colors + bitmap->colorCount, view.colors);
    view.colorCount = bitmap->colorCount;
  } else if (bc <= 8) {
    view.colorCount = StandardTable(bc, view.colors);
  }
  // The full table for the depth is written, 1 << bc entries, even if the bitmap uses fewer
  // colours.
  if (bc <= 8) std::copy(view.colors, view.colors + (1 << bc), info->bmiColors);
  // A call without a buffer is a query: header and table are complete by now, and the height tells
  // how many rows to expect.
  if (!bits) return height;

  view.bits = static_cast<uint8_t*>(bits);
  const PixelCodec from = bitmap->Codec(), to = view.Codec();
  const int first = int(std::min<unsigned>(start, unsigned(height)));
  const int last = int(std::min<unsigned>(start + lines, unsigned(height)));
  const int w = std::min(h.biWidth, bitmap->width);
  int copied = 0;
  for (int line = first; line < last; ++line) {
    // Scan lines count from the bottom of a bottom-up DIB.
    const int y = view.bottomUp ? height - 1 - line : line;
    // Rows beyond the bitmap's height are left as they are in the buffer and not counted. A
    // bottom-up request for 10 rows of a 6-row bitmap begins with y = 9, 8, 7, 6, skips those and
    // returns 6.
    if (y >= bitmap->height) continue;
    for (int x = 0; x < w; ++x) {
      const uint32_t raw = bitmap->GetRaw(x, y);
      view.SetRaw(x, y, sameTable ? raw : to.Encode(from.Decode(raw)));
    }
    ++copied;
  }
  return copied;
}

// ---- Clip regions -----------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = new GdiRegion;
  // Swapped corners are put in order: (10, 0, 4, 8) is stored as (4, 0, 10, 8).
  r->rect = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return r;
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// The rectangle is copied into the context, so the caller keeps the region and may delete it at
// once. A null region lifts clipping, whereas an empty one leaves nothing to draw on.
int SelectClipRgn(HDC dc, HRGN region) {
  if (!dc) return ERROR;
  if (!region) {
    dc->clipped = false;
    return SIMPLEREGION;
  }
  dc->clipped = true;
  dc->clip = region->rect;
  return dc->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

// Tells three cases apart: -1 for bad arguments, 0 when the context has no clip and the region
// stays as it was, 1 when the clip was copied into it.
int GetClipRgn(HDC dc, HRGN region) {
  if (!dc || !region) return -1;
  if (!dc->clipped) return 0;
  region->rect = dc->clip;
  return 1;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return ERROR;
  const RECT r{left, top, right, bottom};
  // Without a clip the rectangle itself becomes the clip. An empty one is stored as a zero
  // rectangle and still counts as a clip, so it shuts drawing out instead of lifting the limit.
  dc->clip = dc->clipped ? IntersectRects(dc->clip, r) : (r.Empty() ? RECT{} : r);
  dc->clipped = true;
  return dc->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC dc, RECT* rect) {
  if (!dc || !rect) return ERROR;
  *rect = DrawBounds(*dc);
  return rect->Empty() ? NULLREGION : SIMPLEREGION;
}

// ---- Polygons, ellipses ---------------------------------------------------------------------

bool Polyline(HDC dc, const POINT* points, int count) {
  if (!dc || !points || count < 2) return false;
  // The lines are drawn through the context's current position, which is put back afterwards so
  // that a caller's own sequence of LineTo calls can carry on.
  const POINT saved = dc->position;
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  dc->position = saved;
  return true;
}

// Fills by the even-odd rule: the crossings of a row's centre line with the edges are sorted and
// filled in pairs, so areas enclosed twice stay open. The modulo joins the last point to the
// first.
bool Polygon(HDC dc, const POINT* points, int count) {
  if (!dc || !points || count < 2) return false;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) top = std::min(top, int(points[i].y)), bottom = std::max(bottom, int(points[i].y));
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      const POINT a = points[i], b = points[(i + 1) % count];
      // Horizontal edges would divide by zero and are covered by their neighbours. Row centres lie
      // at half co-ordinates and corners at whole ones, so a row does not pass through a corner
      // and the number of crossings stays even.
      if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y)) continue;
      // An edge from (0, 0) to (4, 8) meets row 2 at 2.5 * 4 / 8 = 1.25, so a span starting there
      // begins at column ceil(0.75) = 1.
      xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Pixels whose centre lies inside or on the outline: two shapes that share an edge
    // leave no gap between them.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      paint::PaintSpan(*dc, *dc->brush, y, int(std::ceil(xs[k] - 0.5)), int(std::floor(xs[k + 1] - 0.5)) + 1);
  }
  // The outline comes after the fill, which would otherwise cover its inner half.
  if (dc->pen->style != PS_NULL) {
    std::vector<POINT> ring(points, points + count);
    ring.push_back(points[0]);
    ring.push_back(points[1]);  // so the closing corner is drawn too
    Polyline(dc, ring.data(), int(ring.size()) - 1);
  }
  return true;
}

namespace {

// The columns [from, to) of row y inside the ellipse of the box; false when none.
bool EllipseSpan(double l, double t, double r, double b, int y, int& from, int& to) {
  // For the box (0, 0, 10, 10) and row 0, dy is -0.9 and half is 5 * sqrt(0.19) = 2.18, which
  // gives columns 3 to 6, returned as [3, 7). A box without extent is refused before it can divide
  // by zero.
  const double rx = (r - l) / 2, ry = (b - t) / 2;
  if (rx <= 0 || ry <= 0) return false;
  const double cx = (l + r) / 2, cy = (t + b) / 2, dy = (y + 0.5 - cy) / ry;
  if (dy * dy > 1) return false;
  const double half = rx * std::sqrt(1 - dy * dy);
  from = int(std::ceil(cx - half - 0.5));
  to = int(std::floor(cx + half - 0.5)) + 1;
  return from < to;
}

}  // namespace

// Works from two nested ellipses, the outer one on the box and the inner one smaller by the pen
// width on all sides: brush inside, pen colour between them. Of the pen, the style matters here
// just for being PS_NULL or not.
bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return false;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const bool pen = dc->pen->style != PS_NULL;
  if (!pen) --right, --bottom;
  const int w = pen ? dc->pen->width : 0;
  GdiBrush penBrush;
  if (pen) penBrush.color = dc->pen->color;
  for (int y = top; y < bottom; ++y) {
    int o0, o1, i0, i1;
    if (!EllipseSpan(left, top, right, bottom, y, o0, o1)) continue;
    if (!pen) {
      paint::PaintSpan(*dc, *dc->brush, y, o0, o1);
      continue;
    }
    // Rows that cross the inner ellipse get the brush in the middle and the pen at both ends. Near
    // the top and bottom, or when the pen is too wide to leave an inside, there is no inner span
    // and the whole row takes the pen colour.
    if (EllipseSpan(left + w, top + w, right - w, bottom - w, y, i0, i1)) {
      paint::PaintSpan(*dc, *dc->brush, y, i0, i1);
      paint::PaintSpan(*dc, penBrush, y, o0, i0);
      paint::PaintSpan(*dc, penBrush, y, i1, o1);
    } else {
      paint::PaintSpan(*dc, penBrush, y, o0, o1);
    }
  }
  return true;
}

// ---- Edges --------------------------------------------------------------------------------------

namespace {

// Draws the chosen sides one pixel thick. Right and bottom come last, so where they meet the top
// or left side the corner pixel takes the bottom-right colour.
void EdgeRing(GdiDC& dc, const RECT& r, unsigned sides, COLORREF topLeft, COLORREF bottomRight) {
  GdiBitmap& b = *dc.bitmap;
  const RECT bounds = DrawBounds(dc);
  if (sides & BF_LEFT) paint::FillBox(b, bounds, r.left, r.top, r.left + 1, r.bottom, topLeft);
  if (sides & BF_TOP) paint::FillBox(b, bounds, r.left, r.top, r.right, r.top + 1, topLeft);
  if (sides & BF_RIGHT) paint::FillBox(b, bounds, r.right - 1, r.top, r.right, r.bottom, bottomRight);
  if (sides & BF_BOTTOM) paint::FillBox(b, bounds, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
}

// Moves in just the sides that were drawn, so the next ring or the middle reaches the border where
// a side was left out.
void Shrink(RECT& r, unsigned sides) {
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

}  // namespace

// Builds the edge from outside to inside: outer ring, inner ring, then the middle, each on the
// rectangle the previous step left. If both raised and sunken are given for a ring, raised wins.
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) {
  if (!dc || !rect) return false;
  const unsigned sides = flags & BF_RECT;
  const bool soft = (flags & BF_SOFT) != 0;
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  RECT r = *rect;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER)
      EdgeRing(*dc, r, sides, soft ? highlight : light, dark);
    else
      EdgeRing(*dc, r, sides, soft ? dark : shadow, highlight);
    Shrink(r, sides);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER)
      EdgeRing(*dc, r, sides, soft ? light : highlight, shadow);
    else
      EdgeRing(*dc, r, sides, soft ? shadow : dark, light);
    Shrink(r, sides);
  }
  if (flags & BF_MIDDLE)
    paint::FillBox(*dc->bitmap, DrawBounds(*dc), r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
  // The caller gets the area inside the edge. With both rings on all sides, (0, 0, 20, 10) becomes
  // (2, 2, 18, 8).
  if (flags & BF_ADJUST) *rect = r;
  return true;
}

}  // namespace platform
