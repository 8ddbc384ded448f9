// A month of simulated time on a generated scenario: the clock runs the step, the
// calendar moves by the game speed, and the month end charges what the cost
// tables and the tax table say.
#include <gtest/gtest.h>

#include <array>

#include "fixtures/MapFixture.h"
#include "fixtures/Outcalls.h"
#include "multiplayer/MultiplayerBindings.h"
#include "shell/PanelBindings.h"
#include "simulation/Calendar.h"
#include "simulation/ScenarioStart.h"
#include "simulation/SimulationStep.h"
#include "tools/SampleMaps.h"
#include "world/NewGame.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/Training.h"

namespace {

int32_t UpkeepOf(int32_t player) {
  int32_t sum = 0;
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    sum += Players[player].BuildingCounts[t] * GameState.BuildingCosts[t][1];
  return sum;
}

TEST(MonthOnScenarioTest, AMonthOfStepsChargesTheTablesAmounts) {
  const TTempHome home;
  fixture::UnbindOutcalls();
  BindNetOutcalls();
  BindPanelLinks();
  ASSERT_NO_FATAL_FAILURE(StartSampleGame(home, 3, 4321));
  SetImageCell("gv04steuer", 2);
  GameSpeed = 5;

  // The first step closes the month the game starts in.
  TStepClock clock;
  while (!RunStepTick(clock)) {}
  ASSERT_EQ(GameState.LastMonth, GameState.Month);
  const int32_t month = GameState.Month;

  std::array<int32_t, MaxPlayers> money{};
  for (int32_t p = 0; p < MaxPlayers; ++p) money[p] = Players[p].Money;
  int32_t upkeepSeen = 0;
  for (int32_t p = 0; p < MaxPlayers; ++p) upkeepSeen += UpkeepOf(p);
  ASSERT_GT(upkeepSeen, 0);
  const int32_t inhabitants = Players[0].Inhabitants;
  int32_t citizenHouses = 0;
  for (const auto& b : Buildings)
    if (b.Owner == 0 && b.Type == btBuergerhaus && b.State != 0) citizenHouses += b.State * inhabitants / 10;

  // One month at speed 5: 2 step ticks a calendar tick, 17 x 30 calendar ticks.
  int32_t ticks = 0;
  while (GameState.Month == month) {
    RunStepTick(clock);
    ++ticks;
    ASSERT_LT(ticks, 2 * 17 * 30 + 2);
  }
  RunStepTick(clock);  // the step that sees the new month
  EXPECT_EQ(GameState.LastMonth, GameState.Month);
  EXPECT_EQ(GameState.MonthTax, inhabitants * 16 / 10);
  EXPECT_EQ(Players[0].Money, money[0] - citizenHouses + GameState.MonthTax - UpkeepOf(0));
  for (int32_t p = 1; p < MaxPlayers; ++p) EXPECT_EQ(Players[p].Money, money[p] - UpkeepOf(p)) << p;
  EXPECT_EQ(GetLabelText("Statistikeinnahmen"), std::to_string(GameState.MonthTax));
  fixture::UnbindOutcalls();
}

}  // namespace
