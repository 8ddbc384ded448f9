// QEN.INI as the game reads it at start-up: the source drive check, then every
// setting with its defaults written back. Values must come out in their ranges,
// whatever the file holds. The file lives in memory (through the profile's file
// operations): a write on disk syncs file and folder, which took nearly all of an
// input's time and reaches no reader.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/IniManage.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

struct THalt : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The profile's files by path.
std::map<std::string, std::string>& Files() {
  static std::map<std::string, std::string> files;
  return files;
}

int ReadFromMemory(const std::string& path, int64_t limit, std::string& text) {
  text.clear();
  const auto file = Files().find(path);
  if (file == Files().end()) return ENOENT;
  if (int64_t(file->second.size()) > limit) return EFBIG;
  text = file->second;
  return 0;
}

int WriteToMemory(const std::string& path, const std::string& text) {
  Files()[path] = text;
  return 0;
}

const std::string& IniPath() {
  static const std::string path = [] {
    platform::IniFileOps() = platform::TIniFileOps{ReadFromMemory, WriteToMemory};
    setenv("ZAV_WINDIR", FuzzScratchFolder().c_str(), 1);
    setenv("ZAV_HOME", FuzzScratchFolder().c_str(), 1);
    setenv("ZAV_SEED", "1", 1);
    IniFolder.clear();
    SetIniHaltHandler([](const std::string& message) { throw THalt(message); });
    return platform::ResolvePath(SettingsFilePath());
  }();
  return path;
}

// The settings as a fresh program has them.
void ResetSettings() {
  CloseIniFile();
  const TSettingDefaults& d = SettingDefaults;
  Resolution = -1, Language = d.Language, DetailLevel = d.DetailLevel, MusicVolume = d.MusicVolume;
  SoundVolume = d.SoundVolume, SpeechOn = true;
  ScrollSpeed = d.ScrollSpeed, GameSpeed = d.GameSpeed, NetWorkProvider = d.NetWorkProvider;
  NetWorkPlayers = d.NetWorkPlayers;
  NetWorkProviderName.clear(), NetWorkSession.clear(), NetWorkHostname.clear(), NetWorkPlayername.clear();
  ScenarioSelected = 0, DifficultyLevel = 1, PlayerNumber = 0, LoadGamePos = -1;
  for (auto& n : PlayerNames) n.clear();
  PlayerTypes = {};
  NetworkGame = 0, IsHost = 0, NoRelaunch = 0;
  for (auto& p : Players) p = TPlayerRecord{};
  GameState.LastPlayerIndex = 0;
  PresentationRandom.Seed(1);
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "setting out of range: %s\n", what);
  std::abort();
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The input as the only file there is.
void PutFile(const std::string& text) {
  Files().clear();
  Files()[IniPath()] = text;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  // What the game writes back into an empty file, and into one the starter filled.
  ResetSettings();
  PutFile("");
  LoadSettings();
  seeds.Add("defaults.ini", Bytes(Files()[IniPath()]));
  ResetSettings();
  PutFile(
      "[STARTUP]\r\nSourceDrv=D:\r\nNetWorkGame=1\r\nNetWorkHost=1\r\nGameSpeed=5\r\n"
      "[Szenario]\r\nSelected=17\r\nLevel=3\r\nPlayerNumber=2\r\nNumofplayers=3\r\n"
      "PlayerName1=J\xF6rg\r\nPlayerTyp2=1\r\nLoadGamePos=4\r\n[GAMES]\r\nGame1=Stand\r\n");
  LoadSettings();
  seeds.Add("network.ini", Bytes(Files()[IniPath()]));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetSettings();
  PutFile(std::string(reinterpret_cast<const char*>(data), size));
  try {
    CheckSourceDrive();
  } catch (const EStartupError&) {
    // not installed: the game ends its start-up here; the rest is read all the same
  } catch (const THalt&) {
    return 0;
  }
  try {
    LoadSettings();
  } catch (const THalt&) {
    return 0;
  }
  Check(DetailLevel >= 0 && DetailLevel <= 2, "DetailLevel");
  Check(MusicVolume >= 0 && MusicVolume <= 10 && SoundVolume >= 0 && SoundVolume <= 10, "volumes");
  Check(ScrollSpeed >= 0 && ScrollSpeed <= 5 && GameSpeed >= 0 && GameSpeed <= 5, "speeds");
  Check(ScenarioSelected >= 0, "Selected");
  Check(DifficultyLevel >= 1 && DifficultyLevel <= 3, "Level");
  Check(PlayerNumber >= 0 && PlayerNumber < MaxPlayers, "PlayerNumber");
  Check(LoadGamePos == -1 || (LoadGamePos >= 1 && LoadGamePos <= SavedGameSlots), "LoadGamePos");
  Check(GameState.LastPlayerIndex >= 0 && GameState.LastPlayerIndex < MaxPlayers, "Numofplayers");
  return 0;
}
