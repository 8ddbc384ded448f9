#pragma once
// How a caption is drawn with a three-dimensional effect (TUi3DCaption) and, for
// TUiFxCaption, turned by an angle, with the place where the text was put.
#include <cstdint>

#include "components/uiclass.h"
#include "components/uigraphTypes.h"
#include "platform/Graphics.h"

class TUi3DCaption : public TUiObject {
 public:
  TUi3DCaption() = default;

  TUiDisabledStyle DisabledStyle() const { return disabledStyle_; }
  void SetDisabledStyle(TUiDisabledStyle value) { Set(disabledStyle_, value); }
  // Depths share one setter: 0 LightDepth, 1 ShadowDepth; colours likewise.
  uint8_t LightDepth() const { return depths_[0]; }
  uint8_t ShadowDepth() const { return depths_[1]; }
  void SetDepth(int index, uint8_t value);
  void SetLightDepth(uint8_t value) { SetDepth(0, value); }
  void SetShadowDepth(uint8_t value) { SetDepth(1, value); }
  TColor LightColor() const { return colors_[0]; }
  TColor ShadowColor() const { return colors_[1]; }
  void SetEffectColor(int index, TColor value);
  void SetLightColor(TColor value) { SetEffectColor(0, value); }
  void SetShadowColor(TColor value) { SetEffectColor(1, value); }
  TUiThreeDStyle Style() const { return style_; }
  void SetStyle(TUiThreeDStyle value) { Set(style_, value); }
  // Extra pixels after every character.
  int32_t Tracing() const { return tracing_; }
  void SetTracing(int32_t value) { Set(tracing_, value); }

  // Copies the seven effect settings (from any caption) with one notification; a
  // TUiFxCaption copies its own three as well from another TUiFxCaption.
  virtual void Assign(const TUi3DCaption& source);

 protected:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Change();
  }
  void CopyEffects(const TUi3DCaption& source);

 private:
  TUiDisabledStyle disabledStyle_ = dsAuto;
  uint8_t depths_[2] = {1, 1};
  TColor colors_[2] = {clBtnHighlight, clBtnShadow};
  TUiThreeDStyle style_ = tdNone;
  int32_t tracing_ = 0;
};

class TUiFxCaption : public TUi3DCaption {
 public:
  TUiFxCaption() = default;

  // 0..359: 360 is stored as 0 (and still notifies), larger angles as their rest.
  uint16_t Angle() const { return angle_; }
  void SetAngle(uint16_t value);
  // Where the text starts inside its rectangle. Signed, so that a turned text that
  // starts left of or above the rectangle stays near it.
  int32_t PosX() const { return pos_[0]; }
  int32_t PosY() const { return pos_[1]; }
  void SetPosition(int index, int32_t value);
  void SetPosX(int32_t value) { SetPosition(0, value); }
  void SetPosY(int32_t value) { SetPosition(1, value); }
  // Records the text's place without notifying (so that measuring does not repaint).
  void SetPos(int32_t x, int32_t y);

  void Assign(const TUi3DCaption& source) override;

 private:
  uint16_t angle_ = 0;
  int32_t pos_[2] = {0, 0};
};
