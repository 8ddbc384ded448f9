// The snow and rain fields: their start values, how they move, wrap and follow
// the ground when the view scrolls, and that drawing stays inside the fields.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "graphics/FrameRandom.h"
#include "shell/WeatherFields.h"
#include "world/ViewState.h"

namespace {

class WeatherFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    ViewState.ScrollX = 1000;
    ViewState.ScrollY = 800;
    FrameRandom.Seed(3);
    InitSnowField();
    InitRainField();
  }
  template <typename Visit>
  static void Each(TWeatherField& field, Visit visit) {
    for (auto& column : field.Cells)
      for (TWeatherParticle& p : column) visit(p);
  }
};

TEST_F(WeatherFieldsTest, FieldsStartWithTheirSteps) {
  Each(SnowField, [](const TWeatherParticle& p) {
    EXPECT_TRUE(p.Fall >= 2 && p.Fall <= 3 && p.Drift >= 1 && p.Drift <= 2);
    EXPECT_TRUE(p.Frame <= 3 && p.Kind <= 2);
    EXPECT_GE(p.X, 0);
  });
  Each(RainField, [](const TWeatherParticle& p) {
    EXPECT_TRUE(p.Fall >= 12 && p.Fall <= 15 && p.Drift >= 6 && p.Drift <= 7);
    EXPECT_TRUE(p.Frame == 0 && p.Kind <= 2);
    EXPECT_GE(p.X, 12);
  });
  for (const TRainSplash& s : RainSplashes) EXPECT_EQ(s.X, -1);
}

TEST_F(WeatherFieldsTest, AFlakeLeavingOnTheRightComesBackOnTheLeftWithANewKind) {
  TWeatherParticle& p = SnowField.Cells[4][5];
  p.X = 793;
  p.Drift = 2;
  p.Y = 300;
  int32_t kinds = 0;
  for (int32_t i = 0; i < 30; ++i) {
    p.X = 793;
    const uint16_t before = p.Kind;
    MoveSnow();
    EXPECT_GE(p.X, 795 - 616);
    EXPECT_LT(p.X, 794);
    kinds += p.Kind != before;
  }
  EXPECT_GT(kinds, 0);  // a new kind is drawn each time (sometimes the same)
  Each(SnowField, [](const TWeatherParticle& q) { EXPECT_TRUE(q.Y >= 0 && q.Y < 594) << q.Y; });
}

TEST_F(WeatherFieldsTest, ScrollingMovesEveryParticleAgainstTheView) {
  for (int32_t i = 0; i < 40; ++i) MoveRain();  // every drop inside the field
  TWeatherField before = RainField;
  ViewState.ScrollX += 28;
  ViewState.ScrollY += 20;
  MoveRain();
  int32_t followed = 0, total = 0;
  for (int32_t c = 0; c < WeatherFieldSide; ++c)
    for (int32_t r = 0; r < WeatherFieldSide; ++r) {
      const TWeatherParticle &a = before.Cells[c][r], &b = RainField.Cells[c][r];
      if (b.Kind != a.Kind) continue;  // wrapped: a new drop
      ++total;
      followed += b.X == a.X + a.Drift - 28 && b.Y == a.Y + a.Fall - 20;
    }
  EXPECT_GT(total, 500);
  EXPECT_GT(followed, total * 9 / 10);
}

TEST_F(WeatherFieldsTest, EveryRainMoveStartsASplashPerColumnThatFadesAfterFiveFrames) {
  MoveRain();
  for (const TRainSplash& s : RainSplashes) {
    EXPECT_NE(s.X, -1);
    EXPECT_EQ(s.Frame, 0);
  }
  for (int32_t i = 0; i < 5; ++i) DrawRain(31, 31);
  for (const TRainSplash& s : RainSplashes) EXPECT_EQ(s.X, -1);
}

TEST_F(WeatherFieldsTest, DrawingIsCutToTheFieldsWhateverTheComposerAsks) {
  // Sanitizer builds catch a read past the 32 columns, rows or splashes here.
  MoveRain();
  DrawRain(32, 32);
  DrawRain(1000, -5);
  DrawSnow(32, 1000);
  DrawSnow(-1, -1);
  EXPECT_EQ(RainSplashes[31].Frame, 1);
}

TEST_F(WeatherFieldsTest, AScrollJumpAcrossTheMapIsFoldedIntoTheField) {
  // After one move every particle is where a single wrap leaves it, on either axis,
  // however far the view jumped (the mini map's click, a jump to a building).
  struct TJump {
    bool snow;
    int32_t dx, dy;
  };
  const TJump jumps[] = {{true, 0, 4000},  {true, 0, -4000},  {true, 6000, 0},   {true, -6000, 0},
                         {true, -1961, -444}, {false, 0, 4000}, {false, 0, -4000}, {false, 6000, 0},
                         {false, -6000, 0}, {false, 1484, 800}};
  for (const TJump& jump : jumps) {
    SetUp();
    for (int32_t i = 0; i < 40; ++i) jump.snow ? MoveSnow() : MoveRain();  // settled at the start
    ViewState.ScrollX += jump.dx;
    ViewState.ScrollY += jump.dy;
    jump.snow ? MoveSnow() : MoveRain();
    const int32_t top = jump.snow ? 0 : 48 - 8 - 6, bottom = jump.snow ? 594 : 600;
    int32_t outside = 0;
    Each(jump.snow ? SnowField : RainField, [&](const TWeatherParticle& q) {
      outside += q.X < 200 - 16 - 5 || q.X >= 800 || q.Y < top || q.Y >= bottom;
    });
    EXPECT_EQ(outside, 0) << (jump.snow ? "snow" : "rain") << " after a jump of " << jump.dx << ", " << jump.dy;
  }
}

}  // namespace
