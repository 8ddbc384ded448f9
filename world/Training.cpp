/*
 * Starts and cancels training jobs and keeps the labels of the training panel in step with them.
 * StartTraining checks the money, claims a free record in GameState.TrainingJobs, shows it, and
 * then either charges the player or passes the training on to the host. CancelTrainingAt frees the
 * records that belong to a building slot. The job table is the shared state, and the label
 * functions find their control by figure type through TrainingLabel.
 */
#include "world/Training.h"

#include <array>
#include <string>

#include "world/NetOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Slots.h"
#include "world/TextTables.h"
#include "world/WorldData.h"

namespace {

// The index is the figure type, so the order must follow the type numbers. Entry 13 is empty, and
// the label functions return at once for it.
constexpr std::array<std::string_view, 23> TrainingLabels = {
    "gv0lbauer",    "gv0ljaeger", "gv0lkund",       "gv0lSicher",   "gv0lGounverneur", "gv0lHolz",
    "gv0lErz",      "gv0lZinn",   "gv0lStein",      "gv0lpriester", "gv0lgold",        "gv0lEroberer",
    "gv0lHaendler", "",           "gv0lSchmuggler", "gv0lFischer",  "gv0lWachman",     "gv0lKohle",
    "gv0lLehm",     "gv0lWein",   "gv0lSeide",      "gv0lsaboteur", "gv0lspion",
};

constexpr int32_t FreeJobSlot = 255;

struct TTrainingTime {
  int32_t Type, Time;
};
constexpr TTrainingTime TrainingTimes[] = {
    {ftBauer, 3},
    {ftPelzjaeger, 4},
    {ftHolzfaeller, 5},
    {ftErzbergarbeiter, 6},
    {ftZinnbergarbeiter, 6},
    {ftKohlebergarbeiter, 4},
    {ftSteinbergarbeiter, 5},
    {ftTongraeber, 4},
    {ftGoldschuerfer, 7},
    {ftWeinbauer, 6},
    {ftSeidenbauer, 7},
    {ftFischer, 8},
    {ftGouverneur, 18},
    {ftPriester, 10},
    {ftKundschafter, 5},
    {ftSicherheitsposten, 12},
    {ftWachmann, 7},
    {ftEroberer, 16},
    {ftHaendler, 10},
    {ftSchmuggler, 14},
    {ftSpion, 10},
    {ftSaboteur, 12},
    {ftReiter, 6},
};

}  // namespace

int32_t TrainingTime(int32_t figureType) {
  // The table is searched by type, so its order is free; a type without an entry gets time 0.
  for (const TTrainingTime& t : TrainingTimes)
    if (t.Type == figureType) return t.Time;
  return 0;
}

std::string_view TrainingLabel(int32_t figureType) {
  if (figureType < 0 || figureType >= static_cast<int32_t>(TrainingLabels.size())) return {};
  return TrainingLabels[static_cast<size_t>(figureType)];
}

bool StartTraining(int32_t x, int32_t y, int32_t player, int32_t buildingSlot, int32_t time, int32_t figureType) {
  if (!IsPlayerIndex(player) || !IsFigureType(figureType)) return false;
  const bool local = player == GameState.LocalPlayer;
  const int32_t cost = GameState.TrainingCosts[figureType];
  // ftReiter skips the money test, yet its cost is still passed to the charge below.
  if (figureType != ftReiter && cost > Players[player].Money) {
    if (local) {
      SetStatusText("Sie haben zu wenig Geld zum Ausbilden");
      ResetTrainingLabel(figureType);
    }
    return false;
  }
  const int32_t job = FindFreeTrainingJob();
  // Nothing has been charged or written yet, so a full job table needs no undoing; the call fails
  // without a status text.
  if (job < 0) return false;
  auto& j = GameState.TrainingJobs[job];
  j.PersonType = static_cast<uint16_t>(figureType);
  j.X = x;
  j.Y = y;
  j.Owner = static_cast<uint16_t>(player);
  j.Remaining = time;
  j.BuildingSlot = buildingSlot;
  PageOutcalls.ShowTrainingField(figureType, job);
  // A client's training is paid to the host, which keeps it: a client's figure is
  // created only for a training the host took.
  if (NetOutcalls.HasWorldAuthority())
    NetOutcalls.NetChargeMoney(player, cost);
  else
    NetOutcalls.NetBeginTraining(player, buildingSlot, figureType);
  return true;
}

void CancelTrainingAt(int32_t, int32_t buildingSlot) {
  for (auto& j : GameState.TrainingJobs) {
    if (j.Owner == NoOwner || j.BuildingSlot != buildingSlot) continue;
    // Kept aside because the record is cleared before the label is checked; uncleared, the
    // cancelled job could still count as running and hold its label.
    const int32_t owner = j.Owner, type = j.PersonType;
    j.Remaining = 0;
    j.X = 0;
    j.Y = 0;
    j.PersonType = 0;
    j.Owner = NoOwner;
    j.BuildingSlot = FreeJobSlot;
    // The panel refuses a type while its label shows: a label left standing would
    // keep the type from ever being trained again.
    if (owner == GameState.LocalPlayer) HideLabelUnlessTrainingRuns(type);
  }
}

void HideLabelUnlessTrainingRuns(int32_t figureType) {
  const std::string_view label = TrainingLabel(figureType);
  if (label.empty()) return;
  // The local player's jobs of one type share a label, so a second one still running keeps it in
  // place.
  for (const auto& j : GameState.TrainingJobs)
    if (j.Owner == GameState.LocalPlayer && j.PersonType == figureType && j.Remaining > 0) return;
  SetControlVisible(label, false);
}

void ShowTrainingTime(int32_t figureType, int32_t job) {
  const std::string_view label = TrainingLabel(figureType);
  if (label.empty() || job < 0 || job >= TrainingJobSlots) return;
  SetControlVisible(label, false);
  SetLabelText(label, std::to_string(GameState.TrainingJobs[job].Remaining));
}

void ResetTrainingLabel(int32_t figureType) {
  const std::string_view label = TrainingLabel(figureType);
  if (label.empty()) return;
  SetControlVisible(label, false);
  SetLabelText(label, "0");
}

void ShowTrainingCostText(int32_t figureType) {
  if (!IsFigureType(figureType)) return;
  SetStatusText(std::string(FigureTypeNames[static_cast<size_t>(figureType)]) + "  " +
                std::to_string(GameState.TrainingCosts[figureType]) + " Taler");
}

void StartFreeTrainingAtType23() {
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    const auto& b = Buildings[s];
    // A free slot may still carry the type of the Markt it once held.
    if (b.Type != btMarkt || !IsPlayerIndex(b.Owner)) continue;
    // With several local markets, the one in the highest slot stays in LocalMarktSlot.
    if (b.Owner == GameState.LocalPlayer) GameState.LocalMarktSlot = s;
    // The result is ignored: a market for which no job is free simply gets no training here, and
    // the loop goes on.
    StartTraining(b.X, b.Y + 5, b.Owner, s, TrainingTime(ftReiter), ftReiter);
  }
}
