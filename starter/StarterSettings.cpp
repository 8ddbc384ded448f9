/*
 * Moves the starter's choices between its global state and the settings file, one ini section at a
 * time. ReadSettings fills the globals at start-up, and WriteSettings puts them back together with
 * the page's Choice and the player table. These two and ReadScenarioSetup work on a file that is
 * already open, while SaveStarterSettings and LoadScenarioSetup do the opening and closing
 * themselves. Keys go to the section set last, so each group of reads or writes must follow its
 * SetIniSection call.
 */
#include "starter/StarterSettings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/TextCase.h"
#include "shell/IniManage.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "starter/StarterSound.h"
#include "starter/StarterState.h"
#include "world/DataPaths.h"
#include "world/GameFlags.h"

namespace starter {
namespace {

// A missing integer reads -1 here: the default replaces it and is written back.
int32_t ReadWithDefault(const char* key, int32_t fallback, const char* writeKey = nullptr) {
  const int32_t value = ReadIniInteger(key);
  // A stored -1 cannot be told from a missing key, so it is replaced by the default too.
  if (value != -1) return value;
  return WriteIniInteger(writeKey != nullptr ? writeKey : key, fallback);
}

std::string ReadStringWithDefault(const char* key, const std::string& fallback) {
  const std::string value = ReadIniString(key);
  // An empty stored string is a valid value and is kept; only the missing marker brings in the
  // fallback.
  if (value != IniMissingString) return value;
  return WriteIniString(key, fallback);
}

}  // namespace

int32_t StarterAttenuation(int32_t level) {
  // Level 10 is clamped to index 9 and gives 2; a negative level gives entry 0, which is 100.
  return StarterVolumeTable[static_cast<size_t>(std::clamp(level, 0, int32_t(StarterVolumeTable.size()) - 1))];
}

void CheckStarterSourceDrive(const std::string& drive) {
  const std::string upper = platform::AsciiUpperCase(drive);
  // Shifts the upper-cased letter to lower case for the range test: "C:" gives 'c' and passes,
  // while "1:" gives 'Q', which lies outside a..z and is refused.
  const char letter = upper.empty() ? '\0' : static_cast<char>(upper[0] - 'A' + 'a');
  if (upper.size() != 2 || upper[1] != ':' || letter < 'a' || letter > 'z')
    throw std::runtime_error(NotInstalledMessage);
}

void ReadSettings() {
  // Must be set before the first string read, because the tests for a missing string compare with
  // this marker.
  IniMissingString = "????";
  SetIniSection("STARTUP");
  std::string drive = ReadIniString("SourceDrv");
  if (drive == IniMissingString && IniFileUnreadable()) {
    // Unreadable (and reported): the file says nothing about the installation.
    drive = DefaultSourceDrive;
  } else if (drive == IniMissingString) {
    // Leaves the key in the file with the marker as its value, so a later start that reads it back
    // ends with the same message.
    WriteIniString("SourceDrv", IniMissingString);
    throw std::runtime_error(NotInstalledMessage);
  }
  CheckStarterSourceDrive(drive);
  SourceDrive = platform::AsciiUpperCase(drive);
  const TSettingDefaults& d = SettingDefaults;
  Language = ReadWithDefault("Language", d.Language);
  DetailLevel = ReadWithDefault("DetailLevel", d.DetailLevel);
  MusicVolume = ReadWithDefault("MusicVolume", d.MusicVolume, "MUSICVOLUME");
  SoundVolume = ReadWithDefault("SoundVolume", d.SoundVolume, "SOUNDVOLUME");
  ApplyStarterVolumes(MusicVolume, SoundVolume);
  ScrollSpeed = ReadWithDefault("ScrollSpeed", d.ScrollSpeed);
  GameSpeed = ReadWithDefault("GameSpeed", d.GameSpeed);
  NetworkGame = ReadWithDefault("NetWorkGame", d.NetWorkGame);
  NetWorkProvider = ReadWithDefault("NetWorkProvider", d.NetWorkProvider);
  NetWorkProviderName = ReadStringWithDefault("NetWorkProviderName", "");
  IsHost = ReadWithDefault("NetWorkHost", d.NetWorkHost) == 1 ? 1 : 0;
  NetWorkSession = ReadStringWithDefault("NetWorkSession", "");
  // Empty: the session search finds the host (a name of this machine could
  // resolve to an address no host listens on).
  NetWorkHostname = ReadStringWithDefault("NetWorkHostname", "");
  NetWorkPlayername = ReadStringWithDefault("NetWorkPlayername", d.NetWorkPlayername);
  NetWorkPlayers = ReadWithDefault("NetWorkPlayers", d.NetWorkPlayers);

  SetIniSection("Szenario");
  // The lower bound keeps scenario 1 open even for a Position of 0 or less; Position 3 opens
  // entries 0 to 2.
  ScenarioReached = std::max(1, ReadWithDefault("Position", 1));
  DifficultyLevel = std::max(1, ReadWithDefault("Level", d.Level));
  // The campaign table holds 20 scenarios whatever a hand-edited Position says.
  for (int32_t j = 0; j < CampaignScenarios; ++j) ScenarioOpen[size_t(j)] = j < ScenarioReached ? 1 : 0;
}

int32_t SelectedForSettings() {
  const int32_t shown =
      Choice.ShowFinished ? Choice.SelectedSingle : (Choice.SelectedNetwork > 0 ? Choice.SelectedNetwork + 20 : -1);
  // Number 5 of the finished list gives 4, and number 3 of the free list gives 23 and then 22.
  // Scenario 1 gives 0, the same value as no selection.
  return shown - 1 > 0 ? shown - 1 : 0;
}

void WriteSettings() {
  SetIniSection("STARTUP");
  WriteIniInteger("MUSICVOLUME", MusicVolume);
  WriteIniInteger("SOUNDVOLUME", SoundVolume);
  WriteIniInteger("ScrollSpeed", ScrollSpeed);
  WriteIniInteger("GameSpeed", GameSpeed);
  WriteIniInteger("DetailLevel", DetailLevel);
  // Writes the choice made in this run, not the NetworkGame value that ReadSettings took from the
  // same key.
  WriteIniInteger("NetWorkGame", NetworkChoice);
  WriteIniInteger("NetWorkProvider", NetWorkProvider);
  WriteIniString("NetWorkProviderName", NetWorkProviderName);
  WriteIniInteger("NetWorkHost", IsHost ? 1 : 0);
  WriteIniString("NetWorkSession", NetWorkSession);
  WriteIniString("NetWorkHostname", NetWorkHostname);
  WriteIniString("NetWorkPlayername", NetWorkPlayername);
  WriteIniInteger("NetWorkPlayers", NetWorkPlayers);

  SetIniSection("Szenario");
  WriteIniInteger("Selected", SelectedForSettings());
  WriteIniInteger("Numofplayers", std::max(0, Choice.PlayersInUse - 1));
  WriteIniInteger("Level", std::clamp(Choice.Level, 1, 3));
  // Slots count from 1 in memory but from 0 in this key: slot 2 is stored as 1, and
  // ReadScenarioSetup adds the 1 back to find PlayerName2.
  WriteIniInteger("PlayerNumber", std::clamp(Choice.LocalSlot, 1, StarterPlayers) - 1);
  for (int32_t n = 0; n < StarterPlayers; ++n) {
    const TStarterPlayer& player = StarterPlayerTable[size_t(n)];
    WriteIniString("PlayerName" + std::to_string(n + 1), player.Name);
    WriteIniBool("PlayerTyp" + std::to_string(n + 1), player.Type != 0);
  }
  WriteIniInteger("LoadGamePos", LoadGamePos);
}

void ReadScenarioSetup() {
  SetIniSection("Szenario");
  const int32_t number = ReadIniInteger("PlayerNumber");
  std::string name = DefaultPlayerName;
  // A missing number reads as -1, fails this range test and leaves the default name in place.
  if (number >= 0 && number < StarterPlayers) {
    const std::string stored = ReadIniString("PlayerName" + std::to_string(number + 1));
    if (!stored.empty() && stored != IniMissingString) name = stored.substr(0, StarterNameLength);
  }
  // The name goes to the slot that is local now, which may differ from the one it was stored
  // under: PlayerNumber 2 reads PlayerName3, yet with LocalSlot 1 it lands in entry 0. The slot's
  // type is left alone.
  const size_t local = size_t(std::clamp(Choice.LocalSlot, 1, StarterPlayers) - 1);
  StarterPlayerTable[local].Name = name;
}

void SaveStarterSettings() {
  OpenIniFile(SettingsFilePath());
  if (NetworkChoice == 1) {
    // The game's network dialog takes every other choice; the single-player set-up
    // in the file is left for the next single game.
    SetIniSection("STARTUP");
    WriteIniInteger("NetWorkGame", 1);
    SetIniSection("Szenario");
    WriteIniInteger("LoadGamePos", -1);
  } else {
    WriteSettings();
  }
  CloseIniFile();
}

void LoadScenarioSetup() {
  OpenIniFile(SettingsFilePath());
  ReadScenarioSetup();
  CloseIniFile();
}

}  // namespace starter
