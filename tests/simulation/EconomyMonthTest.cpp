// A month of play on a generated scenario: the production passes and deliveries
// of the calendar change the home settlement's stocks by what the production
// tables give.
#include <gtest/gtest.h>

#include "fixtures/MapFixture.h"
#include "fixtures/Outcalls.h"
#include "multiplayer/MultiplayerBindings.h"
#include "shell/PanelBindings.h"
#include "simulation/Calendar.h"
#include "simulation/Production.h"
#include "simulation/ScenarioStart.h"
#include "tools/SampleMaps.h"
#include "world/NewGame.h"
#include "world/PanelLinks.h"

namespace {

// The first free site of the type around the player's start tile.
int32_t PlaceNearHome(int32_t player, int32_t type) {
  const int32_t hx = GameState.StartTiles[player][0];
  const int32_t hy = GameState.StartTiles[player][1];
  for (int32_t r = 4; r < 40; ++r)
    for (int32_t x = hx - r; x <= hx + r; ++x)
      for (int32_t y = hy - r; y <= hy + r; ++y) {
        if (!InsideMap(x, y) || TestBuildingSite(x, y, player, INT32_MAX, 0, type) != TSiteFault::None) continue;
        if (!PlaceBuilding(x, y, player, 0, type)) return 0;
        return GetMapObject(x, y);
      }
  return 0;
}

TEST(EconomyMonthTest, AMonthOfPlayMovesTheHomeStocksByTheTables) {
  const TTempHome home;
  fixture::UnbindOutcalls();
  BindMultiplayerOutcalls();
  BindPanelLinks();
  ASSERT_NO_FATAL_FAILURE(StartSampleGame(home, 5, 97));
  GameSpeed = 5;

  // A woodcutter on fresh soil, a smithy fed with ore, a monastery of a town
  // large enough to brew at its cap.
  const int32_t holz = PlaceNearHome(0, btHolzfaellerhuette);
  const int32_t schmiede = PlaceNearHome(0, btSchmiede);
  const int32_t kloster = PlaceNearHome(0, btKloster);
  ASSERT_TRUE(IsBuildingSlot(holz) && IsBuildingSlot(schmiede) && IsBuildingSlot(kloster));
  ASSERT_EQ(Buildings[holz].Type, btHolzfaellerhuette);
  Buildings[holz].State = 2;
  Buildings[schmiede].State = 1;
  Buildings[kloster].State = 3;
  TPlayerRecord& p = Players[0];
  p.Inhabitants = 5000;
  p.Stocks[gHolz] = 40;
  p.Stocks[gErz] = 200;
  p.Stocks[gSchmiedewaren] = 0;
  p.Stocks[gBier] = 7;
  const uint8_t soil = TripleByteLayer.Bytes[CellIndex(Buildings[holz].X, Buildings[holz].Y) * 3 + 1];
  ASSERT_EQ(soil, 255);  // every map starts fertile

  // Run to the first day of the next month, then through that month.
  TStepClock clock;
  const int32_t startMonth = GameState.Month;
  for (int32_t ticks = 0; GameState.Month == startMonth; ++ticks) {
    RunStepTick(clock);
    ASSERT_LT(ticks, 2 * 17 * 31);
  }
  const int32_t month = GameState.Month;
  const TPlayerRecord start = Players[0];
  for (int32_t ticks = 0; GameState.Month == month; ++ticks) {
    RunStepTick(clock);
    ASSERT_LT(ticks, 2 * 17 * 31);
  }

  // Woodcutter at level 2: the soil wears by one each pass, so the month's two
  // passes saw it at n + 1 and n, where n is what is left.
  const int32_t n = TripleByteLayer.Bytes[CellIndex(Buildings[holz].X, Buildings[holz].Y) * 3 + 1];
  EXPECT_LE(n, 253);
  EXPECT_EQ(Players[0].Stocks[gHolz] - start.Stocks[gHolz], 2 * ((n + 1) / 25) + 2 * (n / 25));
  // Smithy at level 1: 10 ore a pass, (ore div 20) goods a delivery.
  const int32_t ore = start.Stocks[gErz];
  EXPECT_EQ(Players[0].Stocks[gErz], ore - 20);
  EXPECT_EQ(Players[0].Stocks[gSchmiedewaren] - start.Stocks[gSchmiedewaren], (ore - 10) / 20 + (ore - 20) / 20);
  // Monastery at level 3 and its cap of 16.
  EXPECT_EQ(Players[0].Stocks[gBier] - start.Stocks[gBier], 2 * 16 * 3);
  // A producer raises the storage of its good while it stands.
  EXPECT_EQ(Players[0].StorageCapacity[gBier], 500);
  EXPECT_EQ(Buildings[kloster].OutputRate, 16);
  fixture::UnbindOutcalls();
}

}  // namespace
