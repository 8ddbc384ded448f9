#include "shell/HelpPictures.h"

#include <cstdio>

#include "graphics/Drawing.h"
#include "multiplayer/GameMessages.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/Support.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

uint8_t PauseHelpShown = 0;
uint8_t NetHelpShown = 0;
uint8_t ContextHelpShown = 0;
int32_t BuildingHelpVariant = 0;

namespace {

constexpr int32_t BuildingSidePage = 6;  // "Gebaeude"
// The market's pages: buying, the goods to offer, one good's offer.
constexpr int32_t MarketSidePages[] = {1, 2, 7};
// The picture context help showed last: variant 1 asks on every frame, and
// showing the same picture again would only cost the 200 ms wait each time.
std::string lastContextPicture;

}  // namespace

std::string ContextHelpPicture(int32_t sidePage, int32_t buildingPage, int32_t variant) {
  if (sidePage == BuildingSidePage) {
    if (buildingPage < 0 || buildingPage >= 40) return "";
    char name[16];
    std::snprintf(name, sizeof name, "HLPBAU%02d", int(buildingPage));
    return name;
  }
  for (const int32_t market : MarketSidePages)
    if (sidePage == market) return "HLPHANDL";
  if (sidePage != 0) return "KEYHELP";
  return variant == 1 ? "HLPBAUO2" : "HLPBAUO1";
}

void ShowHelpPicture(const std::string& name) {
  ShowPictureAt("HELP\\" + name + ".bmp", 200, 48, 600, 552);
  DelayMs(200);
}

std::string PauseSheetLine() {
  if (NetworkGame != 1 || !GamePaused || PausingPlayer < 0 || PausingPlayer >= MaxPlayers) return "";
  std::string name = GetPlayerName(Players[PausingPlayer]);
  if (name.empty()) name = "Spieler " + std::to_string(PausingPlayer + 1);
  return "Angehalten von " + name;
}

void ShowPauseHelp() {
  if (PauseHelpShown) return;
  ShowHelpPicture("HLPPAUSE");
  // Under the picture, in the frame the pause presents, so that every player
  // knows whom to ask to go on.
  if (const std::string line = PauseSheetLine(); !line.empty()) {
    constexpr int32_t size = 14;
    const int32_t x = 200 + (600 - TextWidthOn(FrameSurface, line, size)) / 2;
    DrawTextOnBuffer(x, PauseLineTop, line, 0xFFFFFF, size);
  }
  PauseHelpShown = 1;
}

void ShowNetPauseHelp() {
  if (NetHelpShown) return;
  NetHelpShown = 1;
  ShowHelpPicture("HLPNET");
}

void ShowContextHelp() {
  if (ContextHelpShown && BuildingHelpVariant != 1) return;
  const bool again = ContextHelpShown != 0;
  ContextHelpShown = 1;
  if (!MainForm || !MainForm->AABauObjPanel || !MainForm->AAGebaeudeNoteBook) return;
  const std::string name = ContextHelpPicture(MainForm->AABauObjPanel->PageIndex(),
                                              MainForm->AAGebaeudeNoteBook->PageIndex(), BuildingHelpVariant);
  if (name.empty() || (again && name == lastContextPicture)) return;
  lastContextPicture = name;
  ShowHelpPicture(name);
}
