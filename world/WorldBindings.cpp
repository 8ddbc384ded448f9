/*
 * Replaces entries of the economy, view and page tables with the world's own functions. A call
 * through a table before this runs still reaches the earlier entry, and view entries not assigned
 * here keep what they held.
 */
#include "world/WorldBindings.h"

#include "world/AlcoholTax.h"
#include "world/BuildingDialogs.h"
#include "world/EconomyOutcalls.h"
#include "world/MarketBuyPage.h"
#include "world/MarketOffers.h"
#include "world/MarketPrices.h"
#include "world/PageOutcalls.h"
#include "world/ViewOutcalls.h"
#include "world/ViewState.h"
#include "world/Visibility.h"

void BindWorldOutcalls() {
  EconomyOutcalls.AdjustMarketPrices = AdjustMarketPrices;
  EconomyOutcalls.CollectAlcoholTax = CollectAlcoholTax;
  ViewOutcalls.RevealAround = RevealAround;
  PageOutcalls.ShowInfoPage = ShowInfoPage;
  PageOutcalls.OpenBuildMenu = OpenBuildMenu;
  PageOutcalls.OpenStatisticsPage = OpenStatisticsPage;
  PageOutcalls.ShowStatisticsFigures = ShowStatisticsFigures;
  PageOutcalls.ShowSellGoodFigures = ShowSellGoodFigures;
  PageOutcalls.ShowMarkedGoodsFigures = ShowMarkedGoodsFigures;
  PageOutcalls.ShowHouseOfType = ShowHouseOfType;
  PageOutcalls.ClearMarketBuyModeButtons = ClearMarketBuyModeButtons;
  PageOutcalls.DrawMarketBuyPage = DrawMarketBuyPage;
  // The table entry takes a 32-bit value and the function a byte, so the pointer types differ and
  // a wrapper converts. Only the low 8 bits survive: 256 would arrive as 0.
  ViewOutcalls.SetViewMarkIfEmpty = [](int32_t x, int32_t y, int32_t value) {
    SetViewMarkIfEmpty(x, y, static_cast<uint8_t>(value));
  };
}
