#include "fuzz/WorldState.h"

#include <gtest/gtest.h>

#include "world/GameFlags.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

namespace {

class WorldStateTest : public testing::Test {
 protected:
  void SetUp() override { ResetPanelLinks(); }
  void TearDown() override { ResetPanelLinks(); }
};

// The flags the panel's reset clears belong to the copy too: a world copied after
// its game was lost must come back lost, or every input would seem to change it.
TEST_F(WorldStateTest, AnEndedGameComesBackAsItWas) {
  GameResult = 2;
  Weather = 1;
  RememberedPanelPage = 3;
  const TWorldState world;
  world.Restore();
  EXPECT_EQ(GameResult, 2);
  EXPECT_EQ(Weather, 1);
  EXPECT_EQ(RememberedPanelPage, 3);
  EXPECT_EQ(world.FirstDifference(), "");
}

TEST_F(WorldStateTest, TheFirstDifferenceIsNamed) {
  const TWorldState world;
  const uint16_t type = Buildings[7].Type;
  Buildings[7].Type = static_cast<uint16_t>(type + 1);
  EXPECT_EQ(world.FirstDifference(),
            "Buildings byte " + std::to_string(7 * sizeof(Buildings[0]) + offsetof(TBauSpritesInfoIndex, Type)));
  EXPECT_FALSE(world.Unchanged());
  GameResult = 1;
  world.Restore();
  EXPECT_EQ(Buildings[7].Type, type);
  EXPECT_EQ(GameResult, 0);
  EXPECT_TRUE(world.Unchanged());
}

}  // namespace
