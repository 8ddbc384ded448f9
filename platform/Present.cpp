/*
 * Keeps one process-wide record of the picture and passes it to the registered output. A new
 * source, overlay, mode or output sets the written flag, and PresentPendingFrame clears it, so
 * several changes between two presents cost one Show. The pixels are borrowed: each read sees the
 * caller's block as it is at that moment.
 */
#include "platform/Present.h"

#include <algorithm>
#include <functional>

#include "platform/ScreenOutput.h"

namespace platform {

namespace {

struct Screen {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  bool written = false;
  bool requested = false;
  bool fullScreen = false;
  int modeWidth = kScreenWidth, modeHeight = kScreenHeight;
  ScreenOutput* output = nullptr;
  ScreenOverlay overlay;
  std::vector<uint16_t> composed;
};

Screen& TheScreen() {
  static Screen s;
  return s;
}

// The picture with the overlay painted over a copy of it.
const uint16_t* Composed(Screen& s) {
  if (!s.overlay) return s.pixels;
  // The overlay paints on a copy, so the primary keeps its own pixels and ReadScreen returns them
  // without the overlay. The buffer is kept between calls and overwritten by the next composition.
  s.composed.assign(s.pixels, s.pixels + std::size_t(s.width) * std::size_t(s.height));
  s.overlay(s.composed.data(), s.width, s.height, s.width);
  return s.composed.data();
}

}  // namespace

void SetScreenSource(const uint16_t* pixels, int width, int height) {
  Screen& s = TheScreen();
  s.pixels = pixels;
  // Without pixels the size becomes 0 x 0, whatever the caller passed.
  s.width = pixels ? width : 0;
  s.height = pixels ? height : 0;
  s.written = pixels != nullptr;
}

const uint16_t* ScreenSourcePixels() { return TheScreen().pixels; }

void MarkScreenWritten(const uint16_t* pixels) {
  // A write to a block that is not the current source does not trigger a present.
  if (pixels && pixels == TheScreen().pixels) TheScreen().written = true;
}

bool ScreenWritten() { return TheScreen().written; }

void PresentPendingFrame() {
  Screen& s = TheScreen();
  if (!s.written || !s.pixels) return;
  // Cleared before Show, so a write marked while the overlay or the output runs is kept for the
  // next round.
  s.written = false;
  if (s.output) s.output->Show(Composed(s), s.width, s.height);
}

void SetScreenOverlay(ScreenOverlay overlay) {
  Screen& s = TheScreen();
  s.overlay = std::move(overlay);
  s.written = s.pixels != nullptr;
}

std::vector<uint16_t> ComposeScreen(int* width, int* height) {
  Screen& s = TheScreen();
  if (width) *width = s.width;
  if (height) *height = s.height;
  if (!s.pixels) return {};
  const uint16_t* p = Composed(s);
  return std::vector<uint16_t>(p, p + std::size_t(s.width) * std::size_t(s.height));
}

void RequestPresent() {
  Screen& s = TheScreen();
  s.requested = true;
  // The two flags are independent: the request is remembered even without a source, while a
  // present needs pixels to show.
  if (s.pixels) s.written = true;
}

bool TakePresentRequest() {
  Screen& s = TheScreen();
  const bool requested = s.requested;
  s.requested = false;
  return requested;
}

std::vector<uint16_t> ReadScreen(int* width, int* height) {
  const Screen& s = TheScreen();
  if (width) *width = s.width;
  if (height) *height = s.height;
  if (!s.pixels) return {};
  return std::vector<uint16_t>(s.pixels, s.pixels + std::size_t(s.width) * std::size_t(s.height));
}

void SetScreenMode(bool fullScreen, int width, int height) {
  Screen& s = TheScreen();
  s.fullScreen = fullScreen;
  s.modeWidth = width;
  s.modeHeight = height;
  // The window shows the picture anew in its new mode, even one that stands still.
  s.written = s.pixels != nullptr;
  if (s.output) s.output->SetMode(fullScreen, width, height);
}

bool ScreenIsFullScreen() { return TheScreen().fullScreen; }

void SetScreenOutput(ScreenOutput* output) {
  Screen& s = TheScreen();
  s.output = output;
  if (output) {
    // An output registered late first learns the mode set before it came; then the standing
    // picture is marked for it.
    output->SetMode(s.fullScreen, s.modeWidth, s.modeHeight);
    s.written = s.pixels != nullptr;
  }
}

}  // namespace platform
