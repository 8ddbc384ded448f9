#include "shell/Navigation.h"

#include <array>
#include <string>

#include "graphics/DSSTREAM.h"
#include "graphics/Overview.h"
#include "shell/MainForm.h"
#include "shell/OptionsPage.h"
#include "shell/SavePage.h"
#include "shell/ShellState.h"
#include "world/MapHelpers.h"
#include "world/MarketBuyPage.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t SoundTab = 31;
constexpr int32_t NoMarket = 5000;
constexpr int32_t PageOptions = 5;
constexpr int32_t OptionsPages[] = {0, 1, 2, 4};  // per options tab; 3 is the exit's confirmation
constexpr int32_t OptionsConfirmExit = 3, OptionsSaveGame = 4;
constexpr const char* BottomTabs[] = {"OptionsImage", "InfoImage", "StatistikImage", "HandelsImage", "BauImage"};

// Lights one tab of the bottom bar; sound only when it was not lit yet.
void LightTab(TMainForm& form, const char* lit) {
  TUiImage* tab = form.FindImage(lit);
  if (tab != nullptr && tab->Cell() == 0) SoundOutcalls.PlaySoundEffect(SoundTab);
  for (const char* name : BottomTabs)
    if (TUiImage* image = form.FindImage(name)) image->SetCell(std::string_view(name) == lit ? 1 : 0);
}

struct THover {
  const char* Control;
  const char* Text;
};
constexpr THover HoverTexts[] = {
    {"OptionsImage", "Optionen"},
    {"InfoImage", "Information"},
    {"StatistikImage", "Statistik"},
    {"HandelsImage", "Handel"},
    {"BauImage", "Gebäude"},
    {"MapPanel", "Übersichtskarte"},
    {"BigMapImage", "Große Übersichtskarte"},
    {"SEKImage", "Anzeige der Sektoren"},
    {"GeoImage", "Geographische Anzeige"},
    {"OptionsSpeedImage", "Verändern Spielgeschwindigkeit"},
    {"OptionsVolumeImage", "Verändern Lautstärke"},
    {"OptionsDetailImage", "Verändern Grafikdetails"},
    {"OptionsLoadSaveImage", "Speichern von Spielständen"},
    {"Spielbeenden", "Spiel beenden"},
};

// Controls of the top bar feed the pointer's Y to edge scrolling, the others its X.
bool OnTopBar(std::string_view control) {
  return control.starts_with("toph") || control == "tophausimage" || control == "Geldtopimage" ||
         control == "topstdbutton" || control == "topgeldbutton";
}

// The mini map's buttons name themselves only; the map under them keeps its own
// pointer.
bool OnMiniMap(std::string_view control) {
  return control == "BigMapImage" || control == "SEKImage" || control == "GeoImage";
}

}  // namespace

void ClickOptionsTab(TMainForm& form) {
  LightTab(form, "OptionsImage");
  form.AABauObjPanel->SetPageIndex(PageOptions);
}

void LightTabOfSidePage(TMainForm& form, int32_t page) {
  // The pages a tab opens; the building, figure, harbour and trade-centre pages
  // belong to what was clicked on the map, not to a tab.
  const char* lit = "";
  if (page == 0) lit = "BauImage";
  if (page == 1 || page == 2 || page == 7) lit = "HandelsImage";
  if (page == 3 || (page >= 14 && page <= 17)) lit = "InfoImage";
  if (page == 4) lit = "StatistikImage";
  if (page == PageOptions) lit = "OptionsImage";
  for (const char* name : BottomTabs)
    if (TUiImage* image = form.FindImage(name)) image->SetCell(std::string_view(name) == lit ? 1 : 0);
}

void ClickInfoTab() { PageOutcalls.ShowInfoPage(); }
void ClickStatisticsTab() { PageOutcalls.OpenStatisticsPage(); }
void ClickBuildTab() { PageOutcalls.OpenBuildMenu(); }

void ClickTradeTab(TMainForm& form, int32_t button) {
  if (GameState.LocalMarktSlot == NoMarket) {
    SetStatusText("Zum Handeln ist ein Markt erforderlich");
    return;
  }
  if (button != MouseLeft && button != MouseRight) return;  // the middle button opens nothing
  if (button == MouseLeft) {
    OpenMarketBuyPage();  // lights the tab itself
    return;
  }
  LightTab(form, "HandelsImage");
  OpenMarketSellPage();
}

void ClickOptionsPageTab(TMainForm& form, int32_t tab) {
  if (tab < 0 || tab > 3) return;
  TUiImage* below = form.FindImage("OptionsUnten");
  if (below != nullptr) {
    if (below->Cell() != tab) SoundOutcalls.PlaySoundEffect(SoundTab);
    below->SetCell(tab);
  }
  form.AAOptionsNotebook->SetPageIndex(OptionsPages[tab]);
  if (OptionsPages[tab] == OptionsSaveGame) OpenSavePage(form);
}

void ClickLeaveGame(TMainForm& form) { form.AAOptionsNotebook->SetPageIndex(OptionsConfirmExit); }

void ClickLeaveGameNo(TMainForm& form) { form.AAOptionsNotebook->SetPageIndex(OptionsSaveGame); }

void ClickLeaveGameOk(TMainForm& form) {
  form.UiGameTimer->SetEnabled(false);
  QuitGame = 1;
  StartingUp = 1;
  WaitForChannel0();  // bounded: a stuck speech channel cannot hold the exit
}

void PressPushButton(TUiImage& button) {
  SoundOutcalls.PlaySoundEffect(SoundTab);
  button.SetCell(1);
}

std::string_view HoverText(std::string_view control) {
  for (const THover& h : HoverTexts)
    if (control == h.Control) return h.Text;
  return {};
}

bool IsHoverText(std::string_view text) {
  if (text.empty()) return false;
  for (const THover& h : HoverTexts)
    if (text == h.Text) return true;
  return IsOptionsBarHoverText(text);
}

void HoverPanelControl(std::string_view control, int32_t formX, int32_t formY) {
  if (const std::string_view text = HoverText(control); !text.empty())
    SetHoverText(text);
  else if (const std::string bar = OptionsBarHoverText(control); !bar.empty())
    SetHoverText(bar);
  else if (IsHoverText(GetStatusText()))
    SetHoverText("");  // a control's name stands only while the pointer is over it
  // The edge scrolling reads screen points: the form's, not the control's own.
  if (OnMiniMap(control)) return;
  if (OnTopBar(control))
    SetCursorY(formX, formY);
  else
    SetCursorX(formX);
}
