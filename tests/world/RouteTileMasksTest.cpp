#include "world/RouteTileMasks.h"

#include <gtest/gtest.h>

// The table is shared by all walks and by the cells of one slot: a walk finds
// only what it stored itself, for the very cell, even once the walk count wraps.
TEST(RouteTileMasksTest, AWalkFindsOnlyWhatItStoredForTheCell) {
  static TRouteTileMasks tiles;
  tiles.BeginWalk();
  const TTileMasks stored = TTileMasks::Of(0x1EF, 0x003, 0x5F8);
  tiles.Store(7, stored);
  TTileMasks found;
  ASSERT_TRUE(tiles.Find(7, found));
  EXPECT_EQ(found.Bits, stored.Bits);
  EXPECT_EQ(found.Open(), 0x1EFu);
  EXPECT_EQ(found.Target(), 0x003u);
  EXPECT_EQ(found.EscapeStep(0), 8u);
  EXPECT_EQ(found.EscapeStep(1), 15u);
  EXPECT_EQ(found.EscapeStep(2), 5u);
  EXPECT_FALSE(tiles.Find(7 + 2048, found)) << "another cell of the same slot";
  for (int32_t walk = 1; walk < 70000; ++walk) {
    tiles.BeginWalk();
    ASSERT_FALSE(tiles.Find(7, found)) << "walk " << walk;
  }
}
