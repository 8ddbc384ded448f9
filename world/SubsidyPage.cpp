/*
 * Runs the subsidy page, the trade centre's click areas and the customs level, and leads back to
 * the building page. Clicks change SubsidyGood or the local player's level in GameState, then call
 * OpenSubsidyPage, which redraws the pictures from that state. The customs level has no such
 * variable here: it lives in its picture's cell.
 */
#include "world/SubsidyPage.h"

#include <algorithm>
#include <string>

#include "world/BuildingDialogs.h"
#include "world/BuildingNames.h"
#include "world/ClickRange.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/TextTables.h"
#include "world/TradeContracts.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t LevelSound = 65;

// The subsidy good shown; a foreign saved game may hold any number there.
int32_t& ShownGood() {
  // The corrected number is written back, so later readers of SubsidyGood also get a valid index.
  GameState.SubsidyGood = std::clamp(GameState.SubsidyGood, 0, MarketGoodsCount - 1);
  return GameState.SubsidyGood;
}

void StepGood(int32_t step) {
  int32_t& good = ShownGood();
  // Adding MarketGoodsCount keeps the sum from going negative: from good 0, a step of -1 gives the
  // last good, and a step of 1 from the last gives 0.
  good = (good + step + MarketGoodsCount) % MarketGoodsCount;
  OpenSubsidyPage();
}

bool OnBackArea(int32_t x, int32_t y) { return TClickRange{1, 200}.Holds(x) && TClickRange{296, 313}.Holds(y); }

}  // namespace

void OpenSubsidyPage() {
  SetNotebookPage("AABauObjPanel", panel_page::Subsidies);
  const int32_t local = GameState.LocalPlayer;
  const int32_t good = ShownGood();
  // Without a valid local player the page still opens and shows level 0.
  const int32_t level = IsPlayerIndex(local) ? GameState.Subsidies[local][good] : 0;
  SetImageCell("Subventionenimage", level);
  SetImageCell("sgimage", level);
  SetImageCell("Subimage_gut", good);
}

void ClickSubsidyLevel() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  SoundOutcalls.PlaySoundEffect(LevelSound);
  // The level is the player's own setting: only its own production and its own
  // monthly payment read it, both on its own machine.
  int32_t& level = GameState.Subsidies[local][ShownGood()];
  // Clamping first brings a stray level into range: 2 becomes 3, 3 becomes 0, and a stored 7
  // counts as 3 and so also becomes 0.
  level = (std::clamp(level, 0, MaxSubsidyLevel) + 1) % (MaxSubsidyLevel + 1);
  OpenSubsidyPage();
}

void NextSubsidyGood() { StepGood(1); }
void PrevSubsidyGood() { StepGood(-1); }

void ClickSubsidyPage(int32_t x, int32_t y) {
  if (TClickRange{86, 208}.Holds(y)) {
    if (TClickRange{13, 43}.Holds(x)) PrevSubsidyGood();
    if (TClickRange{155, 185}.Holds(x)) NextSubsidyGood();
  }
  if (OnBackArea(x, y)) ReturnToBuildingPage();
}

// Only the height matters, and the two bands do not overlap, so one click triggers at most one
// action.
void ClickTradeCentre(int32_t, int32_t y) {
  if (TClickRange{161, 179}.Holds(y)) OpenSubsidyPage();
  if (TClickRange{121, 149}.Holds(y)) CancelTradeContract();
}

void CycleCustomsLevel() {
  SoundOutcalls.PlaySoundEffect(LevelSound);
  SetImageCell("Zollimage", (std::clamp(GetImageCell("Zollimage"), 0, 3) + 1) % 4);
}

int32_t CustomsOfferOdds() {
  static constexpr int32_t Odds[] = {50, 100, 200, 400};
  // The clamp keeps an unexpected picture cell from reading outside the four odds.
  return Odds[std::clamp(GetImageCell("Zollimage"), 0, 3)];
}

void ReturnToBuildingPage() {
  SetNotebookPage("AABauObjPanel", panel_page::Building);
  const int32_t type = GameState.ClickedBuildingType;
  const int32_t slot = GameState.SelectedBuilding;
  // The panel page has already switched by now; without a valid type its contents stay as they
  // were.
  if (!IsBuildingType(type)) return;
  SetNotebookPage("AAGebaeudeNoteBook", type);
  PageOutcalls.UpdateBuildingInfoPanel(type);
  SetImageCell("GebaeudeImage", type);
  const std::string name = IsBuildingSlot(slot) ? GetBuildingName(slot) : "";
  SetLabelText("NameLabel", name + " " + std::string(BuildingTypeNames[static_cast<size_t>(type)]));
  // The gauges need a real building's record, whereas the type's page and name can be shown
  // without one.
  if (!IsBuildingSlot(slot)) return;
  SetControlWidth("EffiktivitaetImage", Buildings[slot].Efficiency);
  // Condition is scaled to a width of 0..99: 750 gives 75, and 1200 is cut to 999 and gives 99.
  SetControlWidth("Zustandimage", std::clamp(Buildings[slot].Condition, 0, 999) / 10);
}
