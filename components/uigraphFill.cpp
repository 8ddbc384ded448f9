/*
 * Holds the settings for filling an area and carries out the fill on a canvas. The bitmaps and the
 * gradient are owned here, and their change handlers pass every change on as one of the fill
 * object itself. Fill picks its way of drawing by the style, then for pictures by the tile mode.
 * Its result tells the caller whether the fill drew something of its own, and IsEmpty answers much
 * the same beforehand.
 */
#include "components/uigraphFill.h"

#include "components/uiprocsPicture.h"
#include "components/uiprocsText.h"

using namespace platform;

void TUiTransparent::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  Change();
}

void TUiTransparent::SetMode(TUiTransparentMode value) {
  if (mode_ == value) return;
  mode_ = value;
  Change();
}

void TUiTransparent::Assign(const TUiTransparent& s) {
  if (&s == this) return;
  color_ = s.color_;
  mode_ = s.mode_;
  Change();
}

// The handlers capture this, so they are tied to this one object; a copied handler would still
// notify the first owner.
TUiShapeFill::TUiShapeFill() {
  bitmap_.OnChange = [this] { DoChange(); };
  // The list bitmap notifies too, so that a new list picture is shown.
  listBitmap_.OnChange = [this] { DoChange(); };
  gradient_.OnChange = [this](TObject*) { DoChange(); };
}

// The handlers go first, so that nothing the members do while being destroyed can call back into
// an object already being torn down.
TUiShapeFill::~TUiShapeFill() {
  bitmap_.OnChange = nullptr;
  listBitmap_.OnChange = nullptr;
  gradient_.OnChange = nullptr;
}

void TUiShapeFill::SetStyle(TUiFillStyle value) {
  if (style_ == value) return;
  style_ = value;
  Change();
}

void TUiShapeFill::SetTileMode(TUiTileMode value) {
  if (tileMode_ == value) return;
  tileMode_ = value;
  Change();
}

// Only the picture styles look at their bitmap. A gradient or either brush style counts as
// something to draw, even sfBrushBitmap with an empty bitmap.
bool TUiShapeFill::IsEmpty() const {
  switch (style_) {
    case sfNone:
      return true;
    case sfBitmap:
      return bitmap_.Empty();
    case sfBitmapList:
      return listBitmap_.Empty();
    default:
      return false;
  }
}

void TUiShapeFill::Assign(const TUiShapeFill& s) {
  if (&s == this) return;
  // The three nested Assign calls below can set off the handlers from the constructor, so they run
  // inside an update, and style and tile mode are written directly.
  BeginUpdate();
  bitmap_.Assign(&s.bitmap_);
  listBitmap_.Assign(&s.listBitmap_);
  gradient_.Assign(s.gradient_);
  style_ = s.style_;
  tileMode_ = s.tileMode_;
  EndUpdate(true);
}

// The base class starts with sfBrush; a fill object starts with nothing to fill, and the switch is
// made without notifying.
TUiFillObject::TUiFillObject() {
  BeginUpdate();
  SetStyle(sfNone);
  EndUpdate(false);
}

void TUiFillObject::SetAlignment(TUiAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  // The value is kept even when it has no effect yet. A later switch to tmNone notifies by itself
  // and then uses it.
  if (Placed()) Change();
}

void TUiFillObject::SetOffset(int index, int32_t value) {
  if (index < 0 || index > 1 || offset_[index] == value) return;
  offset_[index] = value;
  if (Placed()) Change();
}

void TUiFillObject::SetBrush(const TBrush& value) {
  // The bitmap is compared by its pointer, so drawing into the same bitmap does not count as a new
  // brush.
  if (brush_.Color == value.Color && brush_.Style == value.Style && brush_.Bitmap == value.Bitmap) return;
  brush_ = value;
  Change();
}

void TUiFillObject::SetOptions(TUiFillOptions value) {
  if (options_ == value) return;
  options_ = value;
  Change();
}

void TUiFillObject::Assign(const TUiFillObject& s) {
  if (&s == this) return;
  BeginUpdate();
  brush_ = s.brush_;
  options_ = s.options_;
  alignment_ = s.alignment_;
  offset_[0] = s.offset_[0];
  offset_[1] = s.offset_[1];
  TUiShapeFill::Assign(s);  // ends the update with the one notification
}

// Paints the ground behind a picture, and only when foFillInner is set. The brush's bitmap is
// cleared first so that the plain colour is used.
void TUiFillObject::FillInner(TCanvas* canvas, const RECT& r, TColor color) const {
  if (!(options_ & (1 << foFillInner))) return;
  canvas->Brush.Bitmap = nullptr;
  canvas->Brush.Style = TBrushStyle::bsSolid;
  canvas->Brush.Color = color;
  canvas->FillRect(r);
}

bool TUiFillObject::Fill(TCanvas* canvas, const RECT& r, TColor color) {
  if (!canvas) return false;
  switch (Style()) {
    case sfNone:
      return false;
    case sfBrushBitmap:
      canvas->Brush.Bitmap = &Bitmap();
      canvas->FillRect(r);
      // The canvas must not keep a pointer to a bitmap that belongs to this object.
      canvas->Brush.Bitmap = nullptr;
      return true;
    case sfBrush:
      canvas->Brush = brush_;
      canvas->Pen.Color = color;
      if (brush_.Style != TBrushStyle::bsSolid)
        if (HDC dc = canvas->Handle()) SetBkColor(dc, ColorToRGB(color));  // hatches show it between their lines
      canvas->FillRect(r);
      return true;
    case sfBitmap:
    case sfBitmapList: {
      TBitmap* picture = Picture();
      if (picture->Empty()) {
        // The ground may still be painted here, yet the result is false because the picture itself
        // is absent.
        FillInner(canvas, r, color);
        return false;
      }
      switch (TileMode()) {
        case tmNone: {
          FillInner(canvas, r, color);
          RECT placed;
          AlignRect(alignment_, RECT{0, 0, picture->Width(), picture->Height()}, r, placed);
          // The offsets move the aligned rectangle without resizing it: with offsets 5 and -3,
          // {10, 10, 30, 20} becomes {15, 7, 35, 17}.
          placed = RECT{placed.left + offset_[0], placed.top + offset_[1], placed.right + offset_[0],
                        placed.bottom + offset_[1]};
          DrawBitmapFlags(canvas, placed, picture, pfPalette, 0);
          break;
        }
        case tmCenter:
          FillInner(canvas, r, color);
          DrawBitmapFlags(canvas, r, picture, pfPalette | pfCenter, 0);
          break;
        // Stretched and tiled pictures are drawn over the whole of r, so no ground is painted
        // first.
        case tmStretch:
          DrawBitmapFlags(canvas, r, picture, pfPalette | pfStretch, 0);
          break;
        case tmTile:
          DrawBitmapFlags(canvas, r, picture, pfPalette | pfTile, 0);
          break;
      }
      return true;
    }
    case sfGradient: {
      // The two flags are independent: foGrUseBitmap asks for off-screen drawing, and the
      // gradient's own setting adds the palette.
      uint16_t flags = (options_ & (1 << foGrUseBitmap)) ? pfOffScreen : 0;
      if (Gradient().PaletteRealize()) flags |= pfPalette;
      GradientFill(canvas, r, Gradient().Style(), &Gradient().Colors(), Gradient().Palette(), flags, 0);
      return true;
    }
  }
  return false;
}
