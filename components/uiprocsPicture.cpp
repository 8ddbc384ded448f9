/*
 * Draws a bitmap or canvas area into a target rectangle, where the flags choose the placement and
 * the way pixels are transferred. The bitmap entry points select the palette if asked and go
 * through DrawCanvasClipped or straight to DrawCanvasRect. There the placements are computed
 * first, then one of four transfers runs over them: brush copy, given mask, key colour or plain
 * copy. MakeTransparentMask supplies the pair of mask and blackened image that the two-step masked
 * transfer relies on, and DrawMaskedFill chains these steps.
 */
#include "components/uiprocsPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace platform;

void InitColorBitmap(TBitmap* bitmap, const RECT& r, TColor color) {
  if (!bitmap || r.Empty()) return;
  bitmap->SetSize(r.Width(), r.Height());
  TCanvas* c = bitmap->Canvas();
  c->Brush.Bitmap = nullptr;
  c->Brush.Color = color;
  c->Brush.Style = TBrushStyle::bsSolid;
  c->FillRect(RECT{0, 0, bitmap->Width(), bitmap->Height()});
}

void MakeTransparentMask(TCanvas* source, const RECT& sourceRect, TBitmap* mask, TBitmap* image, TColor color) {
  if (!source || !mask || !image || sourceRect.Empty()) return;
  const COLORREF c = ColorToRGB(color);
  const int32_t w = sourceRect.Width(), h = sourceRect.Height();
  HDC src = source->Handle();
  if (!src) return;
  image->SetSize(w, h);
  if (image->Empty()) return;
  // The colours are saved first, because the mask bitmap may be the source itself and loses them
  // when it becomes monochrome below.
  BitBlt(image->Canvas()->Handle(), 0, 0, w, h, src, sourceRect.left, sourceRect.top, SRCCOPY);
  // The mask is made from the source as it holds its pixels, so a key colour that the
  // source's format rounds still matches.
  const COLORREF sourceBack = SetBkColor(src, c);
  // A mask that is its own source is converted in place; resizing it and copying it onto itself
  // would not keep the picture to compare.
  if (mask->Canvas() == source) {
    mask->Mask(color);
  } else {
    mask->SetSize(w, h);
    mask->SetMonochrome(true);
    // In a colour to monochrome copy GDI makes pixels equal to the source context's background
    // colour white and the others black, which is why the key colour was set as the background
    // above.
    BitBlt(mask->Canvas()->Handle(), 0, 0, w, h, src, sourceRect.left, sourceRect.top, SRCCOPY);
  }
  // When mask and source share a canvas, the last statement of the function puts the colour back
  // instead.
  if (mask->Canvas() != source) SetBkColor(src, sourceBack);
  HDC img = image->Canvas()->Handle();
  // In a monochrome to colour copy, white bits take the background colour and black bits the text
  // colour. Black background and white text thus use the mask inverted: the AND blackens the key
  // pixels and leaves the others as they are.
  const COLORREF oldBack = SetBkColor(img, 0), oldText = SetTextColor(img, RGB(255, 255, 255));
  BitBlt(img, 0, 0, w, h, mask->Canvas()->Handle(), 0, 0, SRCAND);
  SetBkColor(img, oldBack);
  SetTextColor(img, oldText);
  SetBkColor(mask->Canvas()->Handle(), sourceBack);
}

void MakeBitmapMask(TBitmap* source, TBitmap* mask, TBitmap* image, TColor color) {
  if (!source || source->Empty()) return;
  MakeTransparentMask(source->Canvas(), RECT{0, 0, source->Width(), source->Height()}, mask, image, color);
}

namespace {

struct Placement {
  int32_t x, y, w, h;
  RECT Rect() const { return Bounds(x, y, w, h); }
};

enum class Mode { Plain, Centre, Stretch, Tile };

// Where the picture goes; later flags override earlier ones.
Mode Place(HDC dc, const RECT& r, int32_t sw, int32_t sh, uint16_t flags, Placement& p) {
  const int32_t tw = r.Width(), th = r.Height();
  Mode mode = Mode::Plain;
  p = Placement{r.left, r.top, sw, sh};
  if (flags & pfCenter) {
    mode = Mode::Centre;
    // A picture larger than the target overhangs on both sides: tw = 10 and sw = 16 moves it 3
    // pixels left of R.
    p = Placement{r.left + (tw - sw) / 2, r.top + (th - sh) / 2, sw, sh};
  }
  if (flags & pfStretch) {
    mode = Mode::Stretch;
    // This mode drops rows and columns when shrinking instead of combining them, so masks and key
    // colours stay sharp. It remains set on the context.
    SetStretchBltMode(dc, COLORONCOLOR);
    p = Placement{r.left, r.top, tw, th};
    // pfFit consists of both keep bits, so it has to be tested in full before either one alone. A
    // 40 x 40 picture in a 100 x 50 target gives m = min(2.5, 1.25) = 1.25, hence 50 x 50, placed
    // at the top left.
    if ((flags & pfFit) == pfFit) {
      const double m = std::min(double(tw) / sw, double(th) / sh);
      p.w = int32_t(std::trunc(sw * m));
      p.h = int32_t(std::trunc(sh * m));
    } else if (flags & pfKeepWidth) {
      // The height follows from the width alone and may exceed the target: 40 x 40 into a width of
      // 100 becomes 100 high.
      p.h = int32_t(std::nearbyint(double(tw) / sw * sh));
    } else if (flags & pfKeepHeight) {
      p.w = int32_t(std::nearbyint(double(th) / sh * sw));
    }
  }
  // Tiles keep the picture's own size, so a placement computed above has no effect on them.
  if (flags & pfTile) mode = Mode::Tile;
  return mode;
}

// Every place the picture is drawn: one placement, or the tiles.
std::vector<Placement> Places(Mode mode, const RECT& r, int32_t sw, int32_t sh, const Placement& p) {
  if (mode != Mode::Tile) return {p};
  std::vector<Placement> tiles;
  // The added one covers the partial tile that the division drops. For a height of 100 and tiles
  // of 40 this gives 3, and the inclusive loop starts rows at 0, 40, 80 and 120; the last lies
  // below R and is left to the clip.
  const int32_t rows = r.Height() / sh + 1, columns = r.Width() / sw + 1;
  for (int32_t row = 0; row <= rows; ++row)
    for (int32_t column = 0; column <= columns; ++column)
      tiles.push_back(Placement{r.left + column * sw, r.top + row * sh, sw, sh});
  return tiles;
}

// White mask pixels keep the target, black ones take the picture.
void MaskedBlits(HDC dc, const std::vector<Placement>& places, HDC mask, HDC picture, int32_t sx, int32_t sy,
                 int32_t sw, int32_t sh) {
  // White background and black text carry the mask over unchanged. The AND then cuts a black hole
  // for the picture and the OR fills it, so the picture must be black wherever the mask is white,
  // or its bits mix with the target's.
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255)), oldText = SetTextColor(dc, 0);
  for (const Placement& p : places) {
    StretchBlt(dc, p.x, p.y, p.w, p.h, mask, sx, sy, sw, sh, SRCAND);
    StretchBlt(dc, p.x, p.y, p.w, p.h, picture, sx, sy, sw, sh, SRCPAINT);
  }
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

}  // namespace

void DrawCanvasRect(TCanvas* canvas, const RECT& r, TCanvas* source, const RECT& sourceRect, uint16_t flags,
                    TColor color, TBitmap* brushSource, TCanvas* maskCanvas) {
  // An empty picture has nothing to place (and would divide by zero when tiled).
  if (!canvas || r.Empty() || sourceRect.Empty()) return;
  const int32_t sw = sourceRect.Width(), sh = sourceRect.Height();
  HDC dc = canvas->RequiredHandle();
  if (!dc) return;
  Placement p;
  const Mode mode = Place(dc, r, sw, sh, flags, p);
  const std::vector<Placement> places = Places(mode, r, sw, sh, p);
  // The last row and column of tiles reach past R; unless the caller clips them its own
  // way (pfClip), they are cut at R so that a tiled area never paints its neighbours.
  std::optional<TCanvasClip> tileClip;
  if (mode == Mode::Tile && !(flags & pfClip)) tileClip.emplace(canvas, r);

  if (flags & pfBrushCopy) {
    if (!brushSource || brushSource->Empty()) return;
    canvas->Brush.Color = color;
    const TColor key = brushSource->TransparentColor();
    for (const Placement& q : places) canvas->BrushCopy(q.Rect(), brushSource, sourceRect, key);
    return;
  }
  if (!source || !source->Handle()) return;
  if ((flags & pfMask) && maskCanvas && maskCanvas->Handle()) {
    MaskedBlits(dc, places, maskCanvas->Handle(), source->Handle(), sourceRect.left, sourceRect.top, sw, sh);
    return;
  }
  if (flags & pfTransparent) {
    TBitmap image, mask;
    // The pair is made at the source's size and starts at 0, 0; scaling happens in the later
    // blits, so the key colour is compared with unscaled pixels.
    MakeTransparentMask(source, sourceRect, &mask, &image, color);
    if (image.Empty() || mask.Empty()) return;
    MaskedBlits(dc, places, mask.Canvas()->Handle(), image.Canvas()->Handle(), 0, 0, sw, sh);
    return;
  }
  for (const Placement& q : places)
    StretchBlt(dc, q.x, q.y, q.w, q.h, source->Handle(), sourceRect.left, sourceRect.top, sw, sh, SRCCOPY);
}

namespace {}  // namespace

RECT OffsetClipRect(const RECT& r, uint32_t clipOffset) {
  if (clipOffset == 0) return r;
  // For example 0x00050003 moves by x = 3 and y = 5; a move left or up cannot be expressed.
  const int32_t x = int32_t(clipOffset & 0xFFFF), y = int32_t(clipOffset >> 16);
  return RECT{r.left + x, r.top + y, r.right + x, r.bottom + y};
}

void DrawCanvasClipped(TCanvas* canvas, const RECT& r, TCanvas* source, const RECT& sourceRect, uint16_t flags,
                       uint32_t clipOffset, TColor color, TBitmap* brushSource, TCanvas* maskCanvas) {
  if (!canvas) return;
  if (!(flags & pfClip)) {
    DrawCanvasRect(canvas, r, source, sourceRect, flags, color, brushSource, maskCanvas);
    return;
  }
  TCanvasClip clip(canvas, OffsetClipRect(r, clipOffset));
  DrawCanvasRect(canvas, r, source, sourceRect, flags, color, brushSource, maskCanvas);
}

namespace {

void DrawBitmap(TCanvas* canvas, const RECT& r, TBitmap* bitmap, uint16_t flags, bool clipped, uint32_t clipOffset,
                TColor color) {
  if (!canvas || !bitmap || bitmap->Empty()) return;
  if ((flags & pfPalette) && bitmap->Palette()) {
    if (HDC dc = canvas->Handle()) {
      SelectPalette(dc, bitmap->Palette(), false);
      RealizePalette(dc);
    }
  }
  const RECT sourceRect{0, 0, bitmap->Width(), bitmap->Height()};
  // For a brush copy the picture travels as a bitmap and source is null, which DrawCanvasRect
  // accepts because that branch returns before source is tested.
  TCanvas* source = (flags & pfBrushCopy) ? nullptr : bitmap->Canvas();
  TBitmap* brushSource = (flags & pfBrushCopy) ? bitmap : nullptr;
  if (clipped)
    DrawCanvasClipped(canvas, r, source, sourceRect, flags, clipOffset, color, brushSource);
  else
    DrawCanvasRect(canvas, r, source, sourceRect, flags, color, brushSource);
}

}  // namespace

void DrawBitmapClipped(TCanvas* canvas, const RECT& r, TBitmap* bitmap, uint16_t flags, uint32_t clipOffset,
                       TColor color) {
  DrawBitmap(canvas, r, bitmap, flags, true, clipOffset, color);
}

void DrawBitmapFlags(TCanvas* canvas, const RECT& r, TBitmap* bitmap, uint16_t flags, TColor color) {
  DrawBitmap(canvas, r, bitmap, flags, false, 0, color);
}

void DrawMaskedFill(TCanvas* canvas, const RECT& r, TBitmap* maskBitmap, TBitmap* fillBitmap, TColor maskColor,
                    TColor transparentColor) {
  const TColor t = TColor(ColorToRGB(transparentColor)), m = TColor(ColorToRGB(maskColor));
  if (!canvas || !maskBitmap || !fillBitmap || maskBitmap->Empty() || fillBitmap->Empty()) return;
  TBitmap picture;
  picture.SetSize(maskBitmap->Width(), maskBitmap->Height());
  // Source and mask are the same bitmap, so the in-place conversion applies. Afterwards picture
  // holds the colours and maskBitmap the matching mask, the pair the next call needs.
  MakeBitmapMask(maskBitmap, maskBitmap, &picture, m);
  // R is both source and target area in the two calls, so pixels keep their coordinates and
  // nothing is scaled.
  DrawCanvasRect(fillBitmap->Canvas(), r, picture.Canvas(), r, pfMask, m, nullptr, maskBitmap->Canvas());
  DrawCanvasRect(canvas, r, fillBitmap->Canvas(), r, pfPalette | pfTransparent, t);
}
