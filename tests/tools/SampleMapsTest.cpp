#include "tools/SampleMaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "simulation/Production.h"
#include "tools/MapWriter.h"
#include "tools/SampleScenarioTexts.h"
#include "world/MapLayers.h"
#include "world/ScenarioMap.h"

namespace {

bool IsWaterGround(uint16_t g) { return g >= 1780 && g <= 1794; }

class SampleMapTest : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { map_ = GenerateSampleMap(GetParam()); }
  const TScenarioMap& M() const { return *map_; }
  std::unique_ptr<TScenarioMap> map_;
};

TEST_P(SampleMapTest, ReadsBackAndPassesTheChecks) {
  const auto bytes = EncodeScenarioMap(M());
  ASSERT_EQ(bytes.size(), ScenarioMapFileSize);
  auto back = NewScenarioMap();
  ASSERT_TRUE(DecodeScenarioMap(bytes, *back, nullptr));
  std::string first;
  EXPECT_EQ(IgnoreBadEntries(*back, &first), 0) << first;
  for (int32_t p = 0; p < MaxPlayers; ++p)
    for (int32_t q = p + 1; q < MaxPlayers; ++q) EXPECT_NE(back->HomeSectors[p], back->HomeSectors[q]) << p << q;
  EXPECT_EQ(EncodeScenarioMap(*GenerateSampleMap(GetParam())), bytes) << "generation is deterministic";
}

TEST_P(SampleMapTest, LandWaterAndGroundAgree) {
  int32_t water = 0;
  for (int32_t x = 0; x < MapSize; ++x) {
    for (int32_t y = 0; y < MapSize; ++y) {
      const int32_t i = CellIndex(x, y);
      const bool edge = std::min({x, y, MapSize - 1 - x, MapSize - 1 - y}) < 3;
      if (edge) {
        ASSERT_EQ(M().Terrain[i], 128) << x << ", " << y;
      }
      ASSERT_EQ(M().Terrain[i] == 128, IsWaterGround(M().Ground[i])) << x << ", " << y;
      ASSERT_EQ(M().Terrain[i], M().BaseTerrain[i]);
      water += M().Terrain[i] == 128;
      const uint16_t o = M().Objects[i];
      if (o >= 32768 + 17 && o <= 32768 + 39) {
        ASSERT_EQ(M().Terrain[i], 164);
      }
      if (o >= 32768 + 1 && o <= 32768 + 8) {
        ASSERT_EQ(M().Terrain[i], 156);
      }
      if (M().TripleBytes[i * 3] != 0) {
        ASSERT_GE(M().TripleBytes[i * 3], 2);
        ASSERT_LE(M().TripleBytes[i * 3], 7);
        ASSERT_GT(M().TripleBytes[i * 3 + 2], 0);
      }
    }
  }
  // Edges and lakes, but mostly land.
  EXPECT_GT(water, MapCells / 10);
  EXPECT_LT(water, MapCells / 2);
}

TEST_P(SampleMapTest, SectorsAndSeats) {
  std::set<int32_t> sectors(std::begin(M().Sectors), std::end(M().Sectors));
  EXPECT_EQ(sectors.size(), 17u);
  for (int32_t k = 0; k < 17; ++k) EXPECT_TRUE(sectors.count(128 + k)) << k;
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    EXPECT_EQ(M().HomeSectors[p], 128 + p);
    const auto& tile = M().StartTiles[p];
    EXPECT_EQ(M().Sectors[CellIndex(tile[0], tile[1])], 128 + p);
    EXPECT_EQ(M().GoalIds[p], SampleGoalOf(GetParam(), p));
    EXPECT_GT(M().PlayerValues[p][PlayerValueMoney], 0);
    EXPECT_GT(M().PlayerValues[p][PlayerValueInhabitants], 0);
    EXPECT_GT(M().Stocks[p][gKorn], 0);
  }
}

TEST_P(SampleMapTest, EverySeatHasEachDepositWithinReach) {
  const int32_t seats = SampleSeatCount(GetParam());
  for (int32_t p = 0; p < seats; ++p) {
    std::set<int32_t> kinds;
    const auto& tile = M().StartTiles[p];
    for (int32_t x = tile[0] - 24; x <= tile[0] + 24; ++x)
      for (int32_t y = tile[1] - 24; y <= tile[1] + 24; ++y)
        if (InsideMap(x, y)) kinds.insert(M().TripleBytes[CellIndex(x, y) * 3]);
    for (int32_t k = 2; k <= 7; ++k) EXPECT_TRUE(kinds.count(k)) << "seat " << p << " kind " << k;
  }
}

// A start mine produces only when its ore lies within 14 tiles either way.
TEST_P(SampleMapTest, StartMinesStandWithinReachOfTheirDeposit) {
  for (const auto& b : M().StartBuildings) {
    const int32_t kind = b.Owner == NoOwner ? 0 : DepositWorked(b.Type);
    if (kind == 0) continue;
    bool near = false;
    for (int32_t x = b.X - 14; x <= b.X + 14; ++x)
      for (int32_t y = b.Y - 14; y <= b.Y + 14; ++y)
        near = near || (InsideMap(x, y) && M().TripleBytes[CellIndex(x, y) * 3] == kind);
    EXPECT_TRUE(near) << "type " << b.Type << " at " << b.X << ", " << b.Y;
  }
}

// What the building rule would ask of the start buildings if they were paid for.
TEST_P(SampleMapTest, StartBuildingsAndFiguresStandWhereTheRulesAllow) {
  const int32_t seats = SampleSeatCount(GetParam());
  std::vector<int32_t> owner(MapCells, -1);
  int32_t buildings = 0;
  std::vector<int32_t> haupthaus(MaxPlayers, 0);
  for (const auto& b : M().StartBuildings) {
    if (b.Owner == NoOwner) continue;
    ++buildings;
    if (b.Type == btHaupthaus && b.Owner < MaxPlayers) ++haupthaus[b.Owner];
    ASSERT_LT(b.Owner, seats);
    const int32_t home = M().HomeSectors[b.Owner];
    for (int32_t c = 0; c < 8; ++c) {
      for (int32_t r = 0; r < 10; ++r) {
        const int32_t x = b.X + c, y = b.Y + r - 5;
        // The cell of the 8 x 10 square, or the one five columns and rows before it.
        const bool sectorOk =
            (InsideMap(b.X + c, b.Y + r) && M().Sectors[CellIndex(b.X + c, b.Y + r)] == home) ||
            (InsideMap(b.X + c - 5, b.Y + r - 5) && M().Sectors[CellIndex(b.X + c - 5, b.Y + r - 5)] == home);
        // A church may stand in any sector, as the placement rules let it.
        EXPECT_TRUE(sectorOk || b.Type == btKirche) << "type " << b.Type << " at " << c << ", " << r;
        if (M().FootprintMasks[b.Type][c][r] != 255) continue;
        ASSERT_TRUE(InsideMap(x, y));
        const int32_t i = CellIndex(x, y);
        EXPECT_EQ(M().BaseTerrain[i], 255);
        EXPECT_EQ(M().Objects[i], 0);
        EXPECT_EQ(M().FigureLayer[i], 0);
        EXPECT_EQ(owner[i], -1) << "two buildings on one tile";
        owner[i] = b.Owner;
      }
    }
  }
  // Three buildings a seat, and what a goal's start adds; a hemmed-in seat has its
  // Haupthaus and at most one building more.
  const uint32_t hemmed = SampleHemmedSeats(GetParam());
  std::vector<int32_t> counts(MaxPlayers, 0), people(MaxPlayers, 0);
  for (const auto& b : M().StartBuildings)
    if (b.Owner < MaxPlayers) ++counts[b.Owner];
  for (int32_t p = 0; p < seats; ++p) {
    EXPECT_EQ(haupthaus[size_t(p)], 1) << p;
    if ((hemmed >> p) & 1)
      EXPECT_LE(counts[size_t(p)], 2) << p;
    else
      EXPECT_GE(counts[size_t(p)], 3) << p;
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& r = M().Figures[f];
    if (r.Owner == NoOwner) continue;
    ++people[r.Owner];
    const int32_t i = CellIndex(r.X, r.Y);
    EXPECT_EQ(M().FigureLayer[i], f);
    EXPECT_EQ(M().BaseTerrain[i], 255);
    EXPECT_FALSE(IsWaterGround(M().Ground[i]));
    EXPECT_EQ(M().Sectors[i], M().HomeSectors[r.Owner]);
    EXPECT_LE(r.Type, LastPersonType);
  }
  // Five people a seat; the first seat may have more, a hemmed-in seat two guards at most.
  for (int32_t p = 0; p < seats; ++p) {
    if ((hemmed >> p) & 1)
      EXPECT_LE(people[size_t(p)], 2) << p;
    else if (p == 0)
      EXPECT_GE(people[size_t(p)], 5);
    else
      EXPECT_EQ(people[size_t(p)], 5) << p;
  }
}

// A computer that keeps room to build rebuilds whatever it loses: a hemmed-in seat
// finds no site for a building of any size, by the sector rule and the free ground.
TEST_P(SampleMapTest, HemmedInSeatsHaveNoSiteLeft) {
  std::vector<bool> taken(MapCells, false);
  for (const auto& b : M().StartBuildings) {
    if (b.Owner == NoOwner) continue;
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r)
        if (M().FootprintMasks[b.Type][c][r] == 255 && InsideMap(b.X + c, b.Y + r - 5))
          taken[size_t(CellIndex(b.X + c, b.Y + r - 5))] = true;
  }
  const auto inSector = [&](int32_t x, int32_t y, int32_t home) {
    return InsideMap(x, y) && M().Sectors[CellIndex(x, y)] == home;
  };
  const auto site = [&](int32_t type, int32_t x, int32_t y, int32_t home) {
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r) {
        if (!inSector(x + c, y + r, home) && !inSector(x + c - 5, y + r - 5, home)) return false;
        if (M().FootprintMasks[type][c][r] != 255) continue;
        const int32_t cx = x + c, cy = y + r - 5;
        if (!InsideMap(cx, cy) || M().BaseTerrain[CellIndex(cx, cy)] != 255 || taken[size_t(CellIndex(cx, cy))])
          return false;
      }
    return true;
  };
  const uint32_t hemmed = SampleHemmedSeats(GetParam());
  for (int32_t p = 1; p < SampleSeatCount(GetParam()); ++p) {
    if (((hemmed >> p) & 1) == 0) continue;
    const auto& tile = M().StartTiles[p];
    for (int32_t type = 0; type < BuildingTypeCount; ++type)
      for (int32_t x = tile[0] - 20; x <= tile[0] + 20; ++x)
        for (int32_t y = tile[1] - 20; y <= tile[1] + 20; ++y)
          ASSERT_FALSE(site(type, x, y, M().HomeSectors[p])) << "seat " << p << " type " << type << " at " << x << ", " << y;
  }
}

// The people of the first seat walk to the seats its goal tells it to take: on
// free ground all the way.
TEST_P(SampleMapTest, TheSeatsToBeTakenAreReachedByLand) {
  const uint32_t hemmed = SampleHemmedSeats(GetParam());
  if (hemmed == 0 || SampleGoalOf(GetParam(), 0) == 33) return;
  std::vector<bool> reached(MapCells, false);
  std::vector<int32_t> open = {CellIndex(M().StartTiles[0][0], M().StartTiles[0][1])};
  reached[size_t(open[0])] = true;
  while (!open.empty()) {
    const int32_t i = open.back();
    open.pop_back();
    const int32_t x = i / MapSize, y = i % MapSize;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (!InsideMap(x + dx, y + dy)) continue;
      const int32_t j = CellIndex(x + dx, y + dy);
      if (reached[size_t(j)] || M().Terrain[j] != 255) continue;
      reached[size_t(j)] = true;
      open.push_back(j);
    }
  }
  for (int32_t p = 1; p < MaxPlayers; ++p)
    if ((hemmed >> p) & 1) {
      // The start tile lies under the Haupthaus: the lane below it is free.
      EXPECT_TRUE(reached[size_t(CellIndex(M().StartTiles[p][0], M().StartTiles[p][1] + 2))]) << "seat " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SampleMapTest, testing::Range(0, SampleScenarioCount));

// The players a goal names: goals 6, 12, 20 and 24 one to be eliminated, 13 the
// first two; -1 for the rest.
int32_t NamedPlayer(int32_t goal) {
  switch (goal) {
    case 6: return 3;
    case 12: return 2;
    case 13: case 20: return 1;
    case 24: return 0;
    default: return -1;
  }
}

// Whoever builds the cathedral in the valley must first win the valley's sector:
// no seat starts with a cell of it, and the first seat's two churches stand in it.
TEST(SampleMapsTest, TheCathedralsValleyIsNoSeatsHome) {
  const auto map = GenerateSampleMap(29);
  ASSERT_EQ(SampleGoalOf(29, 0), 30);
  std::set<int32_t> valleySectors;
  for (int32_t x = 162; x <= 200; ++x)
    for (int32_t y = 102; y <= 142; ++y) {
      const int32_t sector = map->Sectors[CellIndex(x, y)];
      EXPECT_GE(sector, 128 + MaxPlayers) << x << "," << y;
      valleySectors.insert(sector);
    }
  int32_t churchesInValley = 0;
  for (const auto& b : map->StartBuildings)
    if (b.Owner == 0 && b.Type == btKirche && valleySectors.count(map->Sectors[CellIndex(b.X, b.Y)]) != 0)
      ++churchesInValley;
  EXPECT_EQ(churchesInValley, 2);
}

// The local player sits on the first seat in the campaign and on any seat in a free
// scenario (World20..39): each of those seats has a goal it can reach.
TEST(SampleMapsTest, EveryGoalNamesPlayersOfItsGameAndNotItsOwnSeat) {
  for (int32_t s = 0; s < SampleScenarioCount; ++s) {
    const int32_t localSeats = s >= 20 && s < 40 ? SampleSeatCount(s) : 1;
    for (int32_t p = 0; p < SampleSeatCount(s); ++p) {
      const int32_t goal = SampleGoalOf(s, p);
      EXPECT_LT(NamedPlayer(goal), SampleSeatCount(s)) << "World" << s << " seat " << p;
      if (p >= localSeats) continue;
      if (goal == 13) {
        EXPECT_EQ(p, 0) << "World" << s;  // the wealth race is the first seat's
      } else {
        EXPECT_NE(NamedPlayer(goal), p) << "World" << s << " seat " << p;
      }
    }
  }
}

// The starter plays its scenario n on World n - 1 and shows block n - 1, the game
// the block of the local seat's goal: the two must be the same goal.
TEST(SampleMapsTest, TheStarterAndTheGameShowTheSameGoal) {
  const tools::TScenarioTextSet texts = tools::SampleScenarioTexts();
  for (int32_t s = 0; s < sztext::ScenarioCount; ++s)
    for (int32_t p = 0; p < SampleSeatCount(s); ++p) {
      const int32_t goal = SampleGoalOf(s, p);
      const TScenarioText& starter = texts[size_t(s)][size_t(p)];
      const TScenarioText& game = texts[size_t(goal - 1)][size_t(p)];
      EXPECT_EQ(starter.GoalLine1 + starter.GoalLine2, game.GoalLine1 + game.GoalLine2) << "World" << s << " seat " << p;
    }
  // World23's first seat hunts the second seat, as on World19; the others hunt it.
  EXPECT_EQ(texts[23][0].GoalLine1, "Vernichten Sie Spieler 2.");
  EXPECT_EQ(texts[23][1].GoalLine1, "Vernichten Sie Spieler 1.");
  EXPECT_EQ(texts[23][0].Title, texts[23][1].Title);
}

TEST(SampleMapsTest, TheSetCoversEveryScenarioAndEveryGoal) {
  std::set<int32_t> goals;
  for (int32_t s = 0; s < SampleScenarioCount; ++s)
    for (int32_t p = 0; p < MaxPlayers; ++p) goals.insert(GenerateSampleMap(s)->GoalIds[p]);
  EXPECT_EQ(goals.size(), 40u);
  EXPECT_EQ(SampleSeatCount(0), 4);
  EXPECT_EQ(SampleSeatCount(6), 3);
  EXPECT_EQ(SampleSeatCount(19), 2);
  EXPECT_EQ(SampleSeatCount(40), 4);
  EXPECT_NE(EncodeScenarioMap(*GenerateSampleMap(1)), EncodeScenarioMap(*GenerateSampleMap(2)));

  char pattern[] = "/tmp/zav-tools-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::string error;
  ASSERT_TRUE(WriteSampleMaps(folder, &error)) << error;
  for (int32_t s = 0; s < SampleScenarioCount; ++s)
    EXPECT_EQ(std::filesystem::file_size(folder + "/MAP/World" + std::to_string(s) + ".map"), ScenarioMapFileSize);
  std::filesystem::remove_all(folder);
}

TEST(MapWriterTest, BlankMapAndFootprints) {
  auto map = NewBlankScenarioMap();
  std::string first;
  EXPECT_EQ(IgnoreBadEntries(*map, &first), 0) << first;
  SetFootprintMask(*map, btMarkt, 3, 2);
  int32_t covered = 0;
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 10; ++r) covered += map->FootprintMasks[btMarkt][c][r] == 255;
  EXPECT_EQ(covered, 6);
  EXPECT_EQ(map->FootprintMasks[btMarkt][2][5], 255);  // the anchor row
  EXPECT_EQ(map->FootprintMasks[btMarkt][2][4], 255);
  EXPECT_EQ(map->FootprintMasks[btMarkt][2][3], 0);
  EXPECT_EQ(map->FootprintMasks[btMarkt][3][5], 0);
  EXPECT_FALSE(WriteScenarioMap("/nonexistent-folder/x.map", *map));
}

}  // namespace
