#pragma once
// Operations of other units that the new game, the map reader and the map
// helpers call before those units exist. Each does nothing yet (PendingRules.cpp);
// when the unit that owns one lands, delete its line here and in the .cpp and
// include the owner's header instead.
#include <cstdint>
#include <string>

// Side-panel pictures and view surfaces of the shell.
void FixPage7ImageSizes();
void LoadViewSurfaces();
void LoadPanelBitmaps();
void LoadBuildingIconSurfaces();
void UpdateBuildingInfoPanel(int32_t type);
void ChooseWaterEntryPoints();

// Simulation.
bool LoadGameFile(const std::string& path);
void ShowStatusTexts();
void UpdatePlayerTotals();
void NetCreditMoney(int32_t player, int32_t amount);

// Placement, construction and training rules.
void AdvanceConstruction();
void ShowTrainingTime(int32_t type, int32_t job);
