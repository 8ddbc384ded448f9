#include "world/PendingRules.h"

#include "world/WorldData.h"

void FixPage7ImageSizes() {}
void LoadViewSurfaces() {}
void LoadPanelBitmaps() {}
void LoadBuildingIconSurfaces() {}
void UpdateBuildingInfoPanel(int32_t) {}
void ChooseWaterEntryPoints() {}

bool LoadGameFile(const std::string&) { return false; }
void ShowStatusTexts() {}
void UpdatePlayerTotals() {}
// What the credit does in a single game.
void NetCreditMoney(int32_t player, int32_t amount) {
  if (IsPlayerIndex(player)) Players[player].Money += amount;
}

void AdvanceConstruction() {}
void ShowTrainingTime(int32_t, int32_t) {}
