/*
 * Keeps a gradient's colour table, and a palette when asked for, in step with its settings. A
 * setter that sees a new value stores it and calls Change, which rebuilds both before
 * TUiObject::Change tells listeners, so a listener reads finished colours.
 */
#include "components/uigraphGradient.h"

#include <algorithm>

using namespace platform;

TUiGradient::TUiGradient() { Rebuild(); }

TUiGradient::~TUiGradient() {
  if (palette_) DeleteObject(palette_);
}

void TUiGradient::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  Rebuild();
  Change();
}

void TUiGradient::SetEndColor(TColor value) {
  if (endColor_ == value) return;
  endColor_ = value;
  Change();
}

void TUiGradient::SetColorCount(uint8_t value) {
  // One step would divide by zero while interpolating, none would paint nothing.
  value = std::clamp<uint8_t>(value, 2, 236);
  // Compared after clamping: 255 on a count of 236 is no change and stays silent.
  if (colorCount_ == value) return;
  colorCount_ = value;
  Change();
}

void TUiGradient::SetStyle(TUiGradientStyle value) {
  if (style_ == value) return;
  style_ = value;
  Change();
}

void TUiGradient::SetPaletteRealize(bool value) {
  if (paletteRealize_ == value) return;
  paletteRealize_ = value;
  Change();
}

void TUiGradient::Rebuild() {
  if (palette_ && DeleteObject(palette_)) palette_ = nullptr;
  colors_.clear();
  // The palette is made from the finished table, so the table comes first.
  BuildColorTable(color_, endColor_, colorCount_, &colors_);
  if (paletteRealize_) palette_ = CreateTablePalette(&colors_);
}

void TUiGradient::Change() {
  Rebuild();
  TUiObject::Change();
}

void TUiGradient::Assign(const TUiGradient& s) {
  if (&s == this) return;
  BeginUpdate();
  SetColorCount(s.colorCount_);
  SetColor(s.color_);
  SetStyle(s.style_);
  SetEndColor(s.endColor_);
  SetPaletteRealize(s.paletteRealize_);
  EndUpdate(true);
}
