/*
 * Counts every unfinished building down by one per pass and derives its condition and stage from
 * the time left. When the time reaches 0, the building starts the work of its type, and then the
 * side panel is refreshed.
 */
#include "world/Construction.h"

#include <algorithm>
#include <climits>
#include <string>

#include "world/BuildingNames.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/TextTables.h"
#include "world/Training.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t BuildingPage = 6;

void StartWork(int32_t slot) {
  const auto& b = Buildings[slot];
  // The owner indexes FishingWater below, so a free slot's 255 must not get past here.
  if (!IsPlayerIndex(b.Owner)) return;
  switch (b.Type) {
    case btFischerhuette:
      if (GameState.FishingWater[b.Owner].BoatFlag == 0) PlaceFishingWater(b.Owner, b.X, b.Y);
      break;
    case btMarkt:
      if (b.Owner == GameState.LocalPlayer) {
        GameState.LocalMarktSlot = slot;
        StartTraining(b.X, b.Y + 5, b.Owner, slot, TrainingTime(ftReiter), ftReiter);
      }
      break;
    case btHolzfaellerhuette:
      ViewOutcalls.MarkNearbyObjects(b.X, b.Y);
      break;
    default:
      break;
  }
}

void RefreshBuildingPage(int32_t slot) {
  auto& g = GameState;
  if (slot == g.SelectedBuilding && GetNotebookPage("AABauObjPanel") == BuildingPage) {
    auto& b = Buildings[slot];
    const int32_t type = g.ClickedBuildingType;
    SetNotebookPage("AAGebaeudeNoteBook", type);
    SetImageCell("GebaeudeImage", type);
    const std::string typeName = IsBuildingType(type) ? std::string(BuildingTypeNames[static_cast<size_t>(type)]) : "";
    SetLabelText("NameLabel", GetBuildingName(slot) + " " + typeName);
    SetControlWidth("EffiktivitaetImage", b.Efficiency);
    b.Efficiency = 5;
  } else if (IsBuildingSlot(g.SelectedBuilding)) {
    // Another building is selected, or its page is not showing: only the condition gauge is
    // redrawn, a condition of 600 as width 60.
    SetControlWidth("Zustandimage", Buildings[g.SelectedBuilding].Condition / 10);
  }
}

}  // namespace

// Each limit belongs to the lower stage: 87 left gives 5, 86 gives 4, and 20 or less gives 0.
int32_t ConstructionStageFor(int32_t timeLeft) {
  if (timeLeft > 86) return 5;
  if (timeLeft > 72) return 4;
  if (timeLeft > 56) return 3;
  if (timeLeft > 38) return 2;
  if (timeLeft > 20) return 1;
  return 0;
}

void AdvanceConstruction() {
  auto& g = GameState;
  // With a delay of 4 the pass runs when the counter reaches 5, then counting starts again from 0.
  if (g.StepCounter < g.SeasonMoveDelay + 1) return;
  g.StepCounter = 0;
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    auto& b = Buildings[s];
    if (b.ConstructionTimeLeft <= 0) continue;
    --b.ConstructionTimeLeft;
    // 40 left gives 1000 - 400 = 600. The product is 64-bit and floored at INT32_MIN because a
    // huge time left would overflow 32 bits.
    b.Condition = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, 1000 - 10LL * b.ConstructionTimeLeft));
    b.ConstructionStage = static_cast<uint8_t>(ConstructionStageFor(b.ConstructionTimeLeft));
    // Only the step from 1 to 0 gets past this line; later passes skip the building above, so its
    // work starts once.
    if (b.ConstructionTimeLeft != 0) continue;
    StartWork(s);
    RefreshBuildingPage(s);
  }
}
