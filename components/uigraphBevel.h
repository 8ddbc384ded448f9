#pragma once
// The frame around a control: outer and inner bevel with border rings between and
// inside them, a Windows edge, or one of the standard borders. The owning control
// shrinks its client area by Extent() on every side and lets the bevel paint first.
#include <cstdint>

#include "components/uiclass.h"
#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

class TUiBevel : public TUiObject {
 public:
  TUiBevel() = default;

  TUiBevelStyle StyleInner() const { return styleInner_; }
  TUiBevelStyle StyleOuter() const { return styleOuter_; }
  // bvShadow is held by both styles or by neither: setting it on one sets the other,
  // leaving it on one clears the other.
  void SetStyleInner(TUiBevelStyle value);
  void SetStyleOuter(TUiBevelStyle value);
  uint8_t WidthInner() const { return widthInner_; }
  uint8_t WidthOuter() const { return widthOuter_; }
  void SetWidthInner(uint8_t value);  // 0..50, larger values are cut to 50
  void SetWidthOuter(uint8_t value);
  // Colours share one setter: 0 BorderColor, 1 LightColor, 2 ShadowColor.
  TColor BorderColor() const { return colors_[0]; }
  TColor LightColor() const { return colors_[1]; }
  TColor ShadowColor() const { return colors_[2]; }
  void SetColor(int index, TColor value);
  void SetBorderColor(TColor value) { SetColor(0, value); }
  void SetLightColor(TColor value) { SetColor(1, value); }
  void SetShadowColor(TColor value) { SetColor(2, value); }
  uint8_t BorderInnerWidth() const { return borderInnerWidth_; }
  uint8_t BorderWidth() const { return borderWidth_; }
  void SetBorderInnerWidth(uint8_t value);
  void SetBorderWidth(uint8_t value);
  TUiFrameSides BorderSides() const { return borderSides_; }  // bit (1 << TUiFrameSide)
  void SetBorderSides(TUiFrameSides value);
  TUiEdgeStyle EdgeStyle() const { return edgeStyle_; }
  void SetEdgeStyle(TUiEdgeStyle value);
  TUiBevelMode Mode() const { return mode_; }
  void SetMode(TUiBevelMode value);
  TUiBorderStyle StandardStyle() const { return standardStyle_; }
  // Notifies only in bmStandard, where the style is drawn.
  void SetStandardStyle(TUiBorderStyle value);

  // Pixels the frame takes on each side, current after every change (also while
  // notifications are held back).
  int32_t Extent() const { return extent_; }
  void Change() override;
  // Copies all settings and notifies once.
  void Assign(const TUiBevel& source);

  // Paints the frame into `rect` and returns the rectangle left inside it. Transparent
  // border rings only take their room. With extent 0 nothing is drawn.
  platform::RECT PaintBevel(TCanvas* canvas, const platform::RECT& rect, bool transparent) const;

 private:
  void Ring(TCanvas* canvas, platform::RECT& r, uint8_t width, bool transparent) const;
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Change();
  }

  TUiBevelStyle styleInner_ = bvNone;
  TUiBevelStyle styleOuter_ = bvNone;
  uint8_t widthInner_ = 1;
  uint8_t widthOuter_ = 1;
  TColor colors_[3] = {clBtnFace, clBtnHighlight, clBtnShadow};
  uint8_t borderInnerWidth_ = 0;
  uint8_t borderWidth_ = 0;
  TUiFrameSides borderSides_ = kAllFrameSides;
  TUiEdgeStyle edgeStyle_ = etEtched;
  int32_t extent_ = 0;
  TUiBevelMode mode_ = bmCustom;
  TUiBorderStyle standardStyle_ = lsSingleLowered;
};
