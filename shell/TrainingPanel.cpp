/*
 * Turns clicks on the training buttons into training jobs and keeps the count labels in step with
 * them. A left click passes the button, allowance and weapon checks, then the building check, and
 * only then asks the simulation to start; weapons and priest allowance go down after that has
 * succeeded. Visible labels serve as the record of running trainings, so they must be rebuilt from
 * the job list whenever the world or the local player changes.
 */
#include "shell/TrainingPanel.h"

#include <algorithm>
#include <string>

#include "simulation/Unlocks.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/Training.h"
#include "world/WorldData.h"

namespace {

int32_t LocalPlayer() { return GameState.LocalPlayer; }

// The building the page shows, when it is still the local player's and stands
// finished: the page may outlive it (demolished, burnt down, taken over).
bool SelectedBuildingTrains() {
  // The slot test stands first because it guards the array index in the two tests after it.
  const int32_t slot = GameState.SelectedBuilding;
  return IsBuildingSlot(slot) && Buildings[slot].Owner == LocalPlayer() && Buildings[slot].ConstructionStage == 0;
}

// The stored tile comes from the saved world: kept on the map.
int32_t OnMap(int32_t v) { return std::clamp(v, 0, MapSize - 1); }

bool ButtonShown(int32_t type) {
  const char* name = TrainingButtonName(type);
  return name != nullptr && IsControlVisible(name);
}

void TakeWeapons(int32_t amount) {
  int32_t& weapons = Players[LocalPlayer()].Stocks[gWaffen];
  weapons = std::max(weapons - amount, 0);
  // The local machine runs its player's stocks; the others learn them from it.
  PlayerEconomyOutcalls.SendPlayerStocks(LocalPlayer());
}

}  // namespace

// Rows give type, weapons needed, weapons taken, cost shown and x tracked; omitted values take the
// struct's defaults. An army row needs one weapon more than it takes, so with {26, 25} a stock of
// 25 is refused and 26 leaves 1.
const std::array<TTrainingButton, 22> TrainingButtonTable = {{
    {ftBauer, 0, 0, true, true},
    {ftPelzjaeger},
    {ftHolzfaeller},
    {ftErzbergarbeiter},
    {ftZinnbergarbeiter, 0, 0, true, true},
    {ftKohlebergarbeiter},
    {ftSteinbergarbeiter},
    {ftTongraeber},
    {ftGoldschuerfer, 0, 0, true, true},
    {ftWeinbauer},
    {ftSeidenbauer},
    {ftFischer},
    {ftGouverneur},
    {ftPriester},
    {ftKundschafter, 0, 0, true, true},
    {ftSicherheitsposten, 26, 25},
    {ftWachmann, 36, 35},
    {ftEroberer, 51, 50},
    {ftHaendler, 0, 0, false},
    {ftSchmuggler, 0, 0, false},
    {ftSpion},
    {ftSaboteur},
}};

const TTrainingButton* TrainingButtonOfType(int32_t type) {
  const auto it = std::find_if(TrainingButtonTable.begin(), TrainingButtonTable.end(),
                               [type](const TTrainingButton& b) { return b.Type == type; });
  return it == TrainingButtonTable.end() ? nullptr : &*it;
}

// Returns a reference into the game state, so lowering the allowance writes RandomEventLevel
// itself.
int32_t& PriestAllowance() { return GameState.RandomEventLevel; }

bool StartTrainingFromButton(int32_t x, int32_t y, int32_t player, int32_t buildingSlot, int32_t duration,
                             int32_t personType) {
  if (player != LocalPlayer()) return false;
  const std::string_view label = TrainingLabel(personType);
  // A type without a label skips this test and, further down, the label update.
  if (!label.empty() && IsControlVisible(label)) {
    SetStatusText(TrainingRunsText);
    return false;
  }
  // The figure comes out five rows below the building, on the map.
  if (!StartTraining(x, std::min(y + 5, MapSize - 1), player, buildingSlot, duration, personType)) return false;
  // The label appears only after the job was accepted; shown earlier, a refused start would block
  // the type with no job behind it.
  if (!label.empty()) {
    SetLabelText(label, std::to_string(duration));
    SetControlVisible(label, true);
  }
  if (personType == ftPriester) PriestAllowance() = std::max(PriestAllowance() - 1, 0);
  return true;
}

void PressTrainingButton(int32_t type, TMouseButton button) {
  const TTrainingButton* b = TrainingButtonOfType(type);
  if (b == nullptr || !IsPlayerIndex(LocalPlayer()) || !ButtonShown(type)) return;
  if (type == ftPriester && PriestAllowance() <= 0) return;
  if (button == mbRight) {
    CancelTrainingByButton(LocalPlayer(), type);
    return;
  }
  if (button != mbLeft) return;
  if (b->WeaponsNeeded > 0 && Players[LocalPlayer()].Stocks[gWaffen] < b->WeaponsNeeded) {
    SetStatusText(NeedWeaponsText);
    return;
  }
  // The sound comes before the building check, so a click is heard even when the building no
  // longer trains.
  SoundOutcalls.PlaySoundEffect(TrainingSound);
  if (!SelectedBuildingTrains()) return;
  const int32_t x = OnMap(GameState.SelectedBuildingX), y = OnMap(GameState.SelectedBuildingY);
  if (StartTrainingFromButton(x, y, LocalPlayer(), GameState.SelectedBuilding, TrainingTime(type), type) &&
      b->WeaponsTaken > 0)
    TakeWeapons(b->WeaponsTaken);
}

void HoverTrainingButton(int32_t type, int32_t formX) {
  const TTrainingButton* b = TrainingButtonOfType(type);
  if (b == nullptr) return;
  if (b->ShowsCost) ShowTrainingCostText(type);
  if (b->TracksX) SetCursorX(formX);
}

void SetTrainingButtonCells() {
  for (const TTrainingButton& b : TrainingButtonTable) SetImageCell(TrainingButtonName(b.Type), b.Type);
}

void RestoreTrainingPanel() {
  SetTrainingButtonCells();
  // Another local player (a typed command) may train other types.
  for (const TTrainingButton& b : TrainingButtonTable) {
    // Everything is hidden and reset first, since the loop over the jobs only shows labels and
    // would leave those of a previous player standing.
    SetControlVisible(TrainingButtonName(b.Type), false);
    ResetTrainingLabel(b.Type);
  }
  ShowTrainingButtons();
  const int32_t local = LocalPlayer();
  for (const TTrainingJob& j : GameState.TrainingJobs) {
    const std::string_view label = TrainingLabel(j.PersonType);
    if (j.Owner != local || j.Remaining <= 0 || label.empty()) continue;
    // The remaining time is written, not the full duration, since the job may be partly done by
    // now.
    SetLabelText(label, std::to_string(j.Remaining));
    SetControlVisible(label, true);
  }
}
