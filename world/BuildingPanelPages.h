#pragma once
// Which pages of the side panel belong to the selected building: its own page and
// the pages its buttons open (market, harbour, subsidies, contracts). The map marks
// the selected building only while one of them shows.
#include <cstdint>

#include "world/BuildingDialogs.h"
#include "world/MarketBuyPage.h"
#include "world/MarketButtons.h"
#include "world/PanelLinks.h"

constexpr bool IsBuildingPanelPage(int32_t page) {
  switch (page) {
    case MarketBuyPanelPage:
    case MarketSellPanelPage:
    case MarketOneGoodPanelPage:
    case panel_page::Building:
    case panel_page::HarbourBuy:
    case panel_page::HarbourSell:
    case panel_page::Subsidies:
    case panel_page::TradeContracts: return true;
    default: return false;
  }
}

inline bool BuildingPanelShown() { return IsBuildingPanelPage(GetNotebookPage("AABauObjPanel")); }
