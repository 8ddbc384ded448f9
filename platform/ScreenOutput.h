#pragma once
// What shows the screen: the window registers itself here. Kept apart from Present.h
// so that DirectDraw does not depend on the window.
#include <cstdint>

namespace platform {

class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void Show(const uint16_t* pixels, int width, int height) = 0;
  virtual void SetMode(bool fullScreen, int width, int height) = 0;
};

// The output the screen goes to; null when there is none (nothing is shown).
void SetScreenOutput(ScreenOutput* output);

}  // namespace platform
