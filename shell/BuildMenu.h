#pragma once
// The build menu on the side panel's first page: seven slots above the group bar.
// A group shows, in ascending type order, the building types of that group the
// local player may build; a slot's text (name and cost) shows on the status line.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/WorldTypes.h"

class TMainForm;

constexpr int32_t BuildSlotCount = 7;
constexpr uint8_t NoBuildGroup = 255;

// 255 until a group is chosen, then 0 "Staat", 1 "Handel", 2 "Industrie",
// 3 "Militär", 4 "Religion".
extern uint8_t BuildMenuGroup;

// The low three bits of `group` become the group; the slots are filled anew.
void SetBuildMenuGroup(TMainForm& form, int32_t group);
// Fills the slots for BuildMenuGroup: hides all, empties the texts, then fills
// slot after slot; types beyond the seventh are not offered.
void RefillBuildMenu(TMainForm& form);
// The text of a slot: "name  cost Taler", cut after 32 characters.
std::string BuildSlotText(int32_t type);
// Slot n (1..7) hovered: its text on the status line.
void ShowBuildSlotHint(int32_t n);
// Slot n (1..7) pressed: its type is chosen for placement unless the money does
// not reach its cost (then the choice is dropped with a refusal on the status line).
void ChooseBuildSlot(int32_t n);
// The group bar: the band under x chooses the group (BuildGroupAt) and the bar
// shows the band's cell.
void SelectBuildingGroup(TMainForm& form, int32_t x, int32_t y);
// The group bar pressed at (x, y): remembered for the refill when a type becomes
// available, then the group chosen.
void ClickBuildGroupBar(TMainForm& form, int32_t x, int32_t y);

// The data check of the groups: those (0..4) holding more types the menu can offer
// (a build cost above 0; the others are founded by figures) than it has slots.
// The menu would never offer the types past the seventh.
std::vector<int32_t> OverfullBuildGroups(const std::array<uint8_t, BuildingTypeCount>& groups);

// Program start: no group, all slots empty.
void ResetBuildMenu();
