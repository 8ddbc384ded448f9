/*
 * Stores caption effects and reports their changes. Setters compare and notify one by one, while
 * the Assign methods write the fields directly and call Change once at the end.
 */
#include "components/uigraphCaption.h"

#include <algorithm>

void TUi3DCaption::SetDepth(int index, uint8_t value) {
  if (index >= 0 && index < 2) Set(depths_[index], value);
}

void TUi3DCaption::SetEffectColor(int index, TColor value) {
  if (index >= 0 && index < 2) Set(colors_[index], value);
}

void TUi3DCaption::CopyEffects(const TUi3DCaption& s) {
  disabledStyle_ = s.disabledStyle_;
  std::copy(s.depths_, s.depths_ + 2, depths_);
  std::copy(s.colors_, s.colors_ + 2, colors_);
  style_ = s.style_;
  tracing_ = s.tracing_;
}

void TUi3DCaption::Assign(const TUi3DCaption& source) {
  if (&source == this) return;
  CopyEffects(source);
  Change();
}

void TUiFxCaption::SetAngle(uint16_t value) {
  const uint16_t stored = uint16_t(value % 360);
  if (angle_ == value) return;
  angle_ = stored;
  Change();
}

void TUiFxCaption::SetPosition(int index, int32_t value) {
  if (index >= 0 && index < 2) Set(pos_[index], value);
}

void TUiFxCaption::SetPos(int32_t x, int32_t y) {
  BeginUpdate();
  SetPosX(x);
  SetPosY(y);
  // Passing false ends the update without a notification, which the two setters would otherwise
  // have sent.
  EndUpdate(false);
}

void TUiFxCaption::Assign(const TUi3DCaption& source) {
  if (&source == this) return;
  const auto* fx = dynamic_cast<const TUiFxCaption*>(&source);
  // A plain TUi3DCaption has no angle or position, so this object keeps its own.
  if (!fx) {
    TUi3DCaption::Assign(source);
    return;
  }
  CopyEffects(source);
  angle_ = fx->angle_;
  pos_[0] = fx->pos_[0];
  pos_[1] = fx->pos_[1];
  Change();
}
