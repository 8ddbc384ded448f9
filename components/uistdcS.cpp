#include "components/uistdcS.h"

void TUiBaseLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = std::string(text);
  Invalidate();
}

void TUiBaseLabel::SetCaption(int32_t number) { SetCaption(std::to_string(number)); }
