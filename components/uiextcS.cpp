#include "components/uiextcS.h"

#include "components/uiprocsPicture.h"
#include "components/uiprocsText.h"

using platform::RECT;

TUiCustomLabelFill::TUiCustomLabelFill(TComponent* owner) : TUiCustomLabel(owner) {
  FillObject.OnChange = [this](TObject*) { Changed(); };
}

TUiCustomLabelFill::~TUiCustomLabelFill() { FillObject.OnChange = nullptr; }

void TUiCustomLabelFill::SetBrushBackColor(TColor value) {
  if (value == brushBackColor_) return;
  brushBackColor_ = value;
  Changed();
}

void TUiCustomLabelFill::Changed() {
  DropFill();
  TUiCustomLabel::Changed();
}

void TUiCustomLabelFill::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width != Width() || height != Height()) DropFill();
  TUiCustomLabel::SetBounds(left, top, width, height);
}

void TUiCustomLabelFill::EnabledChanged() {
  TUiCustomLabel::EnabledChanged();
  Invalidate();
}

void TUiCustomLabelFill::Paint() {
  if (Loading() || painting_) return;
  if (FillObject.IsEmpty() || !Enabled()) {
    TUiCustomLabel::Paint();
    return;
  }
  painting_ = true;
  TCanvas* c = Canvas();
  if (!Transparent()) FillBackground();  // a transparent label lies over its parent's painting already
  RECT r = ClientRect();
  if (Bevel.Extent() > 0) r = Bevel.PaintBevel(c, r, Bevel.BorderColor() == Color || Transparent());
  if (r.right > r.left && r.bottom > r.top) {
    // Fill and mask cover the whole label, so that both line up with the canvas.
    const RECT whole = ClientRect();
    if (fillBitmap_->Empty()) {
      fillBitmap_->SetSize(Width(), Height());
      FillObject.Fill(fillBitmap_->Canvas(), r, FillObject.Style() == sfBrush ? brushBackColor_ : Color);
    }
    // The mask: the caption in the label's colour on a key colour; the fill shows
    // where the caption is.
    const TColor key = Color == clFuchsia ? clLime : clFuchsia;
    TBitmap mask;
    InitColorBitmap(&mask, whole, key);
    uint32_t flags = AlignmentTextFlags(Alignment()) | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
    if (!ShowAccelChar()) flags |= platform::DT_NOPREFIX;
    if (!AutoSize() && (FontFx.Angle() != 0 || !MultiLine())) flags |= platform::DT_SINGLELINE;
    mask.Canvas()->Font = Font;
    mask.Canvas()->Font.Color = Color;
    mask.Canvas()->Brush.Style = TBrushStyle::bsClear;
    DrawFxText(mask.Canvas(), Caption(), &FontFx, AutoSize() ? r : PlacedTextRect(r, &FontFx, FontFx.Angle()), flags,
               fxEnabled);
    TBitmap fill;  // the kept fill stays clean: the drawing marks its copy
    fill.Assign(fillBitmap_.get());
    DrawMaskedFill(c, r, &mask, &fill, Color, key);
  }
  painting_ = false;
}
