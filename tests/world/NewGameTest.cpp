/*
 * Starts new games on maps written into a temporary home and compares the global world records
 * with the values a start must leave. The maps come from SmallMap, nearly blank with a few known
 * values, or from the generated sample map. GameSetup builds the request, StartNewGame fills
 * GameState, Players, Buildings, Figures and the layers, and the tests read those globals
 * directly. Since the records outlast a start, a test can plant leftovers first, or start twice
 * and compare the results.
 */
#include "world/NewGame.h"

#include <gtest/gtest.h>

#include <set>

#include "fixtures/MapFixture.h"
#include "fixtures/Outcalls.h"
#include "shell/GameStart.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "shell/Settings.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/ShortString.h"
#include "world/Slots.h"
#include "world/WorldData.h"

namespace {

// The fixed seed makes repeated starts draw the same random values; tests about seeding overwrite
// or reset it afterwards. Player indexes count from 0, so a last index of 3 means four players.
TNewGameSetup GameSetup(int32_t local, int32_t last, std::string map = "World0") {
  TNewGameSetup s;
  s.LocalPlayer = local;
  s.LastPlayerIndex = last;
  s.MapName = std::move(map);
  s.Seed = 1234;
  return s;
}

// A blank map with one figure of player 1 at (30, 31).
std::unique_ptr<TScenarioMap> SmallMap() {
  auto map = NewBlankScenarioMap();
  // The figure is stored twice, as record 6 and as the number 6 in the layer's cell. Both must
  // name the same slot, or the checks after the start would disagree.
  map->Figures[6] = {1, ftBauer, 30, 31};
  map->FigureLayer[CellIndex(30, 31)] = 6;
  // Row 2 belongs to the player whom ResetsTheWorldToItsStartValues makes the local one, so 321
  // and 55 must turn up in that player's record.
  map->PlayerValues[2][PlayerValueInhabitants] = 321;
  map->Stocks[2][gKorn] = 55;
  return map;
}

class NewGameTest : public testing::Test {
 protected:
  void SetUp() override { BindPanelLinks(); }
  void TearDown() override { fixture::UnbindOutcalls(); }
  TTempHome home_;
};

TEST_F(NewGameTest, ResetsTheWorldToItsStartValues) {
  home_.WriteMap("World0", *SmallMap());
  // Leftovers of an earlier game.
  GameState.Year = 9;
  GameState.ScoutInView = 7;
  Buildings[3].Owner = 1, Buildings[3].ConstructionTimeLeft = 50;
  Figures[9].Owner = 2;
  Players[1].BuildingCounts[btMarkt] = 3;
  // The name and the player type are the planted values that must survive the start; the other
  // leftovers must be gone.
  SetPlayerName(Players[1], "Ännchen");
  Players[1].PlayerType = 65535;
  for (auto& c : BuildingLayer.Cells) c = 5;
  CreateMainForm();
  // Both cells are set away from 1, so the 1 expected after the start must have been written by
  // it.
  MainForm->gv04steuer->SetCell(3);
  MainForm->Kaufen_alle_Image->SetCell(0);

  std::string error;
  ASSERT_TRUE(StartNewGame(GameSetup(2, 3), &error)) << error;
  EXPECT_EQ(MainForm->gv04steuer->Cell(), 1);
  EXPECT_EQ(MainForm->Kaufen_alle_Image->Cell(), 1);

  const auto& g = GameState;
  EXPECT_EQ(g.LocalPlayer, 2);
  EXPECT_EQ(g.LastPlayerIndex, 3);
  EXPECT_EQ(g.Year, 1);
  EXPECT_EQ(g.Month, 2);
  EXPECT_EQ(g.ScoutInView, 0);
  EXPECT_EQ(g.LoseReason, 1);
  EXPECT_EQ(g.TrainingTickCountdown, 14);
  EXPECT_EQ(GetShortString(g.StartText), "Startwert");
  EXPECT_GE(g.ProgressCountdown, 5000);
  EXPECT_LT(g.ProgressCountdown, 10000);
  EXPECT_EQ(g.SectorsLeft, 13);
  EXPECT_EQ(g.LocalSectors, 1);
  EXPECT_EQ(g.AnnexThreshold, 2250);
  EXPECT_EQ(g.LastMonth, 13);
  EXPECT_EQ(g.LastDay, 1000);
  EXPECT_EQ(g.PlacementType, NoOwner);
  EXPECT_EQ(g.MoveBuildingType, 255);
  EXPECT_EQ(g.TradeContracts[3][10][0], 255);
  EXPECT_EQ(g.TradeContracts[3][10][1], 0);
  EXPECT_EQ(g.GoodLevels[19], 50);
  EXPECT_EQ(g.Brightness, 89);
  EXPECT_EQ(g.MarktRouteIndex[2], RouteFinished);
  EXPECT_EQ(g.OfferQuantity, 20);
  EXPECT_EQ(g.MouseX, 25);
  EXPECT_EQ(g.MouseY, 25);
  EXPECT_EQ(g.PrevMouseX, 500);
  EXPECT_EQ(g.InhabitantsAtStart[0], 321);
  EXPECT_EQ(g.InhabitantsAtStart[1], 321);
  EXPECT_EQ(g.InhabitantsLastMonth, 321);  // the first month's change starts from them
  EXPECT_EQ(g.OfferBoard[200].Seller, 255);
  EXPECT_EQ(g.HarbourBuyRequests[0].Good, 255);
  EXPECT_EQ(g.TrainingJobs[500].Owner, NoOwner);
  EXPECT_EQ(g.BuildingCosts[btKathedrale][0], 5000);
  EXPECT_EQ(g.TrainingCosts[ftBauer], 600);
  EXPECT_EQ(g.RevealOffsetLast[4], 514);
  EXPECT_EQ(BuildingTypes[btHaupthaus].SectorTestByte, 255);

  // Empty cells differ by layer: buildings use NoBuilding, figures use 0, so a figure in slot 0
  // could not be told from an empty cell.
  for (const uint16_t c : BuildingLayer.Cells) ASSERT_EQ(c, NoBuilding);
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) ASSERT_EQ(GetMapFigure(x, y), x == 30 && y == 31 ? 6 : 0);
  // Slot 0 is included. A free slot is not all zeros after a start: it already carries state 1,
  // condition 999 and an output rate of 1 or 2.
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    ASSERT_EQ(Buildings[s].Owner, NoOwner);
    ASSERT_EQ(Buildings[s].ConstructionTimeLeft, 0);
    ASSERT_EQ(Buildings[s].State, 1);
    ASSERT_EQ(Buildings[s].Condition, 999);
    ASSERT_GE(Buildings[s].OutputRate, 1);
    ASSERT_LE(Buildings[s].OutputRate, 2);
  }
  EXPECT_EQ(Figures[9].Owner, NoOwner);
  EXPECT_EQ(Figures[6].Owner, 1);
  EXPECT_EQ(Figures[6].Direction, 4);
  EXPECT_TRUE(SlotCountsConsistent());

  const auto& local = Players[2];
  EXPECT_EQ(local.Inhabitants, 321);
  EXPECT_EQ(local.Stocks[gKorn], 55);
  EXPECT_EQ(local.InventorProgress, 14);
  EXPECT_EQ(Players[0].InventorProgress, 0);
  EXPECT_EQ(local.Standing, 24);
  EXPECT_EQ(local.Word31, -1);
  EXPECT_EQ(local.PlayerNumber, 2);
  EXPECT_EQ(local.GoodValues[gSeide], 4);
  EXPECT_EQ(local.GoodFlags[gSeide], 0);
  EXPECT_GE(local.RandomStart[1], 0);
  EXPECT_LT(local.RandomStart[1], 36);
  EXPECT_EQ(Players[1].BuildingCounts[btMarkt], 0);
  EXPECT_EQ(GetPlayerName(Players[1]), "Ännchen");
  EXPECT_EQ(Players[1].PlayerType, 65535);
  // Visibility starts as a byte copy of the sector layer, so a cell first reads as the number of
  // its sector.
  EXPECT_EQ(std::memcmp(GameState.VisibilityLayer, SectorLayer.Cells, MapCells), 0);
}

TEST_F(NewGameTest, TheSameSeedStartsTheSameGame) {
  home_.WriteMap("World0", *SmallMap());
  ASSERT_TRUE(StartNewGame(GameSetup(0, 1)));
  // The snapshot holds the world as it stands at construction, so it has to be declared between
  // the two starts.
  const TWorldSnapshot first;
  ASSERT_TRUE(StartNewGame(GameSetup(0, 1)));
  EXPECT_TRUE(first.Unchanged());
  EXPECT_EQ(NewGameSeed, 1234u);

  auto other = GameSetup(0, 1);
  // A different seed must change something, which shows that the snapshot does cover values that
  // depend on the seed.
  other.Seed = 99;
  ASSERT_TRUE(StartNewGame(other));
  EXPECT_FALSE(first.Unchanged());
}

// Without a host's seed the world reseeds (from ZAV_SEED here) and records the
// seed it used, so a host can hand it on and a client replays the same game.
TEST_F(NewGameTest, TheReseedIsRecordedForTheNetworkGame) {
  home_.WriteMap("World0", *SmallMap());
  setenv("ZAV_SEED", "77", 1);
  auto setup = GameSetup(0, 1);
  setup.Seed.reset();
  ASSERT_TRUE(StartNewGame(setup));
  int32_t prices[GoodsCount];
  // The market prices are the sample of what the seed decides; the second start must reproduce
  // them from the recorded seed.
  std::memcpy(prices, GameState.MarketPrices, sizeof prices);
  const uint64_t seed = NewGameSeed;
  // Removed before the second start, so that the seed can then come from the setup and not from
  // the environment.
  unsetenv("ZAV_SEED");
  setup.Seed = seed;
  ASSERT_TRUE(StartNewGame(setup));
  EXPECT_EQ(std::memcmp(prices, GameState.MarketPrices, sizeof prices), 0);
}

TEST_F(NewGameTest, SettingsNameTheMapAndThePlayers) {
  home_.WriteMap("World12", *SmallMap());
  ScenarioSelected = 12;
  PlayerNumber = 1;
  LoadGamePos = -1;
  const TNewGameSetup setup = NewGameSetupFromSettings();
  EXPECT_EQ(setup.MapName, "World12");
  EXPECT_EQ(setup.LocalPlayer, 1);
  EXPECT_EQ(setup.LoadGamePos, -1);
  EXPECT_FALSE(setup.Seed.has_value());
}

// A number the data set holds no map for starts the first scenario, and says so; a
// saved game keeps the number (its map is in the save).
TEST_F(NewGameTest, ASelectedScenarioWithoutAMapStartsTheFirst) {
  // The fallback also writes 0 back to ScenarioSelected, so the loop has to set the number again
  // on each pass.
  for (const int32_t selected : {13, 500, 2147483647}) {
    ScenarioSelected = selected;
    LoadGamePos = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(NewGameSetupFromSettings().MapName, "World0") << selected;
    const std::string said = testing::internal::GetCapturedStderr();
    // For 13 the message must contain /MAP/World13.map: the selected number, not the 0 it falls
    // back to.
    EXPECT_NE(said.find("/MAP/World" + std::to_string(selected) + ".map fehlt im Datensatz"), std::string::npos)
        << said;
    EXPECT_EQ(ScenarioSelected, 0);
  }
  ScenarioSelected = 500;
  LoadGamePos = 3;
  NewGameSetupFromSettings();
  EXPECT_EQ(ScenarioSelected, 500);
  // LoadGamePos is a global and would otherwise still name a saved game for tests that follow in
  // the same process.
  LoadGamePos = -1;
}

TEST_F(NewGameTest, RefusesBadSetupsAndMissingMaps) {
  std::string error;
  // Refused in turn: a local player past the last one, a last index of 4, one of -1, and a map
  // that was not written.
  EXPECT_FALSE(StartNewGame(GameSetup(4, 3), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(StartNewGame(GameSetup(0, 4), &error));
  EXPECT_FALSE(StartNewGame(GameSetup(0, -1), &error));
  EXPECT_FALSE(StartNewGame(GameSetup(0, 1, "World17"), &error));
  // The string is reused through all four calls, but the first three setups name World0, so
  // World17 must come from the last.
  EXPECT_NE(error.find("World17"), std::string::npos);
}

// The parameter is the number of players; the last of them is made the local player.
class NewGameOnSampleMapTest : public testing::TestWithParam<int32_t> {};

// The invariants of the world records after a new game on a generated map.
TEST_P(NewGameOnSampleMapTest, WorldRecordsAgree) {
  const TTempHome home;
  home.WriteMap("World3", *GenerateSampleMap(3));
  const int32_t players = GetParam();
  std::string error;
  ASSERT_TRUE(StartNewGame(GameSetup(players - 1, players - 1, "World3"), &error)) << error;

  EXPECT_TRUE(SlotCountsConsistent());
  int32_t figures = 0;
  // Slot 0 is skipped because 0 in the figure layer means no figure.
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (fig.Owner == NoOwner) continue;
    ++figures;
    EXPECT_EQ(GetMapFigure(fig.X, fig.Y), f);
    EXPECT_EQ(GameState.FigureMaxHitPoints[f], 999);
  }
  EXPECT_GT(figures, 0);
  // The loop above goes from record to cell, this one from cell to record, so neither a figure
  // missing from the layer nor a stale cell passes.
  for (int32_t x = 0; x < MapSize; ++x) {
    for (int32_t y = 0; y < MapSize; ++y) {
      const uint16_t f = GetMapFigure(x, y);
      if (f != 0) {
        ASSERT_LT(f, FigureSlots);
        ASSERT_NE(Figures[f].Owner, NoOwner);
        ASSERT_EQ(Figures[f].X, x);
        ASSERT_EQ(Figures[f].Y, y);
      }
      ASSERT_EQ(GetMapBuilding(x, y), NoBuilding);
    }
  }
  std::set<int32_t> homes;
  for (int32_t p = 0; p < players; ++p) {
    EXPECT_EQ(GameState.HomeSector[p], p);
    const auto& tile = GameState.StartTiles[p];
    EXPECT_EQ(GetMapSector(tile[0], tile[1]), p) << "player " << p;
    EXPECT_EQ(GetMapVisibility(tile[0], tile[1]), p);
    homes.insert(GetMapSector(tile[0], tile[1]));
  }
  // The set drops duplicates, so its size equals the player count only if no two players start in
  // the same sector.
  EXPECT_EQ(static_cast<int32_t>(homes.size()), players);
  EXPECT_EQ(GameState.LocalPlayer, players - 1);
  EXPECT_GT(Players[players - 1].Stocks[gKorn], 0);
}

INSTANTIATE_TEST_SUITE_P(Players, NewGameOnSampleMapTest, testing::Values(1, 2, 3, 4));

}  // namespace
