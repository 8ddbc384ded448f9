/*
 * Runs the settings code against a real QEN.INI in the fixture's temporary folder. A test writes
 * raw text or sets the global variables, calls a check, load, save or apply function, and then
 * compares the globals, the file on disk and the values derived from them, such as channel
 * volumes, scroll steps and detail flags. Loading can correct a variable and the file differently,
 * so both are checked. The settings are globals that outlive a test, so a test first sets those
 * its result depends on.
 */
#include "shell/Settings.h"

#include <map>

#include "fixtures/SettingsFixture.h"
#include "graphics/DSSTREAM.h"
#include "platform/IniFile.h"
#include "world/DataPaths.h"
#include "world/WorldData.h"

namespace {

class SettingsTest : public SettingsFixture {
 protected:
  // Opens the file anew for each question, so it answers from what reached the disk and not from
  // the game's variables. A key that is not there gives "<missing>", which keeps it apart from a
  // key with an empty value.
  std::string Value(const char* section, const char* key) {
    return platform::TIniFile(SettingsFilePath()).Read(section, key).value_or("<missing>");
  }
};

}  // namespace

TEST_F(SettingsTest, SourceDriveMustBeALetterAndAColon) {
  const std::pair<const char*, bool> cases[] = {
      {"D:", true}, {"d:", true}, {"Z:", true}, {"1:", false}, {"D", false}, {"DD:", false}, {"D:\\", false},
  };
  for (const auto& [drive, ok] : cases) {
    WriteIni(std::string("[STARTUP]\r\nSourceDrv=") + drive + "\r\n");
    // A refused drive sets this to 1, so it is cleared before each case; otherwise a good drive
    // after a bad one would seem to fail.
    NoRelaunch = 0;
    if (ok) {
      EXPECT_NO_THROW(CheckSourceDrive()) << drive;
      EXPECT_EQ(SourceDrive, drive);
      EXPECT_EQ(NoRelaunch, 0);
    } else {
      EXPECT_THROW(CheckSourceDrive(), EStartupError) << drive;
      EXPECT_EQ(NoRelaunch, 1) << drive;
    }
  }
  WriteIni("[STARTUP]\r\n");
  NoRelaunch = 0;
  try {
    CheckSourceDrive();
    FAIL() << "a missing drive must stop the start";
  } catch (const EStartupError& e) {
    EXPECT_STREQ(e.what(), "Achtung! Zavrana ist nicht installiert!");
  }
  EXPECT_EQ(NoRelaunch, 1);
}

TEST_F(SettingsTest, AFileWithOnlyTheDriveGetsEveryDefaultWrittenBack) {
  WriteIni("[STARTUP]\r\nSourceDrv=D:\r\n");
  // Loading does not overwrite this flag for each stored value, so an earlier test's host flag
  // must not show through here.
  IsHost = 0;
  LoadSettings();
  const std::map<std::string, std::string> startup = {
      {"SourceDrv", "D:"},
      {"Resolution", "-1"},
      {"Language", "0"},
      {"DetailLevel", "2"},
      {"MUSICVOLUME", "9"},
      {"SOUNDVOLUME", "4"},
      {"ScrollSpeed", "1"},
      {"GameSpeed", "3"},
      {"NetWorkGame", "0"},
      {"NetWorkProvider", "0"},
      {"NetWorkProviderName", ""},
      {"NetWorkHost", "0"},
      {"NetWorkSession", ""},
      {"NetWorkHostname", ""},
      {"NetWorkPlayername", "Pelk"},
      {"NetWorkPlayers", "1"},
  };
  for (const auto& [key, value] : startup) EXPECT_EQ(Value("STARTUP", key.c_str()), value) << key;
  // Speech is the exception among the options: loading writes no key for it and leaves it off.
  EXPECT_EQ(Value("STARTUP", "SPEECH"), "<missing>");
  EXPECT_FALSE(SpeechOn);
  const std::map<std::string, std::string> scenario = {
      {"Selected", "0"},
      {"Level", "1"},
      {"PlayerNumber", "0"},
      {"Numofplayers", "1"},
  };
  for (const auto& [key, value] : scenario) EXPECT_EQ(Value("Szenario", key.c_str()), value) << key;
  for (int p = 1; p <= 4; ++p) {
    const std::string name = Value("Szenario", ("PlayerName" + std::to_string(p)).c_str());
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "<missing>");
    // The file numbers the players from 1, the arrays from 0: PlayerName1 belongs to Players[0].
    EXPECT_EQ(GetPlayerName(Players[p - 1]), PlayerNames[p - 1]);
  }
  EXPECT_EQ(Value("Szenario", "LoadGamePos"), "<missing>");  // no default for it
  EXPECT_EQ(LoadGamePos, -1);
  EXPECT_EQ(GameState.LastPlayerIndex, 1);
  EXPECT_FALSE(IniFileOpen());
  // The values are applied as they are read.
  EXPECT_EQ(ChannelVolumes[0], VolumeLevels[9]);
  EXPECT_EQ(ChannelVolumes[3], VolumeLevels[4]);
  // Scroll speed 1 gives a step of 2 both ways; speed 5, in the save test, gives 28 across and 20
  // down.
  EXPECT_EQ(KeyScrollStepX, 2);
  EXPECT_EQ(KeyScrollStepY, 2);
  // Detail level 2 sets both flags, level 1 only the second, and a level below 0 neither.
  EXPECT_TRUE(DetailFlagA);
  EXPECT_TRUE(DetailFlagB);
}

TEST_F(SettingsTest, OutOfRangeValuesAreCorrectedAndWrittenBack) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    int32_t* variable;
    int32_t expected;
    const char* written;  // nullptr: the file keeps what it held
  } cases[] = {
      {"STARTUP", "GameSpeed", "7", &GameSpeed, 3, "3"},
      {"STARTUP", "GameSpeed", "5", &GameSpeed, 5, "5"},
      {"STARTUP", "GameSpeed", "-4", &GameSpeed, 3, "3"},
      {"STARTUP", "MusicVolume", "25", &MusicVolume, 10, "10"},
      {"STARTUP", "SoundVolume", "-9", &SoundVolume, 0, "0"},
      {"STARTUP", "SoundVolume", "abc", &SoundVolume, 4, "4"},
      {"STARTUP", "ScrollSpeed", "6", &ScrollSpeed, 5, "5"},
      {"STARTUP", "DetailLevel", "3", &DetailLevel, 2, "2"},
      {"STARTUP", "NetWorkGame", "2", &NetworkGame, 2, "2"},  // not 1: a single game
      {"Szenario", "PlayerNumber", "-3", &PlayerNumber, 0, "0"},
      {"Szenario", "PlayerNumber", "4", &PlayerNumber, 3, "3"},
      {"Szenario", "Selected", "-1", &ScenarioSelected, 0, "0"},
      {"Szenario", "Level", "0", &DifficultyLevel, 1, "1"},
      {"Szenario", "Level", "9", &DifficultyLevel, 3, "3"},
      {"Szenario", "Numofplayers", "-2", &GameState.LastPlayerIndex, 1, "1"},
      {"Szenario", "Numofplayers", "7", &GameState.LastPlayerIndex, 3, "3"},
      {"Szenario", "Numofplayers", "0", &GameState.LastPlayerIndex, 0, "0"},
      {"Szenario", "LoadGamePos", "17", &LoadGamePos, -1, "17"},
      {"Szenario", "LoadGamePos", "0", &LoadGamePos, -1, "0"},
      {"Szenario", "LoadGamePos", "16", &LoadGamePos, 16, "16"},
  };
  for (const Case& c : cases) {
    // Each case replaces the whole file, so the other keys are missing and no earlier case's
    // correction is read again.
    WriteIni(std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
    LoadSettings();
    EXPECT_EQ(*c.variable, c.expected) << c.key << "=" << c.stored;
    EXPECT_EQ(Value(c.section, c.key), c.written) << c.key << "=" << c.stored;
  }
}

TEST_F(SettingsTest, HostFlagNamesAndPlayerKinds) {
  const std::pair<const char*, uint8_t> hosts[] = {{"1", 1}, {"0", 0}, {"2", 1}};
  IsHost = 0;
  for (const auto& [stored, flag] : hosts) {  // 2 leaves the flag as the previous value set it
    WriteIni(std::string("[STARTUP]\r\nNetWorkHost=") + stored + "\r\n");
    // The row before left the flag at 0, so it is raised by hand to show that a stored 2 does not
    // clear it.
    if (std::string(stored) == "2") IsHost = 1;
    LoadSettings();
    EXPECT_EQ(IsHost, flag) << stored;
  }
  WriteIni(
      "[Szenario]\r\nPlayerName1=Maximilianusbert\xE4rXYZ\r\nPlayerName2=Ute\r\n"
      "PlayerTyp1=1\r\nPlayerTyp2=0\r\n");
  LoadSettings();
  EXPECT_EQ(PlayerNames[0], "Maximilianusber");  // 15 characters kept
  // Only the name in memory is cut; the file keeps the long one, with its single-byte umlaut.
  EXPECT_EQ(Value("Szenario", "PlayerName1"), "Maximilianusbert\xE4rXYZ");
  EXPECT_EQ(PlayerNames[1], "Ute");
  // A stored player type of 1 becomes 65535 in memory, while 0 stays 0.
  EXPECT_EQ(Players[0].PlayerType, 65535);
  EXPECT_EQ(Players[1].PlayerType, 0);
}

TEST_F(SettingsTest, SaveWritesTheOptionsBackAndAppliesThem) {
  WriteIni("[STARTUP]\r\nSourceDrv=D:\r\n");
  MusicVolume = 10;
  SoundVolume = 0;
  SpeechOn = true;
  ScrollSpeed = 5;
  GameSpeed = 4;
  DetailLevel = 1;
  NetworkGame = 1;
  IsHost = 1;
  NetWorkPlayername = "Ärger";
  SaveSettings();
  EXPECT_EQ(Value("STARTUP", "MusicVolume"), "10");
  EXPECT_EQ(Value("STARTUP", "SPEECH"), "1");
  EXPECT_EQ(Value("STARTUP", "NetWorkHost"), "1");
  // The name is UTF-8 in memory and one byte per character in the file, so the two bytes of the
  // umlaut become \xC4.
  EXPECT_EQ(Value("STARTUP", "NetWorkPlayername"), "\xC4rger");
  EXPECT_EQ(Value("STARTUP", "SourceDrv"), "D:");
  // Channel volumes run against the settings: music at 10 gives 0, and sound at 0 gives 100.
  // Channel 0 follows the music, channel 1 the sound.
  EXPECT_EQ(ChannelVolumes[0], 0);
  EXPECT_EQ(ChannelVolumes[1], 100);
  EXPECT_EQ(KeyScrollStepX, 28);
  EXPECT_EQ(KeyScrollStepY, 20);
  EXPECT_FALSE(DetailFlagA);
  EXPECT_TRUE(DetailFlagB);
  NetworkGame = 0;
  IsHost = 0;
}

// A key press that changes one option (F1, say) writes the file once, not once a key.
TEST_F(SettingsTest, SavingAfterOneChangeWritesTheFileOnce) {
  WriteIni("[STARTUP]\r\nSourceDrv=D:\r\n");
  // This first save writes the options the short file lacks, so that the counted save below has
  // just one change to store.
  SaveSettings();
  static int writes = 0;
  // The counter is static, so that the lambda can use it without a capture, and must be cleared in
  // case the test runs again in the same process.
  writes = 0;
  platform::IniFileOps().ReplaceAll = [](const std::string& path, const std::string& text) {
    ++writes;
    return platform::RealIniFileOps().ReplaceAll(path, text);
  };
  // Picks a value that differs from the current one whatever an earlier test left, so there is a
  // change to write.
  MusicVolume = MusicVolume == 3 ? 4 : 3;
  SaveSettings();
  platform::IniFileOps() = platform::RealIniFileOps();
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(Value("STARTUP", "MUSICVOLUME"), std::to_string(MusicVolume));
}

TEST_F(SettingsTest, ApplyKeepsHandChangedValuesIndexable) {
  // These values are set in memory and never pass through the corrections of a load, so
  // ApplySettings must limit them itself before it uses them as indices: 99 acts as 10, -5 as 0
  // and 17 as 5.
  MusicVolume = 99;
  SoundVolume = -5;
  ScrollSpeed = 17;
  DetailLevel = -2;
  ApplySettings();
  EXPECT_EQ(ChannelVolumes[0], 0);
  EXPECT_EQ(ChannelVolumes[2], 100);
  EXPECT_EQ(KeyScrollStepX, 28);
  EXPECT_FALSE(DetailFlagA);
  EXPECT_FALSE(DetailFlagB);
}

TEST_F(SettingsTest, ReadNumOfPlayersOpensTheFileWhenNeeded) {
  // The fixture has closed the file, so the call must open it, and it must also leave it closed.
  WriteIni("[Szenario]\r\nNumofplayers=2\r\n");
  ReadNumOfPlayers();
  EXPECT_EQ(GameState.LastPlayerIndex, 2);
  EXPECT_FALSE(IniFileOpen());
}

// A file that cannot be read (a pipe in its place, say) says nothing about the
// installation: the game starts with the defaults and never writes over it.
TEST_F(SettingsTest, AnUnreadableFileLeavesTheGameItsDefaults) {
  WriteIni("[STARTUP]\r\nMusicVolume=2\r\n");
  const platform::TIniFileOps real = platform::IniFileOps();
  platform::IniFileOps().ReadAll = [](const std::string&, int64_t, std::string&) { return platform::NotAFileError; };
  // A drive that is not the default, so the check below proves that the default was really
  // assigned.
  SourceDrive = "Q:";
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(CheckSourceDrive());
  LoadSettings();
  const std::string said = testing::internal::GetCapturedStderr();
  platform::IniFileOps() = real;
  platform::ForgetUnwrittenIniValues();
  EXPECT_EQ(SourceDrive, DefaultSourceDrive);
  EXPECT_EQ(NoRelaunch, 0);
  EXPECT_EQ(MusicVolume, SettingDefaults.MusicVolume);
  EXPECT_EQ(DetailLevel, SettingDefaults.DetailLevel);
  EXPECT_EQ(IniText(), "[STARTUP]\r\nMusicVolume=2\r\n");
  // The first and last places being equal means the message comes at most once; the next check
  // rules out that it is missing.
  EXPECT_EQ(said.find("keine gewöhnliche Datei"), said.rfind("keine gewöhnliche Datei")) << said;
  EXPECT_NE(said.find("keine gewöhnliche Datei"), std::string::npos) << said;
}
