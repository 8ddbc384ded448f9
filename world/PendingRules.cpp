#include "world/PendingRules.h"

#include <cstdlib>

#include "world/WorldData.h"

void FixPage7ImageSizes() {}
void LoadViewSurfaces() {}
void LoadPanelBitmaps() {}
void LoadBuildingIconSurfaces() {}
void UpdateBuildingInfoPanel(int32_t) {}
void ChooseWaterEntryPoints() {}

namespace {
std::string ProgramFolderStandIn() {
  const char* home = std::getenv("ZAV_HOME");
  return home != nullptr && *home != '\0' ? home : ".";
}
}  // namespace

std::string GetMapPath(std::string_view name) { return ProgramFolderStandIn() + "/MAP/" + std::string(name); }
std::string GetGamesPath(std::string_view name) { return ProgramFolderStandIn() + "/GAMES/" + std::string(name); }

void SetImageCell(std::string_view, int32_t) {}
bool IsControlVisible(std::string_view) { return true; }

namespace platform {
int16_t GetAsyncKeyState(int) { return 0; }
uint32_t GetTickCount() { return 0; }
}  // namespace platform

void ClearAllRoutes() {}
void FindRoute(int32_t) {}
bool LoadGameFile(const std::string&) { return false; }
void ShowStatusTexts() {}
void UpdatePlayerTotals() {}
// What the credit does in a single game.
void NetCreditMoney(int32_t player, int32_t amount) {
  if (IsPlayerIndex(player)) Players[player].Money += amount;
}

void AdvanceConstruction() {}
void ShowTrainingTime(int32_t, int32_t) {}
