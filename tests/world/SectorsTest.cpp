#include "world/Sectors.h"

#include <gtest/gtest.h>

#include <set>

#include "world/WorldData.h"

namespace {

struct TRenumberCase {
  const char* What;
  int32_t LastPlayerIndex;
  std::array<int32_t, 4> Homes;
  // Sector value of a tile before -> after; a tile per entry.
  std::vector<std::pair<int32_t, int32_t>> Tiles;
};

class RenumberSectorsTest : public testing::TestWithParam<TRenumberCase> {};

constexpr int32_t Background = 150;

TEST_P(RenumberSectorsTest, RenumbersInOnePass) {
  const auto& c = GetParam();
  for (auto& cell : SectorLayer.Cells) cell = Background;
  for (size_t i = 0; i < c.Tiles.size(); ++i)
    SetMapSector(static_cast<int32_t>(i), 7, static_cast<uint8_t>(c.Tiles[i].first));
  for (int32_t p = 0; p < 4; ++p) GameState.HomeSector[p] = c.Homes[p];
  GameState.LastPlayerIndex = c.LastPlayerIndex;

  RenumberSectors();

  for (size_t i = 0; i < c.Tiles.size(); ++i) {
    const int32_t after = GetMapSector(static_cast<int32_t>(i), 7);
    if (c.Tiles[i].second >= 0) {
      EXPECT_EQ(after, c.Tiles[i].second) << c.What << ": tile of sector " << c.Tiles[i].first;
    } else {
      // -1: a neutral sector that had to move; it must not land on a player or another sector.
      EXPECT_GT(after, c.LastPlayerIndex) << c.What;
      for (const auto& [before, expected] : c.Tiles) {
        if (expected >= 0) {
          EXPECT_NE(after, expected) << c.What;
        }
      }
      EXPECT_NE(after, Background);
    }
  }
  EXPECT_EQ(GetMapSector(100, 100), Background) << c.What;
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(GameState.HomeSector[p], p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenumberSectorsTest,
    testing::Values(
        TRenumberCase{"a home number of 0 reads as 255", 1, {7, 0, 0, 0}, {{7, 0}, {255, 1}}},
        TRenumberCase{"a later old number equal to an earlier new one", 2, {2, 5, 1, 0}, {{2, 0}, {5, 1}, {1, 2}}},
        TRenumberCase{"swapped numbers", 1, {1, 0, 0, 0}, {{1, 0}, {255, 1}, {0, -1}}},
        TRenumberCase{"a neutral sector 1 is not absorbed", 1, {7, 9, 0, 0}, {{7, 0}, {9, 1}, {1, -1}}},
        TRenumberCase{"neutral sectors above the players keep their numbers",
                      1,
                      {7, 9, 0, 0},
                      {{7, 0}, {9, 1}, {2, 2}, {3, 3}, {140, 140}}},
        TRenumberCase{"a seat not taking part keeps its tiles",
                      0,
                      {130, 131, 132, 133},
                      {{130, 0}, {131, 131}, {132, 132}, {133, 133}}},
        TRenumberCase{"four players", 3, {128, 129, 130, 131}, {{128, 0}, {129, 1}, {130, 2}, {131, 3}, {132, 132}}},
        TRenumberCase{"numbers already in place", 3, {4, 1, 2, 3}, {{4, 0}, {1, 1}, {2, 2}, {3, 3}}},
        TRenumberCase{
            "a player index above 3 is read as 3", 9, {10, 11, 12, 13}, {{10, 0}, {11, 1}, {12, 2}, {13, 3}}}),
    [](const testing::TestParamInfo<TRenumberCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RenumberSectorsTableTest, MovedSectorsTakeUnusedNumbersBelow128) {
  bool present[256] = {};
  for (int32_t v : {0, 1, 2, 3, 4, 5, 7}) present[v] = true;
  const int32_t homes[4] = {7, 0, 0, 0};
  uint8_t table[256];
  BuildSectorRenumbering(homes, 3, present, table);
  EXPECT_EQ(table[7], 0);
  EXPECT_EQ(table[255], 1);  // players 1..3 all name 255: the first takes it
  std::set<int32_t> targets;
  for (int32_t v : {0, 1, 2, 3, 4, 5, 7}) targets.insert(table[v]);
  EXPECT_EQ(targets.size(), 7u) << "every present sector keeps a number of its own";
  EXPECT_EQ(table[0], 6);
  EXPECT_EQ(table[1], 8);
  EXPECT_EQ(table[4], 4);
}

TEST(AllowHeadquartersAnywhereTest, OnlyTheHaupthausLosesTheSectorTest) {
  for (auto& t : BuildingTypes) t.SectorTestByte = 2;
  AllowHeadquartersAnywhere();
  EXPECT_EQ(BuildingTypes[btHaupthaus].SectorTestByte, 255);
  EXPECT_EQ(BuildingTypes[btMarkt].SectorTestByte, 2);
}

}  // namespace
