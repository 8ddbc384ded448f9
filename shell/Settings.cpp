#include "shell/Settings.h"

#include <algorithm>

#include "graphics/DSSTREAM.h"
#include "platform/Text1252.h"
#include "shell/IniManage.h"
#include "shell/OptionsPage.h"
#include "shell/ShellState.h"
#include "world/DataPaths.h"
#include "world/PlayerRecord.h"
#include "world/Random.h"
#include "world/TextTables.h"
#include "world/WorldData.h"

int32_t Resolution = -1;
int32_t Language = SettingDefaults.Language;
int32_t DetailLevel = SettingDefaults.DetailLevel;
int32_t MusicVolume = SettingDefaults.MusicVolume;
int32_t SoundVolume = SettingDefaults.SoundVolume;
bool SpeechOn = true;
int32_t ScrollSpeed = SettingDefaults.ScrollSpeed;
int32_t NetWorkProvider = SettingDefaults.NetWorkProvider;
std::string NetWorkProviderName;
std::string NetWorkSession;
std::string NetWorkHostname;
std::string NetWorkPlayername;
int32_t NetWorkPlayers = SettingDefaults.NetWorkPlayers;

int32_t PlayerNumber = 0;
int32_t LoadGamePos = -1;
std::array<std::string, 4> PlayerNames;
std::array<bool, 4> PlayerTypes = {false, false, false, false};

bool DetailFlagA = true;
bool DetailFlagB = true;

namespace {

void OpenSection(const char* section) {
  OpenIniFile(SettingsFilePath());
  SetIniSection(section);
}

// -1 (missing or unreadable) takes the default; both are written back.
int32_t ReadWithDefault(const char* key, int32_t fallback, const char* writeKey = nullptr) {
  const int32_t value = ReadIniInteger(key);
  if (value != -1) return value;
  return WriteIniInteger(writeKey != nullptr ? writeKey : key, fallback);
}

// As above, and a value outside lo..hi is brought into range and written back.
int32_t ReadInRange(const char* key, int32_t fallback, int32_t lo, int32_t hi, const char* writeKey = nullptr) {
  const int32_t value = ReadWithDefault(key, fallback, writeKey);
  if (value >= lo && value <= hi) return value;
  return WriteIniInteger(writeKey != nullptr ? writeKey : key, std::clamp(value, lo, hi));
}

std::string ReadStringWithDefault(const char* key, const std::string& fallback) {
  const std::string value = ReadIniString(key);
  if (!value.empty() && value != IniMissingString) return value;
  return WriteIniString(key, fallback);
}

// The first `count` characters of a UTF-8 text, counted as the file counts them.
std::string FirstCharacters(const std::string& utf8, size_t count) {
  std::string single = platform::ToCp1252(utf8);
  if (single.size() > count) single.resize(count);
  return platform::FromCp1252(single);
}

bool IsDriveLetterAndColon(const std::string& drive) {
  if (drive.size() != 2 || drive[1] != ':') return false;
  const char c = drive[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void ReadStartupSection() {
  SetIniSection("STARTUP");
  Resolution = ReadIniInteger("Resolution");
  if (Resolution == -1) WriteIniInteger("Resolution", Resolution);
  const TSettingDefaults& d = SettingDefaults;
  Language = ReadWithDefault("Language", d.Language);

  DetailLevel = ReadInRange("DetailLevel", d.DetailLevel, 0, 2);
  ApplySettings();
  ShowDetailBar();
  MusicVolume = ReadInRange("MusicVolume", d.MusicVolume, 0, 10, "MUSICVOLUME");
  ApplySettings();
  ShowMusicVolumeBar();
  SoundVolume = ReadInRange("SoundVolume", d.SoundVolume, 0, 10, "SOUNDVOLUME");
  ApplySettings();
  ShowSoundVolumeBar();
  SpeechOn = ReadIniBool("SPEECH");
  ScrollSpeed = ReadInRange("ScrollSpeed", d.ScrollSpeed, 0, 5);
  ApplySettings();
  ShowScrollSpeedBar();
  // A game speed outside its range takes the default, not the nearest value.
  GameSpeed = ReadIniInteger("GameSpeed");
  if (GameSpeed < 0 || GameSpeed > 5) GameSpeed = WriteIniInteger("GameSpeed", d.GameSpeed);
  ChosenGameSpeed = GameSpeed;
  ShowGameSpeedBar();

  NetworkGame = ReadWithDefault("NetWorkGame", d.NetWorkGame);  // anything but 1 is a single game
  NetWorkProvider = ReadWithDefault("NetWorkProvider", d.NetWorkProvider);
  NetWorkProviderName = ReadIniString("NetWorkProviderName");
  if (NetWorkProviderName.empty()) WriteIniString("NetWorkProviderName", "");
  const int32_t host = ReadWithDefault("NetWorkHost", d.NetWorkHost);
  if (host == 0 || host == 1) IsHost = static_cast<uint8_t>(host);
  NetWorkSession = ReadIniString("NetWorkSession");
  if (NetWorkSession.empty()) WriteIniString("NetWorkSession", "");
  // Empty: the session search finds the host (a name of this machine could
  // resolve to an address no host listens on).
  NetWorkHostname = ReadStringWithDefault("NetWorkHostname", "");
  NetWorkPlayername = ReadStringWithDefault("NetWorkPlayername", d.NetWorkPlayername);
  NetWorkPlayers = ReadWithDefault("NetWorkPlayers", d.NetWorkPlayers);
}

void ReadScenarioSection() {
  SetIniSection("Szenario");
  // Which numbers above 0 have a map is the data set's to say: a new game looks
  // (NewGameSetupFromSettings).
  ScenarioSelected = ReadIniInteger("Selected");
  if (ScenarioSelected < 0) ScenarioSelected = WriteIniInteger("Selected", 0);
  DifficultyLevel = ReadIniInteger("Level");
  if (DifficultyLevel < 1 || DifficultyLevel > 3)
    DifficultyLevel = WriteIniInteger("Level", DifficultyLevel < 1 ? SettingDefaults.Level : 3);
  PlayerNumber = ReadIniInteger("PlayerNumber");
  if (PlayerNumber < 0 || PlayerNumber >= MaxPlayers)
    PlayerNumber = WriteIniInteger("PlayerNumber", std::clamp(PlayerNumber, 0, MaxPlayers - 1));

  // Names drawn here are this machine's own choice: the world stream stays untouched.
  RandomizePresentation();
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const std::string key = "PlayerName" + std::to_string(p + 1);
    std::string name = ReadIniString(key);
    if (name.empty() || name == IniMissingString)
      name = WriteIniString(key, FirstNames[static_cast<size_t>(PresentationRandomInt(FirstNameCount))]);
    PlayerNames[p] = FirstCharacters(name, SettingsNameLength);
    SetPlayerName(Players[p], PlayerNames[p]);
  }
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    PlayerTypes[p] = ReadIniBool("PlayerTyp" + std::to_string(p + 1));
    Players[p].PlayerType = PlayerTypes[p] ? 65535 : 0;
  }
  // A slot that cannot exist would ask for a missing saved game after the world
  // is already reset: it starts a new game instead.
  LoadGamePos = ReadIniInteger("LoadGamePos");
  if (LoadGamePos < 1 || LoadGamePos > SavedGameSlots) LoadGamePos = -1;
}

}  // namespace

void CheckSourceDrive() {
  OpenSection("STARTUP");
  const std::string drive = ReadIniString("SourceDrv");
  const bool unknown = drive.empty() && IniFileUnreadable();
  CloseIniFile();
  // A file that cannot be read says nothing about the installation (and has been
  // reported): the game goes on with the settings' defaults.
  if (unknown) {
    SourceDrive = DefaultSourceDrive;
    return;
  }
  SourceDrive = drive;
  if (!IsDriveLetterAndColon(drive)) {
    NoRelaunch = 1;
    throw EStartupError(NotInstalledMessage);
  }
}

void LoadSettings() {
  OpenSection("STARTUP");
  ReadStartupSection();
  ReadScenarioSection();
  ReadNumOfPlayers();
  CloseIniFile();
}

void ReadNumOfPlayers() {
  const bool wasOpen = IniFileOpen();
  if (!wasOpen) OpenIniFile(SettingsFilePath());
  SetIniSection("Szenario");
  int32_t last = ReadIniInteger("Numofplayers");
  if (last < 0) last = WriteIniInteger("Numofplayers", 1);
  // Four players at most: the per-player loops run up to this value.
  if (last > MaxPlayers - 1) last = WriteIniInteger("Numofplayers", MaxPlayers - 1);
  GameState.LastPlayerIndex = last;
  if (!wasOpen) CloseIniFile();
}

void SaveSettings() {
  OpenSection("STARTUP");
  WriteIniInteger("MUSICVOLUME", MusicVolume);
  WriteIniInteger("SOUNDVOLUME", SoundVolume);
  WriteIniBool("SPEECH", SpeechOn);
  WriteIniInteger("ScrollSpeed", ScrollSpeed);
  WriteIniInteger("GameSpeed", ChosenGameSpeed);
  WriteIniInteger("DetailLevel", DetailLevel);
  WriteIniInteger("NetWorkGame", NetworkGame);
  WriteIniInteger("NetWorkProvider", NetWorkProvider);
  WriteIniString("NetWorkProviderName", NetWorkProviderName);
  WriteIniInteger("NetWorkHost", IsHost != 0 ? 1 : 0);
  WriteIniString("NetWorkSession", NetWorkSession);
  WriteIniString("NetWorkHostname", NetWorkHostname);
  WriteIniInteger("NetWorkPlayers", NetWorkPlayers);
  WriteIniString("NetWorkPlayername", NetWorkPlayername);
  CloseIniFile();
  ApplySettings();
}

void ApplySettings() {
  // The options page and typed commands change these too; keep them indexable.
  MusicVolume = std::clamp(MusicVolume, 0, 10);
  SoundVolume = std::clamp(SoundVolume, 0, 10);
  ScrollSpeed = std::clamp(ScrollSpeed, 0, 5);
  DetailLevel = std::clamp(DetailLevel, 0, 2);
  SetChannelVolume(VolumeLevels[MusicVolume], 0);
  for (int32_t channel = 1; channel <= 3; ++channel) SetChannelVolume(VolumeLevels[SoundVolume], channel);
  KeyScrollStepX = ScrollStepX[ScrollSpeed];
  KeyScrollStepY = ScrollStepY[ScrollSpeed];
  DetailFlagA = DetailLevel == 2;
  DetailFlagB = DetailLevel >= 1;
}
