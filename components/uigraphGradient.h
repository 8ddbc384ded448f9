#pragma once
// The settings of a colour gradient with the table of step colours made from them and,
// on request, a palette of those colours. Both always follow the settings.
#include <cstdint>

#include "components/uiclass.h"
#include "components/uiprocsGradient.h"

class TUiGradient : public TUiObject {
 public:
  TUiGradient();
  ~TUiGradient() override;
  TUiGradient(const TUiGradient&) = delete;
  TUiGradient& operator=(const TUiGradient&) = delete;

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor value);
  uint8_t ColorCount() const { return colorCount_; }
  // 2..236; other counts are cut into that range.
  void SetColorCount(uint8_t value);
  TUiGradientStyle Style() const { return style_; }
  void SetStyle(TUiGradientStyle value);
  bool PaletteRealize() const { return paletteRealize_; }
  void SetPaletteRealize(bool value);

  const TUiColorTable& Colors() const { return colors_; }
  // Null while PaletteRealize is off.
  platform::HPALETTE Palette() const { return palette_; }

  // Rebuilds table and palette, then notifies.
  void Change() override;
  // Copies the settings with one notification.
  void Assign(const TUiGradient& source);

 private:
  void Rebuild();

  uint8_t colorCount_ = 16;
  TColor color_ = clBlue;
  TUiColorTable colors_;
  TColor endColor_ = clBlack;
  bool paletteRealize_ = false;
  platform::HPALETTE palette_ = nullptr;
  TUiGradientStyle style_ = gstVertical;
};
