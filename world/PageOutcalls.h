#pragma once
// The side panel's pages and the dialogs the rules open or refresh: building and
// figure information, training, status texts, the market's buy page, the info
// page and the build menu. The shell binds them; unbound, nothing is shown.
#include <cstdint>

struct TPageOutcalls {
  void (*UpdateBuildingInfoPanel)(int32_t type);
  void (*ShowSelectedFigureInfo)();
  void (*ShowTrainingField)(int32_t figureType, int32_t job);
  void (*ShowTrainingButtons)();
  void (*ShowStatusTexts)();
  void (*ShowInfoPage)();
  void (*OpenBuildMenu)();
  void (*OpenStatisticsPage)();
  void (*ShowStatisticsFigures)();  // the open statistics page's bars, time and sectors anew
  void (*ShowSellGoodFigures)();    // the open one-good sell page's figures anew
  void (*ShowMarkedGoodsFigures)();  // the open bulk sell page's good info and total anew
  void (*ShowHouseOfType)(int32_t type);  // the view to the local player's house of that type
  void (*ResetDemolishImages)();
  void (*ClearMarketBuyModeButtons)();
  void (*DrawMarketBuyPage)(int32_t mode);
  void (*PlaceInfoGauge)(int32_t x, int32_t y, int32_t value, const char* control);
};

extern TPageOutcalls PageOutcalls;

// The entries as they stand before any binding.
TPageOutcalls UnboundPageOutcalls();
