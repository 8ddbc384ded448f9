#pragma once
// The local player's report pages of the side panel and the jumps to its houses:
// the build-menu tab, the info pages (goods, production, the scenario goal, the
// four players' goods trends), the statistics page, the start view, and the view
// jump to the local player's house of a type (top-bar pictures; the digit keys
// reach it through PageOutcalls).
// They write only to the main window's controls, the status text and the view.
#include <cstdint>

// Pages of the side panel notebook "AABauObjPanel".
namespace panel_page {
constexpr int32_t BuildMenu = 0, Info = 3, Statistics = 4, Building = 6, StartView = 9, HarbourBuy = 10,
                  HarbourSell = 11, Subsidies = 12, TradeContracts = 13, Info1 = 14, Info2 = 15, Trends1 = 16,
                  Trends2 = 17;
}

// Scrolls the view to the local player's house of the type: the view remembered
// for the type when both its values are set, else the house in the highest slot.
// Without such a house: status text "Dieses Haus ist noch nicht gebaut".
void ShowHouseOfType(int32_t type);

// The fixed-type entries of the top bar and the digit keys.
inline void OpenHouseDialog4() { ShowHouseOfType(4); }
inline void OpenHouseDialog0() { ShowHouseOfType(0); }
inline void OpenHouseDialog23() { ShowHouseOfType(23); }
inline void OpenHouseDialog22() { ShowHouseOfType(22); }
inline void OpenHouseDialog21() { ShowHouseOfType(21); }
inline void OpenHouseDialog29() { ShowHouseOfType(29); }
inline void OpenHouseDialog28() { ShowHouseOfType(28); }
inline void OpenHouseDialog14() { ShowHouseOfType(14); }
inline void OpenHouseDialog27() { ShowHouseOfType(27); }
inline void OpenHouseDialog26() { ShowHouseOfType(26); }
inline void OpenHouseDialog25() { ShowHouseOfType(25); }

// The house type a top-bar picture toph1image..toph9image (1..9) jumps to; -1 for none.
int32_t HouseTypeOfTopBarPicture(int32_t picture);

void OpenBuildMenu();
// The page of the current statistics view 0..4 (another view only lights the tab).
void ShowInfoPage();
void OpenStatisticsPage();
// The statistics page's bars, time played and sectors from the world as it is now.
void ShowStatisticsFigures();
void ShowStartView();

// A statistics bar's height for a value: 89 - value, kept within 0..89.
int32_t StatisticsBarHeight(int32_t value);
