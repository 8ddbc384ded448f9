/*
 * Checks how sector numbers change on the map, first when the players' home sectors are renumbered
 * to the player indices, then when a player annexes a sector. Renumbering runs on the global
 * SectorLayer and GameState from a table of cases, and its lookup table is also examined alone.
 * For annexation a fixture replaces the advisor, sound and minimap outcalls with recorders, and
 * the news is compared with a prediction drawn from a copy of the random stream. That comparison
 * holds only while both sides draw in the same order.
 */
#include "world/Sectors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/AdvisorOutcalls.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"

#include "world/WorldData.h"

namespace {

// One run of the renumbering. Tile i is placed at x = i, y = 7; an expected value of -1 leaves the
// new number open within the limits the test checks.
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
  // With the whole map on 150 first, that neutral sector is present too, so its number counts as
  // taken.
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
      // A displaced neutral sector may get any spare number, but sharing one with an expected
      // sector would merge the two for good.
      for (const auto& [before, expected] : c.Tiles) {
        if (expected >= 0) {
          EXPECT_NE(after, expected) << c.What;
        }
      }
      EXPECT_NE(after, Background);
    }
  }
  EXPECT_EQ(GetMapSector(100, 100), Background) << c.What;
  // The homes end as the player index even for seats beyond LastPlayerIndex, whose tiles keep
  // their old number.
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(GameState.HomeSector[p], p);
}

// In the second case 5 becomes 1 and 1 becomes 2. Done on the map one player after the other, the
// former 5 would end as 2 as well; translating a tile once, by its old number, keeps them apart.
// Test names use the index because What holds blanks, which a test name may not contain.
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
  // Sector 7 goes to player 0 and 255 to player 1, so the sectors numbered 0 and 1 must give way.
  // The lowest gap is 6; 7 still counts as used because it was present before, so sector 1 gets 8.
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

// What the annexation said and played: "KA3", "K1", ..., "fx57", "map".
std::vector<std::string> AnnexNews;

class AnnexSectorTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    AnnexNews.clear();
    // The lambdas capture nothing and write to AnnexNews instead. Odds other than 1 add a "?",
    // which no expected entry carries, so such a call fails the comparison.
    AdvisorOutcalls.SayAdvisorK = [](int32_t n, int32_t odds) {
      AnnexNews.push_back("K" + std::to_string(n) + (odds == 1 ? "" : "?"));
    };
    AdvisorOutcalls.SayAdvisorKA = [](int32_t n, int32_t odds) {
      AnnexNews.push_back("KA" + std::to_string(n) + (odds == 1 ? "" : "?"));
    };
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { AnnexNews.push_back("fx" + std::to_string(id)); };
    ViewOutcalls.UpdateMiniMapArea = [](int32_t x, int32_t y, int32_t dx, int32_t dy) {
      AnnexNews.push_back(x == 0 && y == 0 && dx == 223 && dy == 223 ? "map" : "part");
    };
    GameState.HomeSector[0] = 0;
    GameState.HomeSector[2] = 2;
    GameState.LocalSectors = 1;
    GameState.SectorsLeft = 13;
    // Sector 7 has 4 x 3 tiles plus a detached one, 13 in all, so a change that stopped at the
    // connected area would be noticed. Sector 8 with its 4 tiles must stay as it is.
    fixture::SetSector(10, 10, 4, 3, 7);
    fixture::SetSector(100, 5, 1, 1, 7);
    fixture::SetSector(20, 20, 2, 2, 8);
  }
  static int32_t TilesOf(uint8_t sector) {
    int32_t n = 0;
    for (int32_t i = 0; i < MapCells; ++i) n += SectorLayer.Cells[i] == sector;
    return n;
  }
};

// The local player's news from the draws as the rule makes them.
std::vector<std::string> ExpectedNews(TRandomStream draws) {
  std::vector<std::string> news;
  // The number of draws depends on the outcome: KA3 takes one, KA4 two and a K remark three. The
  // fanfare therefore starts at a different place in the stream, and reordering the tests would
  // shift it.
  if (draws.Next(8) == 1) {
    news.push_back("KA3");
  } else if (draws.Next(8) != 1) {
    news.push_back("K" + std::to_string(draws.Next(3)));
  } else {
    news.push_back("KA4");
  }
  // A draw of 1 stops the climb: 0, 2, 1 gives 58. At 60 the loop ends without another draw.
  int32_t effect = 56;
  while (effect < 60 && draws.Next(4) != 1) ++effect;
  news.push_back("fx" + std::to_string(effect));
  news.push_back("map");
  return news;
}

TEST_F(AnnexSectorTest, TheSectorBecomesThePlayersAndTheLocalViewSeesIt) {
  for (int32_t i = 0; i < MapCells; ++i) GameState.VisibilityLayer[i] = 9;
  GameState.LocalPlayer = 1;
  AnnexSector(7, 2);  // a computer player annexes: the view still sees the sector
  EXPECT_EQ(TilesOf(7), 0);
  EXPECT_EQ(TilesOf(2), 13);
  EXPECT_EQ(TilesOf(8), 4);
  EXPECT_EQ(GetMapVisibility(13, 12), 1);
  EXPECT_EQ(GetMapVisibility(100, 5), 1);
  EXPECT_EQ(GetMapVisibility(20, 20), 9);
  EXPECT_EQ(GameState.LocalSectors, 1);  // not the local player's: no count, no news
  EXPECT_EQ(GameState.SectorsLeft, 13);
  EXPECT_EQ(AnnexNews, (std::vector<std::string>{"map"}));
}

TEST_F(AnnexSectorTest, TheLocalPlayerHearsOfItOnceFromThePresentationStream) {
  std::set<std::string> heard;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // Annexing merges sector 7 into 0, so the world, the counters and the recorded news have to be
    // rebuilt for the next seed.
    SetUp();
    PresentationRandom.Seed(seed);
    // Copied after seeding and before the call, so the prediction starts from the same state.
    const TRandomStream before = PresentationRandom;
    const uint64_t world = WorldRandom.State();
    AnnexSector(7, 0);
    EXPECT_EQ(TilesOf(0), MapCells - 4);
    EXPECT_EQ(GameState.LocalSectors, 2);
    EXPECT_EQ(GameState.SectorsLeft, 12);
    EXPECT_EQ(AnnexNews, ExpectedNews(before));
    EXPECT_EQ(WorldRandom.State(), world);
    heard.insert(AnnexNews.begin(), AnnexNews.end());
  }
  // The seeds reach every remark and every fanfare.
  for (const char* news : {"KA3", "KA4", "K0", "K1", "K2", "fx56", "fx57", "fx58", "fx59", "fx60"})
    EXPECT_TRUE(heard.count(news)) << news;
}

TEST_F(AnnexSectorTest, TheSectorsLeftNeverFallBelowZeroAndABadPlayerChangesNothing) {
  GameState.SectorsLeft = 0;
  AnnexSector(7, 0);
  EXPECT_EQ(GameState.SectorsLeft, 0);
  EXPECT_EQ(GameState.LocalSectors, 2);
  AnnexNews.clear();
  // Players -1 and 4 lie just outside 0..3; the empty news shows that not even the map is redrawn
  // for them.
  for (int32_t player : {-1, 4}) AnnexSector(8, player);
  EXPECT_EQ(TilesOf(8), 4);
  EXPECT_TRUE(AnnexNews.empty());
  AnnexSector(99, 0);  // no such sector: no news, only the redraw
  EXPECT_EQ(AnnexNews, (std::vector<std::string>{"map"}));
}

}  // namespace
