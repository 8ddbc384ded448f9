#pragma once
// The credits roll of the start menu: a strip of the credits picture, 640 wide,
// grows from the bottom of the screen one line a step until it is 600 lines high,
// then moves up through the picture one line a step, for at most 2,999 steps.
// Each step is cut to the screen and to the picture, so a short picture ends the
// roll early and the strip's right part beyond the screen is left out.
#include <cstdint>

namespace starter {

inline constexpr int32_t CreditsSteps = 2999;
inline constexpr int32_t CreditsLeft = 223;
inline constexpr int32_t CreditsWidth = 640;
inline constexpr int32_t CreditsHeight = 600;
inline constexpr int32_t CreditsStepMs = 10;

// What one step copies: the source rectangle's top and size, and where it lands.
struct TCreditsStep {
  int32_t SourceTop = 0;
  int32_t Width = 0, Height = 0;
  int32_t DestX = CreditsLeft, DestY = 0;
};

// Step 0..CreditsSteps-1 on a screen and from a picture of the given sizes. False
// when nothing is left to show: the roll is over.
bool CreditsStepAt(int32_t step, int32_t screenWidth, int32_t screenHeight, int32_t pictureWidth, int32_t pictureHeight,
                   TCreditsStep& out);

// The roll in progress: the step reached, and whether it runs.
struct TCreditsRoll {
  bool Running = false;
  int32_t Step = 0;
  int32_t PendingMs = 0;  // time not yet turned into steps
  void Start() { *this = TCreditsRoll{true, 0, 0}; }
  // Moves on by the time passed; false when the step reached shows nothing: the
  // roll is over (the caller ends it).
  bool Advance(int32_t elapsedMs, int32_t screenWidth, int32_t screenHeight, int32_t pictureWidth,
               int32_t pictureHeight);
};

}  // namespace starter
