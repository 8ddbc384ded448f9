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

// The saved time "14.12.2026,03:31" with room after its comma.
std::string SpacedTime(std::string time) {
  const size_t comma = time.find(',');
  if (comma != std::string::npos && comma + 1 < time.size() && time[comma + 1] != ' ') time.insert(comma + 1, " ");
  return time;
}

// The name of the scenario the save was made in, when its side file tells it.
std::string ScenarioNameOf(int32_t slot) {
  const auto scenario = SavedGameScenario(SavedGameSlotPath(slot));
  if (!scenario || !ScenarioTextSource) return "";
  // The scenario's number is its block in the text file; the name stands alike in every slot.
  return ScenarioTextSource(*scenario, 0).Name;
}

// Two lines: the save's own name, then when it was saved and in which scenario.
std::string SlotRow(int32_t slot, const std::string& name, const std::string& time) {
  const std::string scenario = ScenarioNameOf(slot);
  return (SlotSuspect(slot) ? SuspectSlotMark : "") + name + "\n" + SpacedTime(time) +
         (scenario.empty() ? "" : "  -  " + scenario);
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
      label = SlotRow(n, ReadIniString(name), ReadIniString(time));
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
