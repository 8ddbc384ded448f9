#include "simulation/PlayerDrift.h"

#include <algorithm>
#include <string>

#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/Training.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t EventInhabitants = 325;
constexpr int32_t InhabitantsPerEventLevel = 400;

int32_t TrendStep(std::string_view image) {
  switch (GetImageCell(image)) {
    case 1:
      return 1;
    case 2:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

// The level is this machine's own (its player's inhabitants raise it, its priests
// spend it), so whether a draw is made differs between the machines of a network
// game: it comes from the player's own stream, not the world's.
void RaiseRandomEventLevel() {
  auto& g = GameState;
  if (g.RandomEventLevel >= 1 || !IsPlayerIndex(g.LocalPlayer)) return;
  const int32_t draw = PlayerRandomInt(g.LocalPlayer, 8);
  const int32_t inhabitants = Players[g.LocalPlayer].Inhabitants;
  if (inhabitants > EventInhabitants && draw == 4)
    g.RandomEventLevel = std::min(inhabitants / InhabitantsPerEventLevel, MaxRandomEventLevel);
}

void ResetPlayerWord206() {
  if (IsPlayerIndex(GameState.LocalPlayer)) Players[GameState.LocalPlayer].GoodValues[0] = 5;
}

void AdjustMood() {
  if (!IsPlayerIndex(GameState.LocalPlayer)) return;
  int32_t& standing = Players[GameState.LocalPlayer].Standing;
  const int32_t moved = standing + TrendStep("topeeinwohner") + TrendStep("topversorgung");
  standing = std::clamp(moved, 0, MaxStanding);
}

void ShowTrainingField(int32_t figureType, int32_t job) {
  if (job < 0 || job >= TrainingJobSlots || figureType < 0 || figureType >= 23) return;
  const auto& j = GameState.TrainingJobs[job];
  if (j.Owner != GameState.LocalPlayer) return;
  const std::string_view label = TrainingLabel(figureType);
  if (label.empty()) return;
  SetControlVisible(label, true);
  SetLabelText(label, std::to_string(j.Remaining));
}
