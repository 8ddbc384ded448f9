#pragma once
// Text labels. The game's code sets their text and visibility; numbers are shown
// as decimal text.
#include <cstdint>
#include <string>
#include <string_view>

#include "components/Controls.h"

class TUiBaseLabel : public TControl {
 public:
  using TControl::TControl;
  const std::string& Caption() const { return caption_; }
  // A changed text asks for a repaint; the same text again does nothing.
  void SetCaption(std::string_view text);
  void SetCaption(int32_t number);

 private:
  std::string caption_;
};

class TUiSimpleLabel : public TUiBaseLabel {
 public:
  using TUiBaseLabel::TUiBaseLabel;
};

class TUiLabel : public TUiBaseLabel {
 public:
  using TUiBaseLabel::TUiBaseLabel;
};
