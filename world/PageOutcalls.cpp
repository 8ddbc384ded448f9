/*
 * Fills the page table with functions that show nothing, so the rules run without a user
 * interface. StartNewGame, for one, refreshes panels through it.
 */
#include "world/PageOutcalls.h"

TPageOutcalls UnboundPageOutcalls() {
  // Every entry needs a function: callers do not test for null before calling.
  return TPageOutcalls{
      .UpdateBuildingInfoPanel = [](int32_t) {},
      .ShowSelectedFigureInfo = [] {},
      .ShowTrainingField = [](int32_t, int32_t) {},
      .ShowTrainingButtons = [] {},
      .ShowStatusTexts = [] {},
      .ShowInfoPage = [] {},
      .OpenBuildMenu = [] {},
      .OpenStatisticsPage = [] {},
      .ShowStatisticsFigures = [] {},
      .ShowSellGoodFigures = [] {},
      .ShowMarkedGoodsFigures = [] {},
      .ShowHouseOfType = [](int32_t) {},
      .ResetDemolishImages = [] {},
      .ClearMarketBuyModeButtons = [] {},
      .DrawMarketBuyPage = [](int32_t) {},
      .PlaceInfoGauge = [](int32_t, int32_t, int32_t, const char*) {},
  };
}

TPageOutcalls PageOutcalls = UnboundPageOutcalls();
