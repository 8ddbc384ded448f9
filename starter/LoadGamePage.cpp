#include "starter/LoadGamePage.h"

#include "platform/Paths.h"
#include "shell/IniManage.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "simulation/SavedGame.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"
#include "world/DataPaths.h"

namespace starter {
namespace {

constexpr const char* EmptySlot = "------";

bool SlotFileExists(int32_t slot) {
  return platform::FileExists(platform::ResolvePath(SavedGameSlotPath(slot) + ".GAM"));
}

// A save whose side file belongs to another image may be damaged: it is marked
// before the player starts it.
bool SlotSuspect(int32_t slot) {
  return CheckSavedGamePair(SavedGameSlotPath(slot)) == TSideFile::OtherImage;
}

void ClearPick() {
  LitLoadSlot = -1;
  LoadGamePos = -1;
  StartAllowed = 0;
}

}  // namespace

void StartLoadGameSetup() {
  PlayStarterClick(0);
  NetworkChoice = 0;
  SkipEnabled = 0;
  PageDone = 0;
  LoadScenarioSetup();
  BuildSavedGameList();
  ClearPick();
}

void BuildSavedGameList() {
  OpenIniFile(SettingsFilePath());
  SetIniSection("GAMES");
  for (int32_t n = 1; n <= LoadSlots; ++n) {
    std::string& label = SavedGameLabels[size_t(n - 1)];
    const std::string name = "SAVED" + std::to_string(n), time = "SAVEDTIME" + std::to_string(n);
    // A file that is not there (perhaps only for now) shows an empty slot but
    // leaves the slot's name in the settings alone.
    if (!SlotFileExists(n))
      label = std::string(EmptySlot) + "-" + EmptySlot;
    else
      label = (SlotSuspect(n) ? SuspectSlotMark : "") + ReadIniString(time) + "-" + ReadIniString(name);
  }
  CloseIniFile();
}

int32_t LoadSlotCell(int32_t index) {
  if (index < 0 || index >= LoadSlots) return 0;
  return 2 * (index % 8) + (index == LitLoadSlot ? 1 : 0);
}

void LoadSlotClick(int32_t index) {
  if (index < 0 || index >= LoadSlots) return;
  if (!SlotFileExists(index + 1)) {
    // Deleted since the list was built: nothing is picked and nothing written.
    ClearPick();
    return;
  }
  PlayStarterClick(2);
  LoadGamePos = index + 1;
  LitLoadSlot = index;
  StartAllowed = 1;
  SaveStarterSettings();
}

void StartLoadClick() {
  if (!StartAllowed) return;
  PlayStarterClick(0);
  PageDone = StartFlag = SkipEnabled = 1;
}

void BackLoadClick() {
  PlayStarterClick(0);
  LoadGamePos = -1;
  PageDone = 1;
  StartFlag = SkipEnabled = 0;
}

}  // namespace starter
