#include "world/BuildingDialogs.h"

#include <algorithm>
#include <string>

#include "world/EconomyOutcalls.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"
#include "world/ScenarioTexts.h"
#include "world/ShownProduction.h"
#include "world/SoundOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t ClickSound = 31;
constexpr int32_t SidePanelWidth = 200;

// Lights one of the four tabs below the side panel; the click sounds only when
// the tab was dark.
void LightTab(const char* lit, bool sound) {
  if (sound && GetImageCell(lit) != 1) SoundOutcalls.PlayChannel1Sound(ClickSound);
  for (const char* tab : {"BauImage", "StatistikImage", "InfoImage", "OptionsImage"})
    SetImageCell(tab, tab == std::string_view(lit) ? 1 : 0);
}

void SidePanel(int32_t page) { SetNotebookPage("AABauObjPanel", page); }

std::string Name(const char* prefix, int32_t n) { return prefix + std::to_string(n); }

// Stocks and production figures of ten goods from `first` on the info pages.
void ShowGoods(int32_t first) {
  const TPlayerRecord& p = Players[GameState.LocalPlayer];
  for (int32_t g = first; g < first + 10; ++g) {
    SetImageCell(Name("Infogut", g), g);
    SetLabelText(Name("Ilager", g), std::to_string(std::max(p.Stocks[g], 0)));
    SetLabelText(Name("iprod", g), std::to_string(std::max(ShownProductionOf(GameState.LocalPlayer, g), 0)));
  }
}

// The trend grid of ten goods from `first`: four pictures per good, players 0..3.
void ShowTrends(int32_t first) {
  for (int32_t g = first; g < first + 10; ++g) {
    SetImageCell(Name("BInfogut", g), g);
    for (int32_t p = 0; p < MaxPlayers; ++p) SetImageCell(Name("g", 4 * g + p + 1), GoodTrendLevel(p, g));
  }
}

void ScrollTo(int32_t x, int32_t y) {
  SetViewScroll(x, y);
  UpdateViewOrigin();
}

}  // namespace

void ShowHouseOfType(int32_t type) {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local) || !IsBuildingType(type) || Players[local].BuildingCounts[type] < 1) {
    SetStatusText("Dieses Haus ist noch nicht gebaut");
    return;
  }
  const TPlayerRecord& p = Players[local];
  if (p.ViewX[type] != 0 && p.ViewY[type] != 0) {
    ScrollTo(p.ViewX[type], p.ViewY[type]);
    return;
  }
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    const TBauSpritesInfoIndex& b = Buildings[s];
    if (b.Type != type || b.Owner != local) continue;
    ScrollTo(std::max(b.X * TileWidth - SidePanelWidth, 0), std::max(b.Y * TileHeight - SidePanelWidth, 0));
  }
}

int32_t HouseTypeOfTopBarPicture(int32_t picture) {
  static constexpr int32_t Types[] = {btHaupthaus,       btAusbildungshaus, btMarkt,   btHandelszentrum, btArmeehuette,
                                      btSicherheitshaus, btHafen,           btKloster, btKathedrale};
  return picture >= 1 && picture <= 9 ? Types[picture - 1] : -1;
}

void OpenBuildMenu() {
  LightTab("BauImage", true);
  SidePanel(panel_page::BuildMenu);
}

// Negative stocks are shown as 0 but left in the records: a page is refreshed on one machine only, and the
// records are shared state that the step's own clamp brings to 0 on every machine alike.
void ShowInfoPage() {
  const int32_t view = GameState.StatisticsView;
  if (IsPlayerIndex(GameState.LocalPlayer)) {
    switch (view) {
      case 0:
        if (GetImageCell("InfoImage") != 1) SoundOutcalls.PlayChannel1Sound(ClickSound);
        SidePanel(panel_page::Info);
        ShowGoods(0);
        break;
      case 1:
        SidePanel(panel_page::Info1);
        ShowGoods(10);
        break;
      case 2:
        SidePanel(panel_page::Info2);
        ShowScenarioGoalTexts();
        break;
      case 3:
        SidePanel(panel_page::Trends1);
        ShowTrends(0);
        break;
      case 4:
        SidePanel(panel_page::Trends2);
        ShowTrends(10);
        break;
      default:
        break;
    }
  }
  LightTab("InfoImage", false);
}

int32_t StatisticsBarHeight(int32_t value) { return std::clamp(89 - value, 0, 89); }

void OpenStatisticsPage() {
  EconomyOutcalls.UpdatePlayerTotals();
  LightTab("StatistikImage", true);
  SidePanel(panel_page::Statistics);
  ShowStatisticsFigures();
}

void ShowStatisticsFigures() {
  static constexpr int32_t BarLeft[] = {22, 56, 90, 125, 159};
  for (int32_t i = 0; i < 5; ++i) {
    const std::string bar = Name("s", i + 1);
    SetControlBounds(bar, BarLeft[i], 174, GetControlWidth(bar), StatisticsBarHeight(GameState.LocalTotals[i]));
  }
  // The month shows as its index 0..11, as the players know it.
  SetLabelText("StatistikSpieldauer",
               std::to_string(GameState.Month) + " M  " + std::to_string(GameState.Year - 1) + " J");
  SetLabelText("statistiksektoreingene", std::to_string(GameState.LocalSectors));
  SetLabelText("Statistiksektoralle", std::to_string(GameState.SectorsLeft));
}

void ShowStartView() { SidePanel(panel_page::StartView); }
