/*
 * Keeps the settings of a control's frame and paints it. An altered setting normally goes through
 * Change, which works out the frame's thickness anew before it passes the notification on, so a
 * listener that reads Extent already gets the new figure. PaintBevel splits by the same modes as
 * Change and works from the outside inward, narrowing one rectangle, so the two must be edited
 * together.
 */
#include "components/uigraphBevel.h"

#include <algorithm>

#include "components/uiprocsBevel.h"

using namespace platform;

// Both styles are settled before the single Change, so the extent is never reckoned from a
// half-made shadow pair. With both at bvShadow, setting the inner one to bvFrameRaised leaves the
// outer at bvNone.
void TUiBevel::SetStyleInner(TUiBevelStyle value) {
  if (styleInner_ == value) return;
  if (styleInner_ == bvShadow) styleOuter_ = bvNone;
  if (value == bvShadow) styleOuter_ = bvShadow;
  styleInner_ = value;
  Change();
}

void TUiBevel::SetStyleOuter(TUiBevelStyle value) {
  if (styleOuter_ == value) return;
  if (styleOuter_ == bvShadow) styleInner_ = bvNone;
  if (value == bvShadow) styleInner_ = bvShadow;
  styleOuter_ = value;
  Change();
}

// The cut comes before the comparison: with 50 stored, a value of 60 changes nothing and does not
// notify.
void TUiBevel::SetWidthInner(uint8_t value) { Set(widthInner_, std::min<uint8_t>(value, 50)); }
void TUiBevel::SetWidthOuter(uint8_t value) { Set(widthOuter_, std::min<uint8_t>(value, 50)); }

void TUiBevel::SetColor(int index, TColor value) {
  if (index >= 0 && index < 3) Set(colors_[index], value);
}

void TUiBevel::SetBorderInnerWidth(uint8_t value) { Set(borderInnerWidth_, value); }
void TUiBevel::SetBorderWidth(uint8_t value) { Set(borderWidth_, value); }
void TUiBevel::SetBorderSides(TUiFrameSides value) { Set(borderSides_, TUiFrameSides(value & kAllFrameSides)); }
void TUiBevel::SetEdgeStyle(TUiEdgeStyle value) { Set(edgeStyle_, value); }
void TUiBevel::SetMode(TUiBevelMode value) { Set(mode_, value); }

// In the other modes the value is only stored; SetMode runs Change later, and the extent then
// takes it in.
void TUiBevel::SetStandardStyle(TUiBorderStyle value) {
  if (standardStyle_ == value) return;
  standardStyle_ = value;
  if (mode_ == bmStandard) Change();
}

void TUiBevel::Change() {
  switch (mode_) {
    case bmCustom:
      if (styleInner_ == bvShadow) {
        // As the original reckons it; the shadow bevel itself takes a little more on
        // the right and bottom.
        extent_ = widthOuter_ / 2 + widthInner_ + 1 + borderInnerWidth_;
        break;
      }
      // With a border of 2, an inner border of 1, an outer bvFrameRaised of width 1 and no inner
      // style, this gives 2 + 1 + (1 + 1) = 5. The two frame styles count one pixel beyond their
      // width.
      extent_ = borderWidth_ + borderInnerWidth_;
      if (styleInner_ == bvNone && styleOuter_ == bvNone) break;
      if (styleOuter_ != bvNone)
        extent_ += widthOuter_ + (styleOuter_ == bvFrameLowered || styleOuter_ == bvFrameRaised);
      if (styleInner_ != bvNone)
        extent_ += widthInner_ + (styleInner_ == bvFrameLowered || styleInner_ == bvFrameRaised);
      break;
    case bmStandard:
      extent_ = StandardBorderWidth(standardStyle_) + borderInnerWidth_;
      break;
    case bmEdge:
      extent_ = (borderSides_ != 0 ? 2 : 0) + borderInnerWidth_;
      break;
  }
  TUiObject::Change();
}

void TUiBevel::Assign(const TUiBevel& s) {
  if (&s == this) return;
  styleInner_ = s.styleInner_;
  styleOuter_ = s.styleOuter_;
  widthInner_ = s.widthInner_;
  widthOuter_ = s.widthOuter_;
  std::copy(s.colors_, s.colors_ + 3, colors_);
  borderInnerWidth_ = s.borderInnerWidth_;
  borderWidth_ = s.borderWidth_;
  borderSides_ = s.borderSides_;
  edgeStyle_ = s.edgeStyle_;
  mode_ = s.mode_;
  standardStyle_ = s.standardStyle_;
  // The extent is not copied but reckoned again from the copied settings.
  Change();
}

// Both branches leave the same rectangle: a width of 3 turns {0, 0, 100, 40} into {3, 3, 97, 37},
// drawn or not.
void TUiBevel::Ring(TCanvas* canvas, RECT& r, uint8_t width, bool transparent) const {
  if (transparent) {
    r = RECT{r.left + width, r.top + width, r.right - width, r.bottom - width};
    return;
  }
  canvas->Brush.Bitmap = nullptr;
  canvas->Brush.Style = TBrushStyle::bsSolid;
  canvas->Brush.Color = BorderColor();
  for (uint8_t i = 0; i < width; ++i) {
    canvas->FrameRect(r);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

RECT TUiBevel::PaintBevel(TCanvas* canvas, const RECT& rect, bool transparent) const {
  RECT r = rect;
  if (extent_ == 0 || !canvas) return r;
  switch (mode_) {
    case bmCustom:
      if (styleOuter_ == bvShadow) {
        ShadowBevel(canvas, r, LightColor(), ShadowColor(), BorderColor(), widthOuter_, widthInner_, transparent, 0);
      } else {
        BevelFrame(canvas, r, styleOuter_, LightColor(), ShadowColor(), widthOuter_);
        Ring(canvas, r, borderWidth_, transparent);
        BevelFrame(canvas, r, styleInner_, LightColor(), ShadowColor(), widthInner_);
      }
      break;
    case bmStandard:
      StandardBorder(canvas, r, standardStyle_, 0);
      break;
    case bmEdge:
      if (borderSides_ != 0) {
        static const unsigned kEdges[8] = {BDR_RAISEDINNER, BDR_RAISEDOUTER, BDR_SUNKENINNER, BDR_SUNKENOUTER,
                                           EDGE_BUMP,       EDGE_ETCHED,     EDGE_RAISED,     EDGE_SUNKEN};
        unsigned sides = 0;
        if (borderSides_ & (1 << fsBottom)) sides |= BF_BOTTOM;
        if (borderSides_ & (1 << fsTop)) sides |= BF_TOP;
        if (borderSides_ & (1 << fsRight)) sides |= BF_RIGHT;
        if (borderSides_ & (1 << fsLeft)) sides |= BF_LEFT;
        // Without BF_ADJUST in the flags DrawEdge leaves r alone, so the next line takes the 2
        // pixels that Change counts, also on sides that are not drawn.
        if (HDC dc = canvas->RequiredHandle()) DrawEdge(dc, &r, kEdges[edgeStyle_ & 7], sides);
        r = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      }
      break;
  }
  Ring(canvas, r, borderInnerWidth_, transparent);
  return r;
}
