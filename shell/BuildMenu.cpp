/*
 * Offers the building types of one group in seven slots and turns a pressed slot into the type to
 * place. A click on the bar picks the group, and RefillBuildMenu then gives each offered type a
 * slot picture, a text in GameState and an entry in ViewState. Hover and press later read those
 * two arrays, not the pictures. Slots are numbered from 1, the arrays from 0.
 */
#include "shell/BuildMenu.h"

#include <algorithm>
#include <cstring>

#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "shell/SidePanelActions.h"
#include "world/NewGameTables.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/ShortString.h"
#include "world/SidePanel.h"
#include "world/SoundOutcalls.h"
#include "world/TypeTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

uint8_t BuildMenuGroup = NoBuildGroup;

namespace {

constexpr int32_t SlotTextLength = 32;
constexpr int32_t SoundSlot = 62;
constexpr int32_t SoundTab = 31;

TUiImage* Slot(TMainForm& form, int32_t n) { return form.BauObj(n); }

// A type chosen for placement ends the figure selection, so the next press places it.
void ClearFigureSelection() {
  for (auto& f : Figures) f.Selected = 0;
}

// A single building the player has is never offered, whatever its flag says until
// the next milestone check.
bool Offered(int32_t type, int32_t player) {
  return GameState.BuildingUnlocked[type][player] != 0 && BuildingTypes[type].SectorTestByte == BuildMenuGroup &&
         !HasSingleBuilding(player, type);
}

}  // namespace

void SetBuildMenuGroup(TMainForm& form, int32_t group) {
  // Masking turns 9 into 1 and 255 into 7, so NoBuildGroup cannot be set this way.
  BuildMenuGroup = static_cast<uint8_t>(group & 7);
  RefillBuildMenu(form);
}

std::string BuildSlotText(int32_t type) {
  std::string text =
      std::string(BuildingTypes[type].Name) + "  " + std::to_string(GameState.BuildingCosts[type][0]) + " Taler";
  // The cut counts characters as the saved record stores them (one byte each).
  uint8_t stored[SlotTextLength + 1] = {};
  SetShortString(stored, text);
  return GetShortString(stored);
}

void RefillBuildMenu(TMainForm& form) {
  for (int32_t n = 1; n <= BuildSlotCount; ++n)
    if (TUiImage* slot = Slot(form, n)) slot->SetVisible(false);
  // Cleared before the player check, so an invalid local player leaves an empty menu.
  for (auto& text : GameState.BuildSlotTexts) SetShortString(text, "");
  const int32_t player = GameState.LocalPlayer;
  if (player < 0 || player >= MaxPlayers) return;
  int32_t filled = 0;
  for (int32_t t = 0; t < BuildingTypeCount && filled < BuildSlotCount; ++t) {
    if (!Offered(t, player)) continue;
    // Counted before use: if types 4 and 9 are the first offered, slot 1 gets cell 4 and slot 2
    // cell 9.
    ++filled;
    const std::string text = BuildSlotText(t);
    if (TUiImage* slot = Slot(form, filled)) {
      slot->SetCell(t);
      slot->SetVisible(true);
      // Resting on the slot shows its text beside it too, clear of the other slots.
      SetControlHint(*slot, text);
      slot->ShowHint = true;
      slot->HintBeside = true;
    }
    // Text and type are stored even when the slot's picture is missing, so the two arrays stay in
    // step.
    SetShortString(GameState.BuildSlotTexts[filled - 1], text);
    ViewState.BuildMenuSlots[filled - 1] = static_cast<uint8_t>(t);
  }
}

void ShowBuildSlotHint(int32_t n) {
  if (n < 1 || n > BuildSlotCount) return;
  SetHoverText(GetShortString(GameState.BuildSlotTexts[n - 1]));
}

void ChooseBuildSlot(int32_t n) {
  if (n < 1 || n > BuildSlotCount) return;
  SoundOutcalls.PlaySoundEffect(SoundSlot);
  GameState.PlacementType = ViewState.BuildMenuSlots[n - 1];
  // The type is set before this test, so a refusal also drops an earlier choice; the figure
  // selection then stays.
  if (!CanAffordBuilding(GameState.PlacementType)) {
    GameState.PlacementType = NoOwner;
    SetStatusText("Sie haben zu wenig Geld zum Bauen");
    return;
  }
  ClearFigureSelection();
}

// Plays no sound and leaves the stored click alone, so a remembered position can be replayed
// through it.
void SelectBuildingGroup(TMainForm& form, int32_t x, int32_t y) {
  (void)y;  // the bands run across the whole height of the bar
  const TBuildGroupChoice choice = BuildGroupAt(x);
  if (TUiImage* bar = form.FindImage("BauGrImage")) bar->SetCell(static_cast<uint16_t>(choice.Cell));
  SetBuildMenuGroup(form, choice.Group);
}

void ClickBuildGroupBar(TMainForm& form, int32_t x, int32_t y) {
  SoundOutcalls.PlaySoundEffect(SoundTab);
  GameState.GroupBarClickX = x;
  GameState.GroupBarClickY = y;
  SelectBuildingGroup(form, x, y);
}

std::vector<int32_t> OverfullBuildGroups(const std::array<uint8_t, BuildingTypeCount>& groups) {
  std::array<int32_t, 5> counts{};
  // A group number of 5 or more is skipped before it could index past the counts.
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (groups[t] < counts.size() && BuildingCostTable[t].Cost > 0) ++counts[groups[t]];
  std::vector<int32_t> overfull;
  for (size_t g = 0; g < counts.size(); ++g)
    if (counts[g] > BuildSlotCount) overfull.push_back(static_cast<int32_t>(g));
  return overfull;
}

void ResetBuildMenu() {
  BuildMenuGroup = NoBuildGroup;
  std::memset(ViewState.BuildMenuSlots, EmptyBuildMenuSlot, sizeof ViewState.BuildMenuSlots);
}
