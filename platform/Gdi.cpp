/*
 * Draws in software on bitmaps in memory, behind the calls and return values of the Windows GDI. A
 * device context holds one selected bitmap plus a pen, brush, font and palette; drawing calls take
 * their settings from it and clip to DrawBounds. Pixels are stored as raw values, which PixelCodec
 * turns into colours and back, and copies with a source end up in StretchCore, where two formats
 * meet. A bitmap sits in at most one context at a time: selectedInto records which, and selecting
 * and deleting rely on it.
 */
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/GdiObjects.h"
#include "platform/GdiPaint.h"
#include "platform/Rle.h"

namespace platform {

using paint::DrawBounds;
using paint::FillBox;

// ---- Pixels -------------------------------------------------------------------------

uint32_t PixelCodec::Encode(COLORREF c) const {
  if (bitCount <= 8) {
    // Indexed: the nearest entry of the colour table.
    int best = 0;
    // The largest possible distance is 3 * 255 * 255 = 195075, so the first entry always beats
    // this start value. Among equally near entries the lowest index wins. In a table of black and
    // white, RGB(200, 200, 200) is 120000 from black and 9075 from white, so it becomes white.
    int bestDist = 1 << 30;
    for (int i = 0; i < colorCount; ++i) {
      const int dr = colors[i].rgbRed - GetRValue(c), dg = colors[i].rgbGreen - GetGValue(c),
                db = colors[i].rgbBlue - GetBValue(c);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDist) {
        bestDist = d;
        best = i;
        if (d == 0) break;
      }
    }
    return uint32_t(best);
  }
  return PackChannel(GetRValue(c), red) | PackChannel(GetGValue(c), green) | PackChannel(GetBValue(c), blue);
}

COLORREF PixelCodec::Decode(uint32_t raw) const {
  if (bitCount <= 8) {
    if (int(raw) >= colorCount) return 0;
    const RGBQUAD& q = colors[raw];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  return RGB(UnpackChannel(raw, red), UnpackChannel(raw, green), UnpackChannel(raw, blue));
}

// Reads the pixel as stored: a colour table index up to 8 bits, the packed channels above. Nothing
// is checked, so x and y must lie inside the bitmap.
uint32_t GdiBitmap::GetRaw(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (bitCount) {
    case 1:
      // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts it right by 7 -
      // 2 = 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8:
      return row[x];
    case 16: {
      uint16_t v;
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    case 24:
      return row[3 * x] | (row[3 * x + 1] << 8) | (uint32_t(row[3 * x + 2]) << 16);
    default: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
}

// The counterpart of GetRaw, with the same unchecked coordinates. Where pixels share a byte the
// neighbours' bits are kept, and bits of `raw` beyond the pixel's size are dropped.
void GdiBitmap::SetRaw(int x, int y, uint32_t raw) {
  uint8_t* row = Row(y);
  switch (bitCount) {
    case 1: {
      const uint8_t bit = uint8_t(0x80 >> (x & 7));
      row[x >> 3] = (raw & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
      break;
    }
    case 4:
      row[x >> 1] =
          (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (raw & 0x0F)) : uint8_t((row[x >> 1] & 0x0F) | ((raw & 0x0F) << 4));
      break;
    case 8:
      row[x] = uint8_t(raw);
      break;
    case 16: {
      const uint16_t v = uint16_t(raw);
      std::memcpy(row + 2 * x, &v, 2);
      break;
    }
    case 24:
      row[3 * x] = uint8_t(raw);
      row[3 * x + 1] = uint8_t(raw >> 8);
      row[3 * x + 2] = uint8_t(raw >> 16);
      break;
    default:
      std::memcpy(row + 4 * x, &raw, 4);
      break;
  }
}

// The codec points at this bitmap's colour table instead of copying it, so it must not outlive the
// bitmap.
PixelCodec GdiBitmap::Codec() const {
  PixelCodec c;
  c.bitCount = bitCount;
  c.red = DescribeMask(masks[0]);
  c.green = DescribeMask(masks[1]);
  c.blue = DescribeMask(masks[2]);
  c.colors = colors;
  c.colorCount = colorCount;
  return c;
}

namespace {

// ---- Stock objects and defaults -------------------------------------------------------

GdiObject* MakeStock(int which) {
  GdiObject* o = nullptr;
  switch (which) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH: {
      static const uint8_t grey[] = {255, 192, 128, 64, 0};
      auto b = new GdiBrush;
      b->color = RGB(grey[which], grey[which], grey[which]);
      o = b;
      break;
    }
    case NULL_BRUSH: {
      auto b = new GdiBrush;
      b->style = BS_NULL;
      o = b;
      break;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
      auto p = new GdiPen;
      p->color = which == WHITE_PEN ? RGB(255, 255, 255) : 0;
      if (which == NULL_PEN) p->style = PS_NULL;
      o = p;
      break;
    }
    case SYSTEM_FONT: {
      auto f = new GdiFont;
      f->log.lfHeight = 16;
      f->log.lfWeight = 700;
      std::strcpy(f->log.lfFaceName, "Arial");
      o = f;
      break;
    }
    case DEFAULT_PALETTE: {
      auto p = new GdiPalette;
      // The 20 fixed system colours: entries 0 to 9 and 246 to 255 of the system palette, closed
      // up into one run.
      p->entries.resize(20);
      GetSystemPaletteEntries(nullptr, 0, 10, p->entries.data());
      GetSystemPaletteEntries(nullptr, 246, 10, p->entries.data() + 10);
      o = p;
      break;
    }
    default:
      return nullptr;
  }
  // DeleteObject refuses objects with this mark, since GetStockObject gives the same one to all
  // callers.
  o->stock = true;
  return o;
}

// Makes a zeroed bitmap that owns its pixels. `bits` points into `storage`, so the storage must
// not be resized afterwards. Masks and colour table are left to the caller, who also has to check
// the size first.
std::unique_ptr<GdiBitmap> MakeBitmap(int width, int height, int bitCount, bool bottomUp) {
  auto b = std::make_unique<GdiBitmap>();
  b->width = width;
  b->height = height;
  b->bitCount = bitCount;
  b->bottomUp = bottomUp;
  b->stride = DibWidthBytes(width, bitCount);
  b->storage.assign(std::size_t(b->stride) * std::size_t(height), 0);
  b->bits = b->storage.data();
  return b;
}

// The layouts of uncompressed DIBs: 5-5-5 for 16 bits, 0xRRGGBB for 24 and 32. Indexed bitmaps
// take their colours from the table and need no masks.
void SetDefaultMasks(GdiBitmap& b) {
  if (b.bitCount == 16) {
    b.masks[0] = 0x7C00, b.masks[1] = 0x03E0, b.masks[2] = 0x001F;
  } else if (b.bitCount >= 24) {
    b.masks[0] = 0xFF0000, b.masks[1] = 0x00FF00, b.masks[2] = 0x0000FF;
  }
}

GdiBitmap* DefaultBitmap() {
  // Every fresh memory DC holds its own 1 x 1 monochrome bitmap.
  auto b = MakeBitmap(1, 1, 1, false).release();
  b->colorCount = 2;
  b->colors[1] = RGBQUAD{255, 255, 255, 0};
  return b;
}

// ---- Raster operations ----------------------------------------------------------------

uint32_t ColorBits(const GdiBitmap& b) {
  if (b.bitCount <= 8) return (1u << b.bitCount) - 1;
  return b.masks[0] | b.masks[1] | b.masks[2];
}

// True when a raw value means the same colour in both bitmaps, so that copies can skip decoding.
// Equal depth is not enough: one index may name different colours in two tables, and 5-5-5 and
// 5-6-5 both take 16 bits.
bool SameFormat(const GdiBitmap& a, const GdiBitmap& b) {
  if (a.bitCount != b.bitCount) return false;
  if (a.bitCount > 8) return std::equal(a.masks, a.masks + 3, b.masks);
  const int n = std::max(a.colorCount, b.colorCount);
  return a.colorCount == b.colorCount && std::memcmp(a.colors, b.colors, 4 * std::size_t(n)) == 0;
}

// How copies between a monochrome bitmap and a colour one translate: set bits become
// the target's background colour and clear bits its text colour; source pixels of the
// source's background colour become set bits, all others clear ones.
struct MonoColours {
  COLORREF dstText = 0, dstBk = RGB(255, 255, 255), srcBk = RGB(255, 255, 255);
};

// Nearest-pixel copy of (sx, sy, sw, sh) of `src` to (x, y, w, h) of `dst`; negative
// sizes mirror; everything outside the source or `bounds` is skipped.
bool StretchCore(GdiBitmap& dst, const RECT& bounds, int x, int y, int w, int h, const GdiBitmap& src, int sx, int sy,
                 int sw, int sh, uint32_t rop, const MonoColours& mono) {
  // Negative sizes become positive ones from the other edge: x = 10 with w = -4 turns into x = 6
  // with w = 4. The flags toggle, so negative sizes on both source and target cancel out.
  bool mirrorX = false, mirrorY = false;
  if (w < 0) x += w, w = -w, mirrorX = !mirrorX;
  if (h < 0) y += h, h = -h, mirrorY = !mirrorY;
  if (sw < 0) sx += sw, sw = -sw, mirrorX = !mirrorX;
  if (sh < 0) sy += sh, sh = -sh, mirrorY = !mirrorY;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return false;

  // Clipping only narrows the range of offsets. The source position is still computed from the
  // full size, so a partly visible picture neither shifts nor rescales.
  const int x0 = std::max(0, int(bounds.left) - x), x1 = std::min(w, int(bounds.right) - x);
  const int y0 = std::max(0, int(bounds.top) - y), y1 = std::min(h, int(bounds.bottom) - y);
  if (x0 >= x1 || y0 >= y1) return true;
  // Source columns are worked out once for all rows, with -1 for those outside the source.
  // Stretching 4 columns to 8 gives i = 5 the column 5 * 4 / 8 = 2, or 3 - 2 = 1 when mirrored.
  // The 64-bit product keeps large sizes from overflowing.
  std::vector<int> columns(std::size_t(x1 - x0));
  for (int i = x0; i < x1; ++i) {
    int k = int(int64_t(i) * sw / w);
    if (mirrorX) k = sw - 1 - k;
    const int c = sx + k;
    columns[std::size_t(i - x0)] = (c >= 0 && c < src.width) ? c : -1;
  }
  const bool raw = SameFormat(dst, src);
  const PixelCodec dc = dst.Codec(), scodec = src.Codec();
  const uint32_t keep = ColorBits(dst);
  const uint32_t black = dc.Encode(0), white = dc.Encode(RGB(255, 255, 255));
  const bool fromMono = src.Monochrome() && !dst.Monochrome(), toMono = dst.Monochrome() && !src.Monochrome();
  const uint32_t monoSet = dc.Encode(mono.dstBk), monoClear = dc.Encode(mono.dstText);
  const uint32_t srcBkRaw = scodec.Encode(mono.srcBk);
  for (int j = y0; j < y1; ++j) {
    int k = int(int64_t(j) * sh / h);
    if (mirrorY) k = sh - 1 - k;
    const int r = sy + k;
    if (r < 0 || r >= src.height) continue;
    const int dy = y + j;
    // Needs whole bytes per pixel and unscaled, unmirrored columns, so that the row is one
    // contiguous block. Scaling in height does not matter, as each row picks its source row by
    // itself.
    if (raw && rop == SRCCOPY && dst.bitCount % 8 == 0 && !mirrorX && sw == w) {
      // The common case of a plain copy between bitmaps of one format (16 bits on
      // the surfaces, 24 for every picture loaded): row by row.
      const std::size_t bytes = std::size_t(dst.bitCount / 8);
      // The columns are consecutive here, so if both ends lie in the source, everything between
      // does too. Otherwise the row drops to the pixel loop below, which skips the missing
      // columns.
      const int first = columns.front(), last = columns.back();
      if (first >= 0 && last >= 0) {
        std::memmove(dst.Row(dy) + bytes * std::size_t(x + x0), src.Row(r) + bytes * std::size_t(first),
                     bytes * std::size_t(x1 - x0));
        continue;
      }
    }
    if (!raw && rop == SRCCOPY && src.bitCount == 24 && dst.bitCount == 16) {
      // Pictures loaded onto surfaces: 24 bits to the display's 16, channel by channel.
      const uint8_t* srow = src.Row(r);
      uint8_t* drow = dst.Row(dy);
      for (int i = x0; i < x1; ++i) {
        const int c = columns[std::size_t(i - x0)];
        if (c < 0) continue;
        const uint8_t* p = srow + 3 * c;
        const uint16_t v =
            uint16_t(PackChannel(p[2], dc.red) | PackChannel(p[1], dc.green) | PackChannel(p[0], dc.blue));
        std::memcpy(drow + 2 * (x + i), &v, 2);
      }
      continue;
    }
    for (int i = x0; i < x1; ++i) {
      const int c = columns[std::size_t(i - x0)];
      if (c < 0) continue;
      uint32_t s = src.GetRaw(c, r);
      if (fromMono)
        s = s ? monoSet : monoClear;
      else if (toMono)
        s = s == srcBkRaw ? 1 : 0;
      else if (!raw)
        s = dc.Encode(scodec.Decode(s));
      uint32_t v;
      // The operations work on raw values in the target's format. With the default colours and a
      // direct-colour target, a monochrome mask under SRCAND keeps the target where its bit is
      // set, as white has all colour bits on, and blackens it where the bit is clear.
      switch (rop) {
        case NOTSRCCOPY:
          v = ~s & keep;
          break;
        case SRCAND:
          v = dst.GetRaw(x + i, dy) & s;
          break;
        case SRCPAINT:
          v = dst.GetRaw(x + i, dy) | s;
          break;
        case SRCINVERT:
          v = dst.GetRaw(x + i, dy) ^ s;
          break;
        case BLACKNESS:
          v = black;
          break;
        case WHITENESS:
          v = white;
          break;
        default:
          v = s;
          break;
      }
      dst.SetRaw(x + i, dy, v);
    }
  }
  return true;
}

// One bitmap view of a BITMAPINFO and its bits (not owning); RLE data is decoded into
// `decoded`. False for an unusable header.
bool ViewOfDib(const BITMAPINFO* info, const void* bits, GdiBitmap& view, std::vector<uint8_t>& decoded) {
  if (!info || !bits) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bc = h.biBitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || std::abs(h.biHeight) > 32768) return false;
  view.width = h.biWidth;
  view.height = std::abs(h.biHeight);
  view.bitCount = bc;
  view.bottomUp = h.biHeight > 0;
  view.stride = DibWidthBytes(view.width, bc);
  SetDefaultMasks(view);
  const uint8_t* after = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  if (h.biCompression == BI_BITFIELDS && (bc == 16 || bc == 32)) {
    std::memcpy(view.masks, after, 12);
  } else if (bc <= 8) {
    // A count of 0, or one too large for the depth, means the full table: 16 entries for 4 bits,
    // 256 for 8. The limit also keeps the copy within view.colors.
    const int count = h.biClrUsed == 0 || h.biClrUsed > (1u << bc) ? 1 << bc : int(h.biClrUsed);
    std::memcpy(view.colors, after, 4 * std::size_t(count));
    view.colorCount = count;
  }
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
    if ((h.biCompression == BI_RLE8) != (bc == 8) || (h.biCompression == BI_RLE4) != (bc == 4)) return false;
    decoded.assign(std::size_t(view.stride) * view.height, 0);
    DecodeRle(static_cast<const uint8_t*>(bits), h.biSizeImage, bc, view.width, view.height, decoded.data(),
              std::size_t(view.stride));
    view.bottomUp = true;
    view.bits = decoded.data();
  } else {
    view.bits = const_cast<uint8_t*>(static_cast<const uint8_t*>(bits));
  }
  return true;
}

template <class T>
T* As(HGDIOBJ o, GdiObject::Kind k) {
  return o && o->kind == k ? static_cast<T*>(o) : nullptr;
}

}  // namespace

// ---- Device contexts ------------------------------------------------------------------

HDC CreateCompatibleDC(HDC) {
  // The context owns only its 1 x 1 bitmap; pen, brush, font and palette are shared stock objects.
  auto dc = new GdiDC;
  dc->ownBitmap = dc->bitmap = DefaultBitmap();
  dc->bitmap->selectedInto = dc;
  dc->pen = static_cast<GdiPen*>(GetStockObject(BLACK_PEN));
  dc->brush = static_cast<GdiBrush*>(GetStockObject(WHITE_BRUSH));
  dc->font = static_cast<GdiFont*>(GetStockObject(SYSTEM_FONT));
  dc->palette = static_cast<GdiPalette*>(GetStockObject(DEFAULT_PALETTE));
  return dc;
}

// Draws straight into the caller's memory: the pixels are not copied and must stay valid as long
// as the context is used. The new bitmap takes the place of ownBitmap, so DeleteDC frees it as for
// any other context.
HDC CreateDCOverPixels(void* pixels, int width, int height, int pitch, const PixelFormat& format) {
  HDC dc = CreateCompatibleDC(nullptr);
  delete dc->ownBitmap;
  auto b = new GdiBitmap;
  b->width = width;
  b->height = height;
  b->bitCount = int(format.bitCount);
  b->stride = pitch;
  b->bits = static_cast<uint8_t*>(pixels);
  b->masks[0] = format.redMask, b->masks[1] = format.greenMask, b->masks[2] = format.blueMask;
  b->selectedInto = dc;
  dc->ownBitmap = dc->bitmap = b;
  return dc;
}

bool DeleteDC(HDC dc) {
  if (!dc) return false;
  // Frees the selected bitmap for another context or for DeleteObject. This comes before the
  // deletes because it may be ownBitmap itself. Bitmaps, pens and brushes the caller selected
  // survive.
  if (dc->bitmap) dc->bitmap->selectedInto = nullptr;
  delete dc->ownBitmap;
  delete dc;
  return true;
}

// Takes the display's format whatever the context holds, so a fresh memory context with its
// monochrome bitmap still yields one in the display's depth.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return nullptr;
  const PixelFormat& f = DisplayFormat();
  auto b = MakeBitmap(width, height, int(f.bitCount), false);
  b->masks[0] = f.redMask, b->masks[1] = f.greenMask, b->masks[2] = f.blueMask;
  return b.release();
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, uint32_t, void** bits, void*, uint32_t) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bc = h.biBitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return nullptr;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || std::abs(h.biHeight) > 32768) return nullptr;
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return nullptr;
  auto b = MakeBitmap(h.biWidth, std::abs(h.biHeight), bc, h.biHeight > 0);
  b->dibSection = true;
  // ViewOfDib serves only to read masks and colour table from the header; this vector stays empty
  // because run-length data was refused above.
  std::vector<uint8_t> none;
  GdiBitmap view;
  ViewOfDib(info, b->bits, view, none);
  std::copy(view.masks, view.masks + 3, b->masks);
  std::copy(view.colors, view.colors + 256, b->colors);
  // The whole table counts even when the header gave fewer colours, so SetDIBColorTable can fill
  // the remaining entries later.
  b->colorCount = bc <= 8 ? 1 << bc : 0;
  if (bits) *bits = b->bits;
  return b.release();
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  switch (object->kind) {
    case GdiObject::Kind::Bitmap: {
      auto b = static_cast<GdiBitmap*>(object);
      // Selecting a bitmap again into the context that already holds it is allowed.
      if (b->selectedInto && b->selectedInto != dc) return nullptr;
      GdiBitmap* old = dc->bitmap;
      // Cleared before it is set: when the bitmap is already the selected one, both lines touch
      // the same object, and the reverse order would leave it marked as free.
      old->selectedInto = nullptr;
      b->selectedInto = dc;
      dc->bitmap = b;
      return old;
    }
    case GdiObject::Kind::Pen:
      return std::exchange(dc->pen, static_cast<GdiPen*>(object));
    case GdiObject::Kind::Brush:
      return std::exchange(dc->brush, static_cast<GdiBrush*>(object));
    case GdiObject::Kind::Font:
      return std::exchange(dc->font, static_cast<GdiFont*>(object));
    case GdiObject::Kind::Palette:
      return SelectPalette(dc, static_cast<GdiPalette*>(object), false);
    case GdiObject::Kind::Region:
      SelectClipRgn(dc, static_cast<GdiRegion*>(object));
      return object;
  }
  return nullptr;
}

bool DeleteObject(HGDIOBJ object) {
  if (!object || object->stock) return false;
  // Only bitmaps know whether they are selected. A pen, brush or font must first be replaced in
  // its context by the caller.
  if (auto b = As<GdiBitmap>(object, GdiObject::Kind::Bitmap); b && b->selectedInto) return false;
  delete object;
  return true;
}

// `previous` is meant for CloseBitmapDC. It is null when the bitmap is null or selected elsewhere;
// in the second case a context still comes back, holding its own 1 x 1 bitmap.
HDC OpenBitmapDC(HBITMAP bitmap, HGDIOBJ& previous) {
  previous = nullptr;
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  previous = SelectObject(dc, bitmap);
  return dc;
}

// The order matters: DeleteObject refuses a bitmap that is still selected, so the context lets go
// of it first. The handles are cleared so that a second call does nothing.
void CloseBitmapDC(HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap) {
  if (dc) {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  if (bitmap) DeleteObject(bitmap);
  dc = nullptr;
  previous = nullptr;
  bitmap = nullptr;
}

int GetObject(HGDIOBJ object, int size, void* out) {
  if (!object) return 0;
  switch (object->kind) {
    case GdiObject::Kind::Bitmap: {
      auto b = static_cast<GdiBitmap*>(object);
      DIBSECTION ds;
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      // A plain bitmap reports rows rounded up to 2 bytes: 5 pixels of 16 bits give (80 + 15) / 16
      // * 2 = 10. A DIB section reports its real stride, since callers also get its bits and walk
      // them by it.
      ds.dsBm.bmWidthBytes = b->dibSection ? b->stride : (b->width * b->bitCount + 15) / 16 * 2;
      ds.dsBm.bmBitsPixel = uint16_t(b->bitCount);
      ds.dsBm.bmBits = b->dibSection ? b->bits : nullptr;
      // A DIB section asked for with a smaller buffer answers with the plain BITMAP part. Without
      // a buffer the full size is returned, so a caller can ask first.
      const int need = b->dibSection && size >= int(sizeof(DIBSECTION)) ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
      if (!out) return b->dibSection ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
      if (size < int(sizeof(BITMAP))) return 0;
      if (need == int(sizeof(DIBSECTION))) {
        ds.dsBmih.biWidth = b->width;
        ds.dsBmih.biHeight = b->bottomUp ? b->height : -b->height;
        ds.dsBmih.biBitCount = uint16_t(b->bitCount);
        ds.dsBmih.biCompression = b->bitCount == 16 || b->bitCount == 32 ? BI_BITFIELDS : BI_RGB;
        ds.dsBmih.biSizeImage = uint32_t(b->stride * b->height);
        std::copy(b->masks, b->masks + 3, ds.dsBitfields);
        std::memcpy(out, &ds, sizeof ds);
      } else {
        std::memcpy(out, &ds.dsBm, sizeof ds.dsBm);
      }
      return need;
    }
    case GdiObject::Kind::Palette: {
      if (!out) return 2;
      if (size < 2) return 0;
      const uint16_t n = uint16_t(static_cast<GdiPalette*>(object)->entries.size());
      std::memcpy(out, &n, 2);
      return 2;
    }
    case GdiObject::Kind::Font: {
      if (!out) return int(sizeof(LOGFONT));
      if (size < int(sizeof(LOGFONT))) return 0;
      std::memcpy(out, &static_cast<GdiFont*>(object)->log, sizeof(LOGFONT));
      return int(sizeof(LOGFONT));
    }
    default:
      return 0;
  }
}

HGDIOBJ GetStockObject(int which) {
  // Made on first use and kept for the rest of the program, so equal requests give the same
  // pointer. Numbers MakeStock does not know stay null.
  static GdiObject* stock[16] = {};
  if (which < 0 || which >= 16) return nullptr;
  if (!stock[which]) stock[which] = MakeStock(which);
  return stock[which];
}

HGDIOBJ GetCurrentObject(HDC dc, int kind) {
  if (!dc) return nullptr;
  switch (kind) {
    case 1:
      return dc->pen;
    case 2:
      return dc->brush;
    case 6:
      return dc->font;
    case 7:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto p = new GdiPen;
  p->style = style;
  // Rectangle and LineTo spread the width around the outline and need at least one pixel, so a
  // width of 0 draws the thinnest line.
  p->width = std::max(width, 1);
  p->color = color;
  return p;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = new GdiBrush;
  b->color = color;
  return b;
}

HBRUSH CreateNullBrush() {
  auto b = new GdiBrush;
  b->style = BS_NULL;
  return b;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto f = new GdiFont;
  f->log = *font;
  // The copied name may fill the array without a terminator; its last character is given up for
  // one.
  f->log.lfFaceName[LF_FACESIZE - 1] = 0;
  return f;
}

COLORREF SetTextColor(HDC dc, COLORREF c) { return dc ? std::exchange(dc->textColor, c) : CLR_INVALID; }
COLORREF GetTextColor(HDC dc) { return dc ? dc->textColor : CLR_INVALID; }
COLORREF SetBkColor(HDC dc, COLORREF c) { return dc ? std::exchange(dc->bkColor, c) : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) { return dc ? std::exchange(dc->bkMode, mode) : 0; }
int SetStretchBltMode(HDC dc, int mode) { return dc ? std::exchange(dc->stretchMode, mode) : 0; }
int GetStretchBltMode(HDC dc) { return dc ? dc->stretchMode : 0; }

// ---- Copies ---------------------------------------------------------------------------

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) {
  if (!dst) return false;
  // These two need no source, so `src` may be null here, while StretchBlt refuses a null source.
  if (rop == BLACKNESS || rop == WHITENESS) {
    FillBox(*dst->bitmap, DrawBounds(*dst), x, y, x + w, y + h, rop == BLACKNESS ? 0 : RGB(255, 255, 255));
    return true;
  }
  return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop) {
  if (!dst || !src) return false;
  const MonoColours mono{dst->textColor, dst->bkColor, src->bkColor};
  if (dst->bitmap == src->bitmap) {
    // Copying within one bitmap reads from a snapshot, so overlap behaves like memmove.
    GdiBitmap copy;
    copy.width = src->bitmap->width, copy.height = src->bitmap->height;
    copy.bitCount = src->bitmap->bitCount, copy.stride = src->bitmap->stride;
    copy.bottomUp = src->bitmap->bottomUp, copy.colorCount = src->bitmap->colorCount;
    std::copy(src->bitmap->masks, src->bitmap->masks + 3, copy.masks);
    std::copy(src->bitmap->colors, src->bitmap->colors + 256, copy.colors);
    // Copied from `bits` and not from `storage`, which is empty for a bitmap over the caller's
    // pixels.
    copy.storage.assign(src->bitmap->bits, src->bitmap->bits + std::size_t(copy.stride) * copy.height);
    copy.bits = copy.storage.data();
    return StretchCore(*dst->bitmap, DrawBounds(*dst), x, y, w, h, copy, sx, sy, sw, sh, rop, mono);
  }
  return StretchCore(*dst->bitmap, DrawBounds(*dst), x, y, w, h, *src->bitmap, sx, sy, sw, sh, rop, mono);
}

int StretchDIBits(HDC dst, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, uint32_t, uint32_t rop) {
  if (!dst) return 0;
  GdiBitmap view;
  std::vector<uint8_t> decoded;
  if (!ViewOfDib(info, bits, view, decoded)) return 0;
  // Bottom-up sources count their rows from the lower-left corner.
  const int top = view.bottomUp ? view.height - (sy + sh) : sy;
  // With 100 rows, sy = 10 and sh = 20, a bottom-up source starts at row 100 - 30 = 70 from the
  // top.
  StretchCore(*dst->bitmap, DrawBounds(*dst), x, y, w, h, view, sx, top, sw, sh, rop, MonoColours{});
  return std::abs(sh);
}

unsigned SetDIBColorTable(HDC dc, unsigned start, unsigned count, const RGBQUAD* colors) {
  if (!dc || !colors || dc->bitmap->bitCount > 8) return 0;
  const unsigned n = unsigned(dc->bitmap->colorCount);
  if (start >= n) return 0;
  // Cut at the table's end: start = 250 and count = 10 in 256 entries change 6. The test above
  // keeps the unsigned difference from wrapping.
  count = std::min(count, n - start);
  std::copy(colors, colors + count, dc->bitmap->colors + start);
  return count;
}

unsigned GetDIBColorTable(HDC dc, unsigned start, unsigned count, RGBQUAD* colors) {
  if (!dc || !colors || dc->bitmap->bitCount > 8) return 0;
  const unsigned n = unsigned(dc->bitmap->colorCount);
  if (start >= n) return 0;
  count = std::min(count, n - start);
  std::copy(dc->bitmap->colors + start, dc->bitmap->colors + start + count, colors);
  return count;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc || x < 0 || y < 0 || x >= dc->bitmap->width || y >= dc->bitmap->height) return CLR_INVALID;
  return dc->bitmap->Codec().Decode(dc->bitmap->GetRaw(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!dc || !paint::Inside(DrawBounds(*dc), x, y)) return CLR_INVALID;
  const PixelCodec c = dc->bitmap->Codec();
  dc->bitmap->SetRaw(x, y, c.Encode(color));
  // Returns the colour as the bitmap can hold it, which may differ from the one asked for.
  return c.Decode(dc->bitmap->GetRaw(x, y));
}

// ---- Shapes ---------------------------------------------------------------------------

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return false;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (dc->pen->style == PS_NULL) {
    // Without a pen the shape loses its right and bottom edge.
    paint::PaintBox(*dc, *dc->brush, left, top, right - 1, bottom - 1);
    return true;
  }
  // A wide pen is centred on the outline, which runs through the outer pixels.
  const int w = dc->pen->width, lo = w / 2, hi = w - lo;
  // With a width of 3, lo is 1 and hi is 2: for left = 10 and right = 20 the outline covers
  // columns 9 to 11 and 18 to 20, and the filling 12 to 17.
  paint::PaintBox(*dc, *dc->brush, left + hi, top + hi, right - 1 - lo, bottom - 1 - lo);
  if (right - left >= 1 && bottom - top >= 1) {
    GdiBitmap& b = *dc->bitmap;
    const RECT bounds = DrawBounds(*dc);
    const COLORREF c = dc->pen->color;
    FillBox(b, bounds, left - lo, top - lo, right - 1 + hi, top + hi, c);
    FillBox(b, bounds, left - lo, bottom - 1 - lo, right - 1 + hi, bottom - 1 + hi, c);
    FillBox(b, bounds, left - lo, top - lo, left + hi, bottom - 1 + hi, c);
    FillBox(b, bounds, right - 1 - lo, top - lo, right - 1 + hi, bottom - 1 + hi, c);
  }
  return true;
}

int FillRect(HDC dc, const RECT* r, HBRUSH brush) {
  if (!dc || !r || !brush) return 0;
  paint::PaintBox(*dc, *brush, r->left, r->top, r->right, r->bottom);
  return 1;
}

int FrameRect(HDC dc, const RECT* r, HBRUSH brush) {
  if (!dc || !r || !brush) return 0;
  if (brush->style == BS_NULL || r->Empty()) return 1;
  // The frame lies inside the rectangle, with right and bottom excluded as in FillRect.
  paint::PaintBox(*dc, *brush, r->left, r->top, r->right, r->top + 1);
  paint::PaintBox(*dc, *brush, r->left, r->bottom - 1, r->right, r->bottom);
  paint::PaintBox(*dc, *brush, r->left, r->top, r->left + 1, r->bottom);
  paint::PaintBox(*dc, *brush, r->right - 1, r->top, r->right, r->bottom);
  return 1;
}

bool MoveToEx(HDC dc, int x, int y, POINT* old) {
  if (!dc) return false;
  if (old) *old = dc->position;
  dc->position = POINT{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!dc) return false;
  // Bresenham, the end point excluded.
  int x0 = dc->position.x, y0 = dc->position.y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // `dy` is negative, so `err` balances both axes. From (0, 0) to (3, 1) it starts at 2 and the
  // pixels are (0, 0), (1, 0) and (2, 1); (3, 1) is left for a following line.
  int err = dx + dy;
  GdiBitmap& b = *dc->bitmap;
  const RECT bounds = DrawBounds(*dc);
  const uint32_t v = b.Codec().Encode(dc->pen->color);
  const int w = dc->pen->width, lo = w / 2;
  while (dc->pen->style != PS_NULL && !(x0 == x && y0 == y)) {
    // A wide pen stamps a square around each point. FillBox is given the bounds, while SetRaw
    // checks nothing and needs the test before it.
    if (w > 1)
      FillBox(b, bounds, x0 - lo, y0 - lo, x0 - lo + w, y0 - lo + w, dc->pen->color);
    else if (paint::Inside(bounds, x0, y0))
      b.SetRaw(x0, y0, v);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  // The position moves even when a null pen drew nothing, so joined lines go on from the right
  // place.
  dc->position = POINT{x, y};
  return true;
}

// ---- Palettes and the display ---------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries > 256) return nullptr;
  auto p = new GdiPalette;
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return p;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool) {
  if (!dc || !palette) return nullptr;
  return std::exchange(dc->palette, palette);
}

unsigned RealizePalette(HDC) { return 0; }  // a 16-bit display has no hardware palette

unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* out) {
  if (!palette) return 0;
  const unsigned n = unsigned(palette->entries.size());
  if (!out) return n;
  if (start >= n) return 0;
  count = std::min(count, n - start);
  std::copy(palette->entries.begin() + start, palette->entries.begin() + start + count, out);
  return count;
}

unsigned SetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, const PALETTEENTRY* entries) {
  if (!palette || !entries) return 0;
  const unsigned n = unsigned(palette->entries.size());
  if (start >= n) return 0;
  count = std::min(count, n - start);
  std::copy(entries, entries + count, palette->entries.begin() + start);
  return count;
}

unsigned GetSystemPaletteEntries(HDC, unsigned start, unsigned count, PALETTEENTRY* out) {
  static const PALETTEENTRY kLow[10] = {{0, 0, 0, 0},       {128, 0, 0, 0},    {0, 128, 0, 0},   {128, 128, 0, 0},
                                        {0, 0, 128, 0},     {128, 0, 128, 0},  {0, 128, 128, 0}, {192, 192, 192, 0},
                                        {192, 220, 192, 0}, {166, 202, 240, 0}};
  static const PALETTEENTRY kHigh[10] = {{255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
                                         {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
                                         {0, 255, 255, 0},   {255, 255, 255, 0}};
  if (!out) return 256;
  unsigned written = 0;
  // Only the first and last ten of the 256 entries have colours; those between are zero. Index 246
  // maps to kHigh[0]. The result is smaller than `count` when the range runs past 255.
  for (unsigned i = start; i < 256 && written < count; ++i, ++written) {
    out[written] = i < 10 ? kLow[i] : i >= 246 ? kHigh[i - 246] : PALETTEENTRY{};
  }
  return written;
}

int GetDeviceCaps(HDC dc, int index) {
  switch (index) {
    case HORZRES:
      // A width of 1 is what a fresh context's own bitmap has, so it is not taken for a surface
      // and the screen size of 800 x 600 is given instead.
      return dc && dc->bitmap->width > 1 ? dc->bitmap->width : 800;
    case VERTRES:
      return dc && dc->bitmap->height > 1 ? dc->bitmap->height : 600;
    case BITSPIXEL:
      return int(DisplayFormat().bitCount);
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case RASTERCAPS:
      return 0;  // no RC_PALETTE: the display is not palette-based
    case SIZEPALETTE:
      return 0;
    case NUMRESERVED:
      return 20;
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  // Indexed directly by the system colour constants, so the order is fixed; an index outside the
  // table gives black.
  static const COLORREF kColors[25] = {
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225)};
  return index >= 0 && index < 25 ? kColors[index] : 0;
}

}  // namespace platform
