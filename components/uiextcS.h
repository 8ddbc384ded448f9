#pragma once
// The filled label: a label whose caption is painted with a fill (gradient,
// pattern or picture) instead of the plain font colour. With nothing to fill, or
// disabled, it paints as a plain label.
#include "components/uigraphFill.h"
#include "components/uistdcS.h"

class TUiCustomLabelFill : public TUiCustomLabel {
 public:
  explicit TUiCustomLabelFill(TComponent* owner = nullptr);
  ~TUiCustomLabelFill() override;
  TColor BrushBackColor() const { return brushBackColor_; }
  void SetBrushBackColor(TColor value);
  TUiFillObject FillObject;
  void SetFillObject(const TUiFillObject& value) { FillObject.Assign(value); }
  // The fill of the text rectangle, made on the paint after a change and kept.
  const TBitmap& FillBitmap() const { return *fillBitmap_; }

  void Changed() override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 protected:
  void Paint() override;
  void EnabledChanged() override;

 private:
  void DropFill() { fillBitmap_ = std::make_unique<TBitmap>(); }
  std::unique_ptr<TBitmap> fillBitmap_ = std::make_unique<TBitmap>();
  TColor brushBackColor_ = clBtnFace;
};

class TUiLabelFill : public TUiCustomLabelFill {
 public:
  using TUiCustomLabelFill::TUiCustomLabelFill;
};
