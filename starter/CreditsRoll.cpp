/*
 * Turns elapsed time into steps of the credits roll and works out which rows of the picture a step
 * puts where on the screen. Advance moves the step on and uses CreditsStepAt only to learn whether
 * anything is left to show.
 */
#include "starter/CreditsRoll.h"

#include <algorithm>

namespace starter {

bool CreditsStepAt(int32_t step, int32_t screenWidth, int32_t screenHeight, int32_t pictureWidth, int32_t pictureHeight,
                   TCreditsStep& out) {
  if (step < 0 || step >= CreditsSteps) return false;
  const int32_t grown = std::min(step + 1, CreditsHeight);
  // Zero while the strip grows; step 700 shows rows 101 to 700.
  out.SourceTop = step + 1 - grown;
  out.DestX = CreditsLeft;
  out.DestY = screenHeight - grown;
  out.Width = std::min({CreditsWidth, pictureWidth, screenWidth - CreditsLeft});
  out.Height = std::min(grown, pictureHeight - out.SourceTop);
  // On a screen 480 high the full strip starts at -120: the source moves down 120 rows and 480
  // remain.
  if (out.DestY < 0) {  // a screen lower than the strip: its top rows stay above it
    out.SourceTop -= out.DestY;
    out.Height += out.DestY;
    out.DestY = 0;
  }
  return out.Width > 0 && out.Height > 0;
}

bool TCreditsRoll::Advance(int32_t elapsedMs, int32_t screenWidth, int32_t screenHeight, int32_t pictureWidth,
                           int32_t pictureHeight) {
  if (!Running) return false;
  PendingMs += std::max(elapsedMs, 0);
  // 25 ms make two steps, and the 5 ms left over count towards the next call.
  Step += PendingMs / CreditsStepMs;
  PendingMs %= CreditsStepMs;
  TCreditsStep s;
  return CreditsStepAt(Step, screenWidth, screenHeight, pictureWidth, pictureHeight, s);
}

}  // namespace starter
