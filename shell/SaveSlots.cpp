/*
 * Connects the save slots to their entries in the settings file. A save checks the game mode and
 * the slot first, writes the game image, and touches the settings only once that image is in
 * place. Choosing a slot reads its name and stores a placeholder where there is none. Both reach
 * the settings through one helper, which opens the file when it has to.
 */
#include "shell/SaveSlots.h"

#include "platform/Clock.h"
#include "shell/IniManage.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "simulation/SavedGame.h"
#include "world/DataPaths.h"

namespace {

constexpr std::string_view EmptySlot = "------";
constexpr std::string_view UnknownSlot = "????";

TSlotSave NotSaved(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return TSlotSave::NotSaved;
}

std::string Key(const char* name, int32_t slot) { return name + std::to_string(slot); }

// Date and hours:minutes, as the slot list shows them.
std::string Stamp(std::time_t when) { return platform::DateText(when) + "," + platform::TimeText(when); }

// Runs `work` on section GAMES of QEN.INI, leaving the file as it found it.
template <typename Work>
auto InGamesSection(Work work) {
  // A file that was open before stays open for whoever opened it; only one opened here is closed
  // again.
  const bool wasOpen = IniFileOpen();
  if (!wasOpen) OpenIniFile(SettingsFilePath());
  SetIniSection("GAMES");
  auto result = work();
  if (!wasOpen) CloseIniFile();
  return result;
}

}  // namespace

bool UnnamedSlot(std::string_view name) { return name.empty() || name == EmptySlot || name == UnknownSlot; }

std::string SavedSlotName(std::string_view typedName, std::time_t when) {
  if (UnnamedSlot(typedName)) return "ZAV, " + Stamp(when);
  return std::string(typedName);
}

TSlotSave SaveGameToSlot(int32_t slot, std::string_view typedName, std::string* error, std::time_t when) {
  if (NetworkGame == 1) return NotSaved(error, NetworkSaveRefused);
  if (slot < 1 || slot > SavedGameSlots) return NotSaved(error, "Kein Speicherplatz " + std::to_string(slot));
  const std::string name = SavedSlotName(typedName, when);
  bool imageReplaced = false;
  const bool whole = SaveGameFile(SavedGameSlotPath(slot), error, &imageReplaced);
  // The slot still holds its old image here, so its stored name and time must stay as they are.
  if (!whole && !imageReplaced) return TSlotSave::NotSaved;
  InGamesSection([&] {
    WriteIniString(Key("SAVED", slot), name);
    return WriteIniString(Key("SAVEDTIME", slot), Stamp(when));
  });
  return whole ? TSlotSave::Saved : TSlotSave::Incomplete;
}

std::string ChooseSaveSlot(int32_t slot) {
  if (slot < 1 || slot > SavedGameSlots) return std::string(EmptySlot);
  return InGamesSection([&] {
    const std::string name = ReadIniString(Key("SAVED", slot));
    if (!name.empty() && name != UnknownSlot) return name;
    WriteIniString(Key("SAVED", slot), EmptySlot);
    WriteIniString(Key("SAVEDTIME", slot), EmptySlot);
    return std::string(EmptySlot);
  });
}
