/*
 * Checks the step widths in the walking tables and the helpers that pack colours for a 16-bit
 * screen. InitPersonAnimations must run before the tables are read, and the pack shifts stay in
 * force until they are set again. Steps are stored as positive amounts, so opposite directions
 * have the same sums.
 */
#include "world/FigureStepTables.h"

#include <gtest/gtest.h>

#include "world/ColourHelpers.h"
#include "world/WorldData.h"

namespace {

struct TSums {
  int32_t across, down;
};

// Adds up one walk cycle. Directions count from 1 but the table from 0, hence the minus one.
TSums Sum(int32_t type, int32_t direction, int32_t frames) {
  TSums s{0, 0};
  for (int32_t f = 0; f < frames; ++f) {
    s.across += FigureTypes[type].Frames[direction - 1][f].StepX;
    s.down += FigureTypes[type].Frames[direction - 1][f].StepY;
  }
  return s;
}

}  // namespace

TEST(FigureStepTables, PersonsWalkHalfATileFastOnesAWholeTile) {
  InitPersonAnimations();
  for (int32_t t = 0; t <= ftHandelsboot; ++t) {
    SCOPED_TRACE(t);
    // A tile is 28 by 20. With k = 1 a cycle covers 14 and 10, half a tile, and with k = 2 the
    // whole.
    const int32_t k = UsesFastSteps(t) ? 2 : 1;
    // Straight directions move along one axis, diagonals along both.
    const TSums expected[8] = {{0, 10 * k}, {14 * k, 10 * k}, {14 * k, 0}, {14 * k, 10 * k},
                               {0, 10 * k}, {14 * k, 10 * k}, {14 * k, 0}, {14 * k, 10 * k}};
    for (int32_t d = 1; d <= 8; ++d) {
      const TSums s = Sum(t, d, PersonWalkFrames);
      EXPECT_EQ(s.across, expected[d - 1].across) << "direction " << d;
      EXPECT_EQ(s.down, expected[d - 1].down) << "direction " << d;
    }
  }
  for (int32_t t : {ftPelzjaeger, ftKundschafter, ftEroberer, ftHaendler, ftReiter, ftSchmuggler})
    EXPECT_TRUE(UsesFastSteps(t)) << t;
  for (int32_t t : {ftBauer, ftWachmann, ftSaboteur, ftFischerboot, ftBaer}) EXPECT_FALSE(UsesFastSteps(t)) << t;
}

// A frame without a step along an axis its direction uses would leave the walker
// stuck inside its tile.
TEST(FigureStepTables, EveryWalkingFrameMovesAlongItsDirection) {
  InitPersonAnimations();
  struct TCase {
    int32_t type, frames;
  };
  // Cycle lengths differ by type, so the frame count goes along with each type: 10 for ftBaer, 5
  // for ftFrosch.
  for (TCase c : {TCase{ftBauer, 6}, TCase{ftReiter, 6}, TCase{ftFischerboot, 6}, TCase{ftBaer, 10}, TCase{ftWolf, 9},
                  TCase{ftFrosch, 5}}) {
    for (int32_t d = 1; d <= 8; ++d) {
      // Directions 1 and 5 are purely vertical, 3 and 7 purely horizontal. The unused axis must
      // have a step of exactly 0.
      const bool across = d != 1 && d != 5;
      const bool down = d != 3 && d != 7;
      for (int32_t f = 0; f < c.frames; ++f) {
        const auto& frame = FigureTypes[c.type].Frames[d - 1][f];
        EXPECT_EQ(frame.StepX > 0, across) << c.type << " d" << d << " f" << f;
        EXPECT_EQ(frame.StepY > 0, down) << c.type << " d" << d << " f" << f;
      }
    }
  }
}

TEST(ColourHelpers, CountBitsMeasuresMasks) {
  struct TCase {
    uint32_t v;
    int32_t bits;
  };
  for (TCase c : {TCase{0, 0}, TCase{0xF800, 5}, TCase{0x07E0, 6}, TCase{0x7C00, 5}, TCase{0xFFFFFFFF, 32}})
    EXPECT_EQ(CountBits(c.v), c.bits) << std::hex << c.v;
}

TEST(ColourHelpers, PackRGB16UsesTheShiftsOfTheScreenFormat) {
  SetPackShifts(0xF800, 0x07E0);
  EXPECT_EQ(PackRGB16(31, 63, 31), 0xFFFF);
  EXPECT_EQ(PackRGB16(31, 0, 0), 0xF800);
  EXPECT_EQ(PackRGB16(0, 1, 0), 0x0020);
  // With five green bits red moves down by one: 31 << 10 is 0x7C00, where the format before gave
  // 31 << 11 = 0xF800.
  SetPackShifts(0x7C00, 0x03E0);
  EXPECT_EQ(PackRGB16(31, 31, 31), 0x7FFF);
  EXPECT_EQ(PackRGB16(31, 0, 0), 0x7C00);
  // Restores the 5-6-5 shifts, since they would otherwise stay changed after this test.
  SetPackShifts(0xF800, 0x07E0);
}
