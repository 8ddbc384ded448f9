#include "simulation/EndTests.h"

#include <algorithm>

#include "simulation/MissionGoals.h"
#include "simulation/SeasonOutcalls.h"
#include "world/GameFlags.h"
#include "world/PlayerStocks.h"
#include "world/Random.h"
#include "world/WorldData.h"

std::string GameEndMessage;

namespace {

bool HasPrince(int32_t player) {
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner == player && Figures[f].Type == ftPrinz) return true;
  return false;
}

// When several tests fail in one step, the first one is the reason given, so that
// the reason and the message shown with it always agree.
void Lose(int32_t reason, const char* message) {
  if (GameResult == 2) return;
  GameResult = 2;
  GameState.LoseReason = reason;
  if (message != nullptr) GameEndMessage = message;
}

void RunGoalTests() {
  auto& g = GameState;
  const int32_t local = g.LocalPlayer;
  if (NetworkGame == 1) {
    g.GoalPlayer = local;
    if (GameResult != 0 || !IsPlayerIndex(local)) return;
    RunMissionGoal(g.GoalIds[local]);
    // In a network game the others learn of their own win and tell us.
    if (GameResult == 2) GameResult = 0;
    return;
  }
  for (int32_t p = 0; p <= LastPlayerTakingPart(); ++p) {
    g.GoalPlayer = p;
    if (GameResult != 0) continue;
    if (RunMissionGoal(g.GoalIds[p]) && GameResult == 2 && p != local) g.LoseReason = lrGoalOfPlayer0 + p;
  }
}

}  // namespace

void RunLoseTests() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  const auto& player = Players[local];
  if (int64_t{player.Money} < -2 * int64_t{player.Inhabitants}) Lose(lrDebts, "Zu viel Schulden, Spiel beendet.");
  const int32_t margin = PlayerRandomInt(local, InhabitantsMargin);
  if (player.Inhabitants < LeastInhabitants + margin) Lose(lrFewInhabitants, "Sie haben zu wenig Einwohner");
  if (!HasPrince(local) && player.BuildingCounts[btHaupthaus] < 1) Lose(lrNoRuler, nullptr);
  if (player.Standing < LeastStanding) Lose(lrNoStanding, nullptr);
}

void RunEndTests() {
  const int32_t before = GameResult;
  if (NetworkGame != 1 && GameResult == 0) RunLoseTests();
  ClampPlayerStocks();
  RunGoalTests();
  // The others are told once, on the step the game was won.
  if (NetworkGame == 1 && GameResult == 1 && before != 1) {
    const int32_t local = GameState.LocalPlayer;
    for (int32_t p = 0; p <= LastPlayerTakingPart(); ++p)
      if (p != local) SeasonOutcalls.SendPlayerLost(p, lrGoalOfPlayer0 + local);
  }
}
