#pragma once
// Where the drawing subset put each text on the screen, for the screen tests: while
// the log runs, every text line drawn on the screen's picture, on a block of its
// pixels, or on a picture of the screen's size (which is shown where it lies) is
// kept with the rectangle of its ink.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

// Who draws: a control's index in the composition's report (>= 0), the composition
// outside any control (TextByComposition), or the program's own picture.
inline constexpr int32_t TextByProgram = -2, TextByComposition = -1;

struct TDrawnText {
  int32_t Source = TextByProgram;
  RECT Ink;          // screen co-ordinates, not clipped: a text cut off shows past its control
  std::string Text;  // Windows-1252, as drawn
};

void StartTextLog();
std::vector<TDrawnText> StopTextLog();
bool TextLogRunning();

// The composition paints into this block of pixels (null: none); a text drawn into
// it, or into a block inside it, lies at its offset from the block's start.
void SetTextLogTarget(const uint16_t* pixels, int width, int height, int pitchPixels);
void SetTextLogSource(int32_t source);

// Called by the text drawing: a line whose ink covers `ink` (co-ordinates of the
// bitmap at `bits`, `stride` bytes a row, `width` x `height` pixels).
void LogDrawnText(const uint8_t* bits, int stride, int width, int height, const RECT& ink, const char* text,
                  int length);

}  // namespace platform
