#include "shell/Navigation.h"

#include <array>
#include <string>

#include "graphics/DSSTREAM.h"
#include "shell/MainForm.h"
#include "shell/SavePage.h"
#include "shell/ShellState.h"
#include "world/MapHelpers.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t SoundTab = 31;
constexpr int32_t NoMarket = 5000;
constexpr int32_t PageMarketBuy = 1, PageMarketSell = 2, PageOptions = 5;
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

}  // namespace

void ClickOptionsTab(TMainForm& form) {
  LightTab(form, "OptionsImage");
  form.AABauObjPanel->SetPageIndex(PageOptions);
}

void ClickInfoTab() { PageOutcalls.ShowInfoPage(); }
void ClickStatisticsTab() { PageOutcalls.OpenStatisticsPage(); }
void ClickBuildTab() { PageOutcalls.OpenBuildMenu(); }

void ClickTradeTab(TMainForm& form, bool rightButton) {
  if (GameState.LocalMarktSlot == NoMarket) {
    SetStatusText("Zum Handeln ist ein Markt erforderlich");
    return;
  }
  LightTab(form, "HandelsImage");
  form.AABauObjPanel->SetPageIndex(rightButton ? PageMarketSell : PageMarketBuy);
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

std::string_view HoverText(std::string_view control) {
  for (const THover& h : HoverTexts)
    if (control == h.Control) return h.Text;
  return {};
}

void HoverPanelControl(std::string_view control, int32_t formX, int32_t formY) {
  if (const std::string_view text = HoverText(control); !text.empty()) SetStatusText(text);
  // The edge scrolling reads screen points: the form's, not the control's own.
  if (OnTopBar(control))
    SetCursorY(formX, formY);
  else
    SetCursorX(formX);
}
