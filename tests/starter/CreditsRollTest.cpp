// The credits roll's steps: growing, moving, cut to the screen and the picture.
#include <gtest/gtest.h>

#include "starter/CreditsRoll.h"

using namespace starter;

TEST(CreditsRoll, StepsGrowThenMoveAndAreCutToScreenAndPicture) {
  const struct {
    int32_t step, screenW, screenH, pictureW, pictureH;
    bool shows;
    int32_t top, width, height, destY;
  } cases[] = {
      {0, 800, 600, 640, 3000, true, 0, 577, 1, 599},        // one line at the bottom; cut at x 800
      {599, 800, 600, 640, 3000, true, 0, 577, 600, 0},      // full height
      {1000, 800, 600, 640, 3000, true, 401, 577, 600, 0},   // moving down the picture
      {2998, 800, 600, 640, 3000, true, 2399, 577, 600, 0},  // the last step
      {2999, 800, 600, 640, 3000, false, 0, 0, 0, 0},        // no more steps
      {1500, 800, 600, 640, 1400, true, 901, 577, 499, 0},   // a short picture: its end
      {2000, 800, 600, 640, 1400, false, 0, 0, 0, 0},        // ... and then nothing
      {10, 800, 600, 300, 3000, true, 0, 300, 11, 589},      // a narrow picture
      {10, 1024, 768, 640, 3000, true, 0, 640, 11, 757},     // a wide screen shows it all
      {700, 800, 400, 640, 3000, true, 301, 577, 400, 0},    // a low screen: the top rows stay above
      {-1, 800, 600, 640, 3000, false, 0, 0, 0, 0},         {5, 800, 600, 0, 0, false, 0, 0, 0, 0},  // no picture
  };
  for (const auto& c : cases) {
    TCreditsStep s;
    ASSERT_EQ(CreditsStepAt(c.step, c.screenW, c.screenH, c.pictureW, c.pictureH, s), c.shows) << c.step;
    if (!c.shows) continue;
    EXPECT_EQ(s.SourceTop, c.top) << c.step;
    EXPECT_EQ(s.Width, c.width) << c.step;
    EXPECT_EQ(s.Height, c.height) << c.step;
    EXPECT_EQ(s.DestX, CreditsLeft);
    EXPECT_EQ(s.DestY, c.destY) << c.step;
    // Never outside the screen or the picture.
    EXPECT_LE(s.DestX + s.Width, c.screenW);
    EXPECT_LE(s.DestY + s.Height, c.screenH);
    EXPECT_LE(s.SourceTop + s.Height, c.pictureH);
  }
}

TEST(CreditsRoll, TimeTurnsIntoStepsOfTenMilliseconds) {
  TCreditsRoll roll;
  EXPECT_FALSE(roll.Advance(100, 800, 600, 640, 3000));  // not running
  roll.Start();
  EXPECT_TRUE(roll.Advance(25, 800, 600, 640, 3000));
  EXPECT_EQ(roll.Step, 2);
  EXPECT_TRUE(roll.Advance(25, 800, 600, 640, 3000));
  EXPECT_EQ(roll.Step, 5);  // the 5 ms left over count
  EXPECT_FALSE(roll.Advance(CreditsSteps * CreditsStepMs, 800, 600, 640, 3000));
}
