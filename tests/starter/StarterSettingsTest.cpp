// The starter's QEN.INI: defaults written back, the source-drive check, the
// campaign progress and the choice written for the game.
#include "starter/StarterSettings.h"

#include <gtest/gtest.h>

#include "fixtures/SettingsFixture.h"
#include "shell/Settings.h"
#include "starter/StarterState.h"
#include "world/DataPaths.h"

using namespace starter;

namespace {

class StarterSettings : public SettingsFixture {
 protected:
  // The starter keeps its settings, choice and player table in globals that outlive a test, so
  // each test here begins by resetting them.
  StarterSettings() { ResetStarterState(); }
  // Takes the ini text a test has written through the starter's open, read and close. Call
  // WriteIni first: the results are then found in the globals and in the file itself.
  void Read() {
    OpenIniFile(SettingsFilePath());
    ReadSettings();
    CloseIniFile();
  }
};

}  // namespace

TEST_F(StarterSettings, SourceDriveMustBeALetterAndAColon) {
  EXPECT_NO_THROW(CheckStarterSourceDrive("d:"));
  EXPECT_NO_THROW(CheckStarterSourceDrive("Z:"));
  // Each of these breaks the form in one way: a character after the colon, a digit for the letter,
  // nothing at all, a missing colon, a second letter in the colon's place.
  for (const char* bad : {"D:\\", "1:", "", "D", "DD"})
    EXPECT_THROW(CheckStarterSourceDrive(bad), std::runtime_error) << bad;
}

TEST_F(StarterSettings, AFileWithOnlyTheDriveGetsEveryDefaultWrittenBack) {
  WriteIni("[STARTUP]\r\nSourceDrv=d:\r\n");
  Read();
  // The drive was written in lower case and is held in upper case.
  EXPECT_EQ(SourceDrive, "D:");
  EXPECT_EQ(ScenarioReached, 1);
  // ScenarioOpen counts from 0, so a reached scenario of 1 opens index 0 and leaves index 1 shut.
  EXPECT_EQ(ScenarioOpen[0], 1);
  EXPECT_EQ(ScenarioOpen[1], 0);
  EXPECT_EQ(NetWorkPlayername, "Pelk");
  // The game's defaults: the first program to run sets what the other finds.
  const std::string text = IniText();
  for (const char* key : {"MUSICVOLUME=9", "SOUNDVOLUME=4", "DetailLevel=2", "ScrollSpeed=1", "GameSpeed=3",
                          "NetWorkGame=0", "NetWorkProvider=0", "NetWorkHost=0", "NetWorkPlayers=1",
                          "NetWorkPlayername=Pelk", "Position=1", "Level=1", "NetWorkHostname=\r\n"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(StarterSettings, AMissingDriveIsMarkedAndStopsTheStarter) {
  WriteIni("[STARTUP]\r\nLanguage=0\r\n");
  // The error does not keep the mark out of the file: the text is looked at after the throw and
  // already holds the placeholder.
  EXPECT_THROW(Read(), std::runtime_error);
  EXPECT_NE(IniText().find("SourceDrv=????"), std::string::npos);
}

TEST_F(StarterSettings, AHandEditedPositionOpensNoMoreThanTheCampaign) {
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=400\r\n");
  Read();
  // The number read stays as it stands, 400, while the open flags are checked at index 19, which
  // is scenario 20.
  EXPECT_EQ(ScenarioReached, 400);
  EXPECT_EQ(ScenarioOpen[19], 1);
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=-7\r\n");
  Read();
  // A position below the first scenario is raised to 1, so -7 does not leave the campaign without
  // an open scenario.
  EXPECT_EQ(ScenarioReached, 1);
}

TEST_F(StarterSettings, VolumesOutsideTheTableTakeItsEnds) {
  // Attenuation runs against volume: 0 gives the strongest, 100, and 9 the weakest, 2. Volumes
  // past either end take that end's value, so 10 gives 2 and -3 gives 100.
  EXPECT_EQ(StarterAttenuation(0), 100);
  EXPECT_EQ(StarterAttenuation(9), 2);
  EXPECT_EQ(StarterAttenuation(10), 2);
  EXPECT_EQ(StarterAttenuation(-3), 100);
}

TEST_F(StarterSettings, WritesTheChoiceTheGameReads) {
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n");
  Read();
  StarterPlayerTable[0] = {"Anna", HumanSlot};
  StarterPlayerTable[1] = {"Bero", ComputerSlot};
  // ShowFinished decides which selection is written: 0 takes SelectedNetwork, 1 takes
  // SelectedSingle.
  Choice.ShowFinished = 0;
  Choice.SelectedNetwork = 3;  // free scenario 3 = map 22
  Choice.PlayersInUse = 2;
  Choice.LocalSlot = 1;
  Choice.Level = 2;
  LoadGamePos = -1;
  SaveStarterSettings();
  const std::string text = IniText();
  // Several values are written one lower than the starter holds them: two players in use become
  // Numofplayers=1 and local slot 1 becomes PlayerNumber=0. Level is written unchanged.
  for (const char* key : {"Selected=22", "Numofplayers=1", "Level=2", "PlayerNumber=0", "PlayerName1=Anna",
                          "PlayerTyp1=0", "PlayerTyp2=1", "LoadGamePos=-1", "NetWorkGame=0"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  Choice.ShowFinished = 1;
  Choice.SelectedSingle = -1;
  // With nothing selected, -1 is written as 0 and not as -2. A real choice goes down by one, so
  // scenario 5 gives 4.
  EXPECT_EQ(SelectedForSettings(), 0);
  Choice.SelectedSingle = 5;
  EXPECT_EQ(SelectedForSettings(), 4);
}

// The starter alike: an unreadable file stops nothing and is not written over.
TEST_F(StarterSettings, AnUnreadableFileLeavesTheStarterItsDefaults) {
  WriteIni("[STARTUP]\r\nMusicVolume=2\r\n");
  // The file operations are one table shared by the whole program, so the real ones are kept here
  // and put back before the file is looked at again.
  const platform::TIniFileOps real = platform::IniFileOps();
  platform::IniFileOps().ReadAll = [](const std::string&, int64_t, std::string&) { return platform::NotAFileError; };
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Read());
  const std::string said = testing::internal::GetCapturedStderr();
  platform::IniFileOps() = real;
  platform::ForgetUnwrittenIniValues();
  EXPECT_EQ(SourceDrive, DefaultSourceDrive);
  // The file says 2, so finding the default here shows that nothing of its text was taken.
  EXPECT_EQ(MusicVolume, SettingDefaults.MusicVolume);
  EXPECT_EQ(ScenarioReached, 1);
  EXPECT_EQ(IniText(), "[STARTUP]\r\nMusicVolume=2\r\n");
  EXPECT_NE(said.find("keine gewöhnliche Datei"), std::string::npos) << said;
}
