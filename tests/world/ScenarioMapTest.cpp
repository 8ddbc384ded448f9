/*
 * Builds scenario maps in memory, encodes them into the file format, loads them and compares the
 * global world tables with what was put in. ResetWorldForLoad has to run before a load, because
 * the loader takes the local player and the last player index from GameState. MarkedMap provides
 * recognisable values to follow from block to table, while blank maps with one spoiled entry show
 * that such an entry is dropped or corrected and the remainder still loads. By contrast, a missing
 * file or one of the wrong size is refused as a whole, and the world must then stay unchanged.
 */
#include "world/ScenarioMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "fixtures/MapFixture.h"
#include "tools/MapWriter.h"
#include "world/WorldData.h"

namespace {

// Both numbers are input to the load: localPlayer selects whose stocks are taken over, and
// lastPlayerIndex is the highest seat in play, counted from 0, so 3 means four players. Players
// and figures are cleared so that counts and owners found afterwards come from the load.
void ResetWorldForLoad(int32_t localPlayer, int32_t lastPlayerIndex) {
  for (auto& p : Players) p = TPlayerRecord{};
  // The comma keeps both assignments in the loop body. A slot is free when its Owner is NoOwner,
  // so a default record is not relied on for that.
  for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
  GameState.LocalPlayer = localPlayer;
  GameState.LastPlayerIndex = lastPlayerIndex;
}

// Goes through encoded bytes instead of handing over the structure, so decoding and the checks on
// entries run as well, without a file on disk.
bool Load(const TScenarioMap& map, std::string* error = nullptr) {
  return LoadScenarioMapBytes(EncodeScenarioMap(map), error);
}

// A map with a recognisable value in every block.
std::unique_ptr<TScenarioMap> MarkedMap() {
  auto map = NewBlankScenarioMap();
  auto& m = *map;
  m.Ground[CellIndex(3, 5)] = 1234;
  // 1795 is a ground value that gets varied on loading and ends up between 1795 and 1799, while
  // the 1234 above stays as it is.
  m.Ground[CellIndex(9, 9)] = 1795;
  // Object values from 33268 up are lowered by 500, so 33268 becomes 32768 and 40000 becomes
  // 39500. 33267 lies just below that border and is kept.
  m.Objects[CellIndex(10, 10)] = 33267;
  m.Objects[CellIndex(10, 11)] = 33268;
  m.Objects[CellIndex(10, 12)] = 40000;
  m.Objects[CellIndex(10, 13)] = 32809;
  // The two terrain blocks differ to show which one is used: both world layers are filled from the
  // base block, so 99 is expected twice and 77 nowhere.
  m.Terrain[CellIndex(4, 4)] = 77;
  m.BaseTerrain[CellIndex(4, 4)] = 99;
  m.StartBuildings[7] = {30, 40, 2, btMarkt};
  // Each cell has three bytes: deposit kind, fertility and deposit amount. The fertility of 12 is
  // replaced by 255 on loading.
  const int32_t t = CellIndex(6, 6) * 3;
  m.TripleBytes[t] = 3, m.TripleBytes[t + 1] = 12, m.TripleBytes[t + 2] = 200;
  m.PlayerValues[2][PlayerValueScenario] = 11;
  m.PlayerValues[2][PlayerValueMoney] = 2222;
  m.PlayerValues[2][PlayerValueInhabitants] = 333;
  // A layer value of 0 means an empty cell, so slot 0 can hold no figure and its record is passed
  // over.
  m.Figures[0].Owner = 0, m.Figures[0].Type = ftPriester, m.Figures[0].X = 1, m.Figures[0].Y = 1;
  auto& f1 = m.Figures[1];
  // Direction 13 is loaded as 4, while the 9 of the next figure is kept.
  f1.Owner = 1, f1.Type = ftHolzfaeller, f1.X = 50, f1.Y = 60, f1.PixelX = 7, f1.PixelY = 9, f1.Direction = 13;
  // A figure and the cell of its tile must name each other, otherwise the loader treats one of
  // them as a bad entry.
  m.FigureLayer[CellIndex(50, 60)] = 1;
  auto& f2 = m.Figures[2];
  f2.Owner = 3, f2.Type = ftFrosch, f2.X = 51, f2.Y = 60, f2.Direction = 9;
  m.FigureLayer[CellIndex(51, 60)] = 2;
  for (int32_t p = 0; p < MaxPlayers; ++p) m.GoalIds[p] = 5 + p;
  m.Stocks[2][gHolz] = 77;
  // Stocks of a seat that is not the local player, to catch a loader that takes over more than one
  // row.
  m.Stocks[0][gHolz] = 999;
  // In the file 255 marks a covered cell and other values, like the 17 below, a free one. The
  // world turns this round: covered cells hold the building type and free ones 255.
  m.FootprintMasks[btHaupthaus][2][3] = 255;
  m.FootprintMasks[btHaupthaus][2][5] = 17;
  m.StartTiles[3][0] = 100, m.StartTiles[3][1] = 120;
  // 129 is the home sector of seat 1 on a blank map, so this tile is renumbered to 1. The 200
  // below is no seat's home and stays.
  m.Sectors[CellIndex(20, 20)] = 129;
  m.Sectors[CellIndex(0, 0)] = 200;
  return map;
}

TEST(ScenarioMapTest, EveryBlockReachesItsDestination) {
  ResetWorldForLoad(2, 3);
  std::string error;
  ASSERT_TRUE(Load(*MarkedMap(), &error)) << error;

  // A probe carries its name so that a failure tells which block went wrong. Pairs are packed into
  // one number, for example tile (50,60) as 50 * 1000 + 60 = 50060.
  struct TProbe {
    const char* What;
    std::function<int64_t()> Actual;
    int64_t Expected;
  };
  const TProbe probes[] = {
      {"ground", [] { return GetMapGround(3, 5); }, 1234},
      {"object below the lowering stays", [] { return GetMapObject(10, 10); }, 33267},
      {"object 33268 lowered", [] { return GetMapObject(10, 11); }, 32768},
      {"object 40000 lowered", [] { return GetMapObject(10, 12); }, 39500},
      {"small object kept", [] { return GetMapObject(10, 13); }, 32809},
      {"terrain from the base terrain", [] { return GetMapTerrain(4, 4); }, 99},
      {"base terrain", [] { return GetMapBaseTerrain(4, 4); }, 99},
      {"start building x", [] { return GameState.StartBuildings[7].X; }, 30},
      {"start building type", [] { return GameState.StartBuildings[7].Type; }, btMarkt},
      {"start building owner", [] { return GameState.StartBuildings[7].Owner; }, 2},
      {"deposit kind", [] { return TripleByteLayer.Bytes[CellIndex(6, 6) * 3]; }, 3},
      {"fertility set to 255", [] { return TripleByteLayer.Bytes[CellIndex(6, 6) * 3 + 1]; }, 255},
      {"fertility everywhere", [] { return TripleByteLayer.Bytes[CellIndex(200, 17) * 3 + 1]; }, 255},
      {"deposit amount", [] { return TripleByteLayer.Bytes[CellIndex(6, 6) * 3 + 2]; }, 200},
      {"scenario value", [] { return Players[2].ScenarioValue; }, 11},
      {"money", [] { return Players[2].Money; }, 2222},
      {"inhabitants", [] { return Players[2].Inhabitants; }, 333},
      {"figure 1 owner", [] { return Figures[1].Owner; }, 1},
      {"figure 1 tile", [] { return Figures[1].X * 1000 + Figures[1].Y; }, 50060},
      {"figure 1 target is its tile", [] { return Figures[1].TargetX * 1000 + Figures[1].TargetY; }, 50060},
      {"figure 1 pixel offset", [] { return Figures[1].PixelX * 100 + Figures[1].PixelY; }, 709},
      {"direction 13 reads as 4", [] { return Figures[1].Direction; }, 4},
      {"direction 9 kept", [] { return Figures[2].Direction; }, 9},
      {"hit points", [] { return Figures[1].HitPoints; }, 999},
      {"maximum hit points", [] { return GameState.FigureMaxHitPoints[1]; }, 999},
      {"figure 0 ignored", [] { return Figures[0].Owner; }, NoOwner},
      {"free figure slot", [] { return Figures[3].Owner; }, NoOwner},
      {"figure layer", [] { return GetMapFigure(50, 60); }, 1},
      {"figure counted", [] { return Players[1].FigureCounts[ftHolzfaeller]; }, 1},
      {"animal counted", [] { return Players[3].FigureCounts[ftFrosch]; }, 1},
      {"goal id", [] { return GameState.GoalIds[3]; }, 8},
      {"local stocks", [] { return Players[2].Stocks[gHolz]; }, 77},
      {"other stocks unused", [] { return Players[0].Stocks[gHolz]; }, 0},
      {"footprint 255 covers", [] { return GameState.Footprints[btHaupthaus][2][3]; }, btHaupthaus},
      {"footprint 0 is free", [] { return GameState.Footprints[btHaupthaus][2][4]; }, 255},
      {"footprint 17 is free", [] { return GameState.Footprints[btHaupthaus][2][5]; }, 255},
      {"start tile", [] { return GameState.StartTiles[3][0] * 1000 + GameState.StartTiles[3][1]; }, 100120},
      {"home sector renumbered", [] { return GetMapSector(20, 20); }, 1},
      {"neutral sector kept", [] { return GetMapSector(0, 0); }, 200},
      {"home sector numbers", [] { return GameState.HomeSector[3]; }, 3},
  };
  for (const auto& probe : probes) EXPECT_EQ(probe.Actual(), probe.Expected) << probe.What;
  // The variation is random, so this cell can only be held to its range.
  const uint16_t varied = GetMapGround(9, 9);
  EXPECT_GE(varied, 1795);
  EXPECT_LE(varied, 1799);
}

TEST(ScenarioMapTest, GroundVariationUsesAllFiveTiles) {
  ResetWorldForLoad(0, 0);
  WorldRandom.Seed(7);
  ASSERT_TRUE(Load(*NewBlankScenarioMap()));
  int32_t seen[5] = {};
  for (const uint16_t g : GroundLayer.Cells) {
    // ASSERT, because g - 1795 is the index into seen and a value out of range would write outside
    // its five entries.
    ASSERT_GE(g, 1795);
    ASSERT_LE(g, 1799);
    ++seen[g - 1795];
  }
  // An even spread gives each tile a fifth of the cells. A tenth leaves room for chance but still
  // catches a tile that hardly comes up.
  for (int32_t n : seen) EXPECT_GT(n, MapCells / 10);
}

TEST(ScenarioMapTest, WriterAndReaderAgreeFieldForField) {
  const auto map = MarkedMap();
  const std::vector<uint8_t> bytes = EncodeScenarioMap(*map);
  ASSERT_EQ(bytes.size(), ScenarioMapFileSize);
  auto back = NewScenarioMap();
  ASSERT_TRUE(DecodeScenarioMap(bytes, *back, nullptr));
  // Encoding the decoded map again compares all blocks at once, including those without a marked
  // value.
  EXPECT_EQ(EncodeScenarioMap(*back), bytes);
  // Raw offsets of the file, independent of the field walk.
  auto word = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  // A mistake made alike in writer and reader would cancel out above, but not against fixed
  // offsets. The ground layer takes 224 * 224 * 2 = 100352 bytes, which is where the objects
  // begin.
  EXPECT_EQ(word(CellIndex(3, 5) * 2), 1234);
  EXPECT_EQ(word(100352 + CellIndex(10, 11) * 2), 33268);
  // Start building 7: records are 12 bytes long and hold the type at byte 10.
  EXPECT_EQ(word(250880 + 7 * 12 + 10), btMarkt);
  // Figure 1 is one record of 32 bytes in, with its direction at byte 28. The file keeps the 13
  // that loading turns into 4.
  EXPECT_EQ(word(407600 + 32 + 28), 13);
  EXPECT_EQ(word(420432 + CellIndex(51, 60) * 2), 2);
  EXPECT_EQ(bytes[574544 + CellIndex(20, 20)], 129);
  // Home sectors take four bytes per seat, so seat 3 stands at byte 12.
  EXPECT_EQ(bytes[624720 + 12], 131);
}

// A map with one bad entry: the entry is left out, the rest of the map is used.
struct TBadEntry {
  const char* What;
  int32_t LastPlayerIndex;
  // Runs on a blank map before it is encoded.
  std::function<void(TScenarioMap&)> Spoil;
  int32_t Ignored;  // entries left out
  // Evaluated against the world after the load.
  std::function<bool()> Holds;
};

class ScenarioMapBadEntryTest : public testing::TestWithParam<TBadEntry> {};

TEST_P(ScenarioMapBadEntryTest, IsLeftOutAndTheMapIsUsed) {
  ResetWorldForLoad(0, GetParam().LastPlayerIndex);
  auto map = NewBlankScenarioMap();
  map->Ground[CellIndex(3, 5)] = 1234;
  GetParam().Spoil(*map);
  // IgnoreBadEntries changes the map it is given, so it gets a copy. Load then receives the
  // spoiled map and has to deal with the entry itself.
  auto copy = std::make_unique<TScenarioMap>(*map);
  std::string first;
  EXPECT_EQ(IgnoreBadEntries(*copy, &first), GetParam().Ignored) << first;
  std::string error;
  ASSERT_TRUE(Load(*map, &error)) << error;
  EXPECT_TRUE(GetParam().Holds());
  EXPECT_EQ(GetMapGround(3, 5), 1234);
  // Every figure let in stands in the cell of its tile.
  for (int32_t f = 1; f < FigureSlots; ++f) {
    if (Figures[f].Owner == NoOwner) continue;
    EXPECT_EQ(GetMapFigure(Figures[f].X, Figures[f].Y), f) << f;
  }
}

bool FreeFigure(int32_t f) { return Figures[f].Owner == NoOwner; }

// Figures are written as owner, type, x, y, but start buildings as x, y, owner, type. The case
// names use the index because test names may not contain the spaces found in What.
INSTANTIATE_TEST_SUITE_P(
    Values, ScenarioMapBadEntryTest,
    testing::Values(
        TBadEntry{"figure type 29", 3,
                  [](TScenarioMap& m) {
                    m.Figures[4] = {0, 29, 5, 5};
                    // Counts as a second entry: once the figure is dropped, this cell names a free
                    // slot and is emptied too.
                    m.FigureLayer[CellIndex(5, 5)] = 4;
                  },
                  2, [] { return FreeFigure(4) && GetMapFigure(5, 5) == 0 && Players[0].FigureCounts[0] == 0; }},
        TBadEntry{"figure owner 4", 3,
                  [](TScenarioMap& m) {
                    m.Figures[4] = {4, 0, 5, 5};
                  },
                  1, [] { return FreeFigure(4); }},
        TBadEntry{"figure outside", 3,
                  [](TScenarioMap& m) {
                    // Tiles run from 0 to 223, so 224 is the first one outside.
                    m.Figures[4] = {0, 0, 224, 5};
                  },
                  1, [] { return FreeFigure(4); }},
        TBadEntry{"figure above", 3,
                  [](TScenarioMap& m) {
                    m.Figures[4] = {0, 0, 5, -1};
                  },
                  1, [] { return FreeFigure(4); }},
        TBadEntry{"building type 40", 3,
                  [](TScenarioMap& m) {
                    m.StartBuildings[0] = {5, 5, 0, 40};
                  },
                  1, [] { return GameState.StartBuildings[0].Owner == NoOwner; }},
        TBadEntry{
            "building owner 4", 3,
            [](TScenarioMap& m) {
              m.StartBuildings[0] = {5, 5, 4, 0};
              // A good neighbour, to show that dropping building 0 leaves the next one in place.
              m.StartBuildings[1] = {9, 9, 1, btMarkt};
            },
            1, [] { return GameState.StartBuildings[0].Owner == NoOwner && GameState.StartBuildings[1].Owner == 1; }},
        TBadEntry{"building outside", 3,
                  [](TScenarioMap& m) {
                    // Uses the last of the 512 slots, so a check that stops early is noticed.
                    m.StartBuildings[511] = {-3, 5, 1, 0};
                  },
                  1, [] { return GameState.StartBuildings[511].Owner == NoOwner; }},
        TBadEntry{"figure layer 401", 3, [](TScenarioMap& m) { m.FigureLayer[CellIndex(1, 1)] = 401; }, 1,
                  [] { return GetMapFigure(1, 1) == 0; }},
        TBadEntry{"figure layer names a free slot", 3, [](TScenarioMap& m) { m.FigureLayer[7] = 3; }, 1,
                  [] { return FigureLayer.Cells[7] == 0 && FreeFigure(3); }},
        TBadEntry{"figure layer names a figure elsewhere", 3,
                  [](TScenarioMap& m) {
                    m.Figures[3] = {0, 0, 5, 5};
                    m.FigureLayer[CellIndex(5, 5)] = 3;
                    // Figure 3 stands at (5,5), so this cell is emptied while the one before keeps
                    // it.
                    m.FigureLayer[CellIndex(5, 6)] = 3;
                  },
                  1, [] { return GetMapFigure(5, 6) == 0 && GetMapFigure(5, 5) == 3 && Figures[3].Owner == 0; }},
        TBadEntry{"start figure missing from an empty cell", 3,
                  [](TScenarioMap& m) {
                    // Here the cell is corrected and the figure stays: the empty cell gets a 3,
                    // and the figure is counted for player 1.
                    m.Figures[3] = {1, 2, 5, 5};
                  },
                  1,
                  [] { return GetMapFigure(5, 5) == 3 && Figures[3].Owner == 1 && Players[1].FigureCounts[2] == 1; }},
        TBadEntry{"start figure on another's cell", 3,
                  [](TScenarioMap& m) {
                    m.Figures[3] = {0, 0, 5, 5};
                    // A cell holds one figure and already names 3, so 4 is dropped and not counted
                    // for its owner.
                    m.Figures[4] = {1, 0, 5, 5};
                    m.FigureLayer[CellIndex(5, 5)] = 3;
                  },
                  1,
                  [] {
                    return GetMapFigure(5, 5) == 3 && Figures[3].Owner == 0 && FreeFigure(4) &&
                           Players[1].FigureCounts[0] == 0;
                  }},
        TBadEntry{"object naming slot 600", 3, [](TScenarioMap& m) { m.Objects[0] = 600; }, 1,
                  [] { return ObjectLayer.Cells[0] == 0; }},
        TBadEntry{"goal 99", 3, [](TScenarioMap& m) { m.GoalIds[2] = 99; }, 1,
                  [] { return GameState.GoalIds[2] == 0 && GameState.GoalIds[1] == 1; }},
        TBadEntry{"goal -1", 3, [](TScenarioMap& m) { m.GoalIds[0] = -1; }, 1,
                  [] { return GameState.GoalIds[0] == 0; }},
        TBadEntry{"start field of a seat not in play", 1,
                  [](TScenarioMap& m) {
                    // Start fields are moved to the nearest tile inside the map even for a seat
                    // out of play: -1 becomes 0, and the 20 stays.
                    m.StartTiles[3][0] = -1;
                    m.StartTiles[3][1] = 20;
                  },
                  1, [] { return GameState.StartTiles[3][0] == 0 && GameState.StartTiles[3][1] == 20; }},
        TBadEntry{"start field below the map", 3, [](TScenarioMap& m) { m.StartTiles[1][1] = 224; }, 1,
                  [] { return GameState.StartTiles[1][0] == 20 && GameState.StartTiles[1][1] == 223; }},
        // Home sectors are no index: a number no tile has gives no home area, and
        // of two players with one number the first takes the area.
        TBadEntry{"home sector 256", 3, [](TScenarioMap& m) { m.HomeSectors[3] = 256; }, 0,
                  [] { return GameState.HomeSector[3] == 3 && GetMapSector(0, 0) == 150; }},
        TBadEntry{"two seats with home sector 0", 1,
                  [](TScenarioMap& m) {
                    m.HomeSectors[0] = m.HomeSectors[1] = 0;
                    // A tile value of 255 counts as sector 0 and so matches both seats; seat 0
                    // comes first and the tile becomes 0.
                    m.Sectors[CellIndex(7, 7)] = 255;
                  },
                  0, [] { return GetMapSector(7, 7) == 0 && GameState.HomeSector[1] == 1; }},
        TBadEntry{"0 and 255 are one sector", 2,
                  [](TScenarioMap& m) {
                    m.HomeSectors[0] = 0;
                    // Although the tile carries the very number of seat 2, it goes to seat 0,
                    // whose 0 means the same sector.
                    m.HomeSectors[2] = 255;
                    m.Sectors[CellIndex(7, 7)] = 255;
                  },
                  0, [] { return GetMapSector(7, 7) == 0 && GameState.HomeSector[2] == 2; }}),
    [](const testing::TestParamInfo<TBadEntry>& info) { return "Case" + std::to_string(info.index); });

TEST(ScenarioMapTest, SharedSectorOfAPlayerNotTakingPartIsAccepted) {
  // With a last player index of 1, seat 3 is out of play, so sharing the sector of seat 0 does no
  // harm.
  ResetWorldForLoad(0, 1);
  auto map = NewBlankScenarioMap();
  map->HomeSectors[3] = map->HomeSectors[0];
  EXPECT_TRUE(Load(*map));
}

TEST(ScenarioMapTest, FileErrorsLeaveTheWorldAsItWas) {
  const TTempHome home;
  ResetWorldForLoad(0, 3);
  const std::string good = home.WriteMap("World1", *MarkedMap());
  std::vector<uint8_t> bytes = EncodeScenarioMap(*MarkedMap());
  // Cuts a good map or pads it with zeros, so that its size is all that is wrong with it.
  auto writeBytes = [&](const std::string& name, size_t size) {
    std::vector<uint8_t> copy = bytes;
    copy.resize(size, 0);
    std::ofstream(home.Path() + "/MAP/" + name + ".map", std::ios::binary)
        .write(reinterpret_cast<const char*>(copy.data()), static_cast<std::streamsize>(copy.size()));
  };
  writeBytes("Short", ScenarioMapFileSize - 1);
  writeBytes("Long", ScenarioMapFileSize + 1);
  writeBytes("Empty", 0);

  // Taken after the reset and before the first load, so a refusal has to come before anything is
  // written to the world.
  const TWorldSnapshot before;
  for (const char* name : {"Missing", "Short", "Long", "Empty"}) {
    std::string error;
    EXPECT_FALSE(LoadScenarioMap(name, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_TRUE(before.Unchanged()) << name;
  }
  std::string error;
  // The good map lies in the same folder, so the refusals above come from the files and not from
  // the path.
  EXPECT_TRUE(LoadScenarioMap("World1", &error)) << error;
  EXPECT_EQ(GetMapGround(3, 5), 1234);
}

}  // namespace
