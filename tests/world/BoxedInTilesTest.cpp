#include "world/BoxedInTiles.h"

#include <gtest/gtest.h>

// The stamps wrap after 65,535 walks: a tile kept by the first walk must not come
// back when the count starts again.
TEST(BoxedInTilesTest, AWalkNeverSeesTheTilesOfAnEarlierOne) {
  static TBoxedInTiles tiles;
  tiles.BeginWalk();
  tiles.Add(7, 0x81);
  ASSERT_TRUE(tiles.Has(7));
  EXPECT_EQ(tiles.EscapeMask(7), 0x81);
  for (int32_t walk = 1; walk < 70000; ++walk) {
    tiles.BeginWalk();
    ASSERT_FALSE(tiles.Has(7)) << "walk " << walk;
  }
}
