/*
 * Implements the base layers of the light and windowed controls: bounds and mouse notifications,
 * background filling, bevels and captions. Property changes lead to a repaint request rather than
 * to direct drawing, and Paint later draws from the current state. In the panels, bevel and font
 * effect objects report through OnChange to the virtual Changed, which decides whether child
 * controls must also be laid out again. Panel painting runs from back to front: background, bevel,
 * then the caption in the space the bevel leaves.
 */
#include "components/uictrl.h"

#include "components/uiprocsText.h"

// Maps a 3 x 3 grid position to DrawText flags: the column gives 0, 1 or 2 and the row adds 0, 4
// or 8. Index 5 is row 1, column 2, so it gives 4 + 2 = 6, right-aligned and vertically centred.
// Values past the last position fall back to top left.
uint32_t AlignmentTextFlags(TUiAlignment alignment) {
  static constexpr uint32_t flags[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  return alignment <= agBottomRight ? flags[alignment] : 0;
}

// ---- Light controls -----------------------------------------------------------------

TUiBaseControl::TUiBaseControl(TComponent* owner) : TControl(owner) {}

// Negative values are ignored and leave the old index. Storing a new one does not request a
// repaint here.
void TUiBaseControl::SetImageIndex(int32_t value) {
  if (value < 0 || value == imageIndex_) return;
  imageIndex_ = value;
}

void TUiBaseControl::SetListIndex(int32_t value) {
  if (value < 0 || value == listIndex_) return;
  listIndex_ = value;
}

// The differences are taken before the base call, which replaces the old bounds. A pure move
// reports bcPosition alone, a move with resize both bits, and unchanged bounds or a control still
// loading report nothing.
void TUiBaseControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  uint8_t changes = 0;
  if (left != Left() || top != Top()) changes |= bcPosition;
  if (width != Width() || height != Height()) changes |= bcSize;
  TControl::SetBounds(left, top, width, height);
  if (changes != 0 && !Loading()) BoundsChanged(changes);
}

void TUiBaseControl::BoundsChanged(uint8_t changes) {
  if (OnBoundsChange) OnBoundsChange(this, changes);
}

void TUiBaseControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TUiBaseControl::MouseLeave() {
  if (OnMouseExit) OnMouseExit(this);
}

void TUiBaseControl::Refresh(TObject*) { Invalidate(); }

TUiBaseGraphicControl::TUiBaseGraphicControl(TComponent* owner) : TUiBaseControl(owner) {
  ControlStyle &= ~uint32_t(csOpaque);
  SetBounds(Left(), Top(), 30, 30);
}

// The style bit and the field are both updated before the message is sent, so whatever handles it
// sees the new state. Perform then turns the message into a repaint request.
void TUiBaseGraphicControl::SetTransparent(bool value) {
  if (value == transparent_) return;
  if (value)
    ControlStyle &= ~uint32_t(csOpaque);
  else
    ControlStyle |= csOpaque;
  transparent_ = value;
  Perform(CM_TRANSPARENTCHANGED, 0, 0);
}

// A control that is not transparent would paint at once; on a composed screen that
// is a repaint request all the same, answered at the next presentation.
void TUiBaseGraphicControl::Refresh(TObject*) { Invalidate(); }

intptr_t TUiBaseGraphicControl::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == CM_TRANSPARENTCHANGED) {
    Refresh(nullptr);
    return 0;
  }
  return TUiBaseControl::Perform(msg, wParam, lParam);
}

// Fills whether or not the control is transparent; that decision is left to the caller.
void TUiBaseGraphicControl::FillBackground() {
  TCanvas* c = Canvas();
  c->Brush.Color = Color;
  c->Brush.Style = TBrushStyle::bsSolid;
  c->FillRect(ClientRect());
}

TUiGraphicControl::TUiGraphicControl(TComponent* owner) : TUiBaseGraphicControl(owner) {
  Bevel.OnChange = [this](TObject*) { Refresh(nullptr); };
}

void TUiGraphicControl::Paint() {
  if (IsEmpty() && Bevel.Extent() == 0) return;  // the dashed frame is for the designer only
  Bevel.PaintBevel(Canvas(), ClientRect(), Transparent());
}

// ---- Windowed controls --------------------------------------------------------------

TUiCustomControl::TUiCustomControl(TComponent* owner) : TWinControl(owner) { SetBounds(Left(), Top(), 100, 40); }

// Repainting is optional at this level; the bevel panel's override invalidates regardless of
// RepaintOnChange.
void TUiCustomControl::Changed(TObject*) {
  if (RepaintOnChange) Invalidate();
}

void TUiCustomControl::FillBackground() {
  // A transparent control keeps what lies behind it, and one still loading may not have its final
  // colour yet.
  if (Loading() || Transparent) return;
  TCanvas* c = Canvas();
  c->Brush.Color = Color;
  // DrawCaption switches the brush to bsClear, so the solid style is set for each fill instead of
  // being assumed.
  c->Brush.Style = TBrushStyle::bsSolid;
  c->FillRect(ClientRect());
}

void TUiCustomControl::Paint() { FillBackground(); }

TUiCustomPanel::TUiCustomPanel(TComponent* owner) : TUiCustomControl(owner) {
  // Replaces the inherited style as a whole; derived panels add their bits with |=.
  ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks | csReplicatable;
  Color = clBtnFace;
}

void TUiCustomPanel::Resize() {
  if (OnResize) OnResize(this);
}

TUiCustomBevelPanel::TUiCustomBevelPanel(TComponent* owner) : TUiCustomPanel(owner) {
  Bevel.OnChange = [this](TObject*) { Changed(&Bevel); };
}

// The handler holds a pointer to this panel, so it is detached before the members are destroyed.
TUiCustomBevelPanel::~TUiCustomBevelPanel() { Bevel.OnChange = nullptr; }

// Keeps child controls off the bevel: with an extent of 3, a 100 x 40 area becomes 3, 3, 97, 37.
void TUiCustomBevelPanel::AdjustClientRect(platform::RECT& rect) const {
  const int32_t e = Bevel.Extent();
  rect = {rect.left + e, rect.top + e, rect.right - e, rect.bottom - e};
}

// Only the bevel affects the client area, so only its changes realign the children; other senders
// just repaint. During destruction both are skipped.
void TUiCustomBevelPanel::Changed(TObject* sender) {
  if ((ComponentState() & csDestroying) != 0) return;
  if (sender == &Bevel) Realign();
  Invalidate();
}

void TUiCustomBevelPanel::Paint() {
  FillBackground();
  Bevel.PaintBevel(Canvas(), ClientRect(), false);
}

TUiCustomExtPanel::TUiCustomExtPanel(TComponent* owner) : TUiCustomBevelPanel(owner) {
  ControlStyle |= csSetCaption;
  FontFx.OnChange = [this](TObject*) { Changed(&FontFx); };
}

TUiCustomExtPanel::~TUiCustomExtPanel() { FontFx.OnChange = nullptr; }

void TUiCustomExtPanel::SetAlignment(TUiAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Changed(nullptr);
}

// Every font counts as an outline font here, so a turned caption never needs another
// face: the bevel panel's handling is all there is.
void TUiCustomExtPanel::Changed(TObject* sender) { TUiCustomBevelPanel::Changed(sender); }

// A font set on the panel itself ends the link to the parent's font. Passing FontFx as the sender
// requests a repaint without a realign.
void TUiCustomExtPanel::FontChanged() {
  ParentFont = false;
  Changed(&FontFx);
}

// DrawCaption chooses its effect flags by Enabled(), so the caption must be drawn again.
void TUiCustomExtPanel::EnabledChanged() { Changed(nullptr); }

// The rectangle is taken by value because a turned caption replaces it with its placed position.
// An unturned caption, or one at the top left, uses the given area directly.
void TUiCustomExtPanel::DrawCaption(platform::RECT r, TUiAlignment alignment) {
  if (Caption.empty()) return;
  TCanvas* c = Canvas();
  // A clear brush lets the background already painted show between the letters.
  c->Brush.Style = TBrushStyle::bsClear;
  c->Brush.Color = Color;
  c->Font = Font;
  if (FontFx.Angle() != 0 && alignment != agTopLeft) {
    platform::RECT placed{};
    PlaceRotatedCaption(alignment, Caption, &FontFx, r, Font, false, true, placed);
    r = placed;
  }
  // DT_SINGLELINE is what makes vertical centring and bottom alignment take effect, and
  // DT_NOPREFIX shows an ampersand as plain text.
  const uint32_t flags =
      AlignmentTextFlags(alignment) | platform::DT_EXPANDTABS | platform::DT_SINGLELINE | platform::DT_NOPREFIX;
  DrawFxText(c, Caption, &FontFx, r, flags, Enabled() ? fxEnabled : 0);
}

void TUiCustomExtPanel::Paint() {
  FillBackground();
  // PaintBevel returns the area inside the frame, so the caption is aligned within it and not to
  // the outer edge.
  const platform::RECT r = Bevel.PaintBevel(Canvas(), ClientRect(), false);
  DrawCaption(r, alignment_);
}
