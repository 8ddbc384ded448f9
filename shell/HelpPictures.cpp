#include "shell/HelpPictures.h"

#include <cstdio>

#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/Support.h"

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

void ShowPauseHelp() {
  if (PauseHelpShown) return;
  ShowHelpPicture("HLPPAUSE");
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
