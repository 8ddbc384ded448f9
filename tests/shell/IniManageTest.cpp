/*
 * Checks reading and writing settings through the one file that OpenIniFile names and the section
 * that SetIniSection picks; both are remembered between calls, so they come first and in that
 * order. Each test lays down its own file with WriteIni, and IniText shows what a write left on
 * disk. The later tests cover files that cannot be written or are too large, where written values
 * live on in memory.
 */
#include "shell/IniManage.h"

#include "fixtures/SettingsFixture.h"

using IniManageTest = SettingsFixture;

TEST_F(IniManageTest, NothingOpenReadsAndWritesNeutralValues) {
  EXPECT_EQ(ReadIniString("A"), "");
  EXPECT_EQ(ReadIniInteger("A"), -1);
  EXPECT_FALSE(ReadIniBool("A"));
  // A write returns the value as it stands afterwards, not the argument: with nowhere to put it, 5
  // comes back as -1.
  EXPECT_EQ(WriteIniString("A", "x"), "");
  EXPECT_EQ(WriteIniInteger("A", 5), -1);
  EXPECT_FALSE(WriteIniBool("A", true));
  OpenIniFile(SettingsFilePath());  // open, but no section yet
  EXPECT_EQ(ReadIniInteger("A"), -1);
  EXPECT_EQ(WriteIniInteger("A", 5), -1);
}

TEST_F(IniManageTest, ValuesAreReadByTheRulesOfTheFile) {
  WriteIni(
      "[STARTUP]\r\nNum=42\r\nNeg=-7\r\nPlus=+3\r\nJunk=12abc\r\nEmpty=\r\nBig=99999999999\r\n"
      "Flag=1\r\nOff=0\r\nWord=yes\r\nName= Pelk \r\nUml=M\xFC"
      "ller\r\n");
  OpenIniFile(SettingsFilePath());
  SetIniSection("startup");
  // -1 stands for anything that is no whole number: trailing letters, an empty value, a missing
  // key, or 99999999999, which is beyond the 32-bit limit of 2147483647.
  const std::pair<const char*, int32_t> integers[] = {
      {"Num", 42}, {"Neg", -7}, {"Plus", 3}, {"Junk", -1}, {"Empty", -1}, {"Big", -1}, {"Missing", -1},
  };
  for (const auto& [key, value] : integers) EXPECT_EQ(ReadIniInteger(key), value) << key;
  // A flag is not simply an integer other than 0: 42 is true, but "yes", whose integer reading
  // would be -1, is false.
  const std::pair<const char*, bool> flags[] = {
      {"Flag", true}, {"Off", false}, {"Num", true}, {"Word", false}, {"Missing", false},
  };
  for (const auto& [key, value] : flags) EXPECT_EQ(ReadIniBool(key), value) << key;
  EXPECT_EQ(ReadIniString("NAME"), "Pelk");
  EXPECT_EQ(ReadIniString("Uml"), "Müller");  // the file is Windows-1252
  EXPECT_EQ(ReadIniString("Missing"), "");
  IniMissingString = "????";
  EXPECT_EQ(ReadIniString("Missing"), "????");
  IniMissingString.clear();
}

TEST_F(IniManageTest, KeysAndSectionsIgnoreCaseAndWritesGoStraightToDisk) {
  WriteIni("[STARTUP]\r\nMusicVolume=3\r\n");
  OpenIniFile(SettingsFilePath());
  SetIniSection("STARTUP");
  EXPECT_EQ(ReadIniInteger("MUSICVOLUME"), 3);
  EXPECT_EQ(WriteIniInteger("MUSICVOLUME", 7), 7);
  EXPECT_EQ(IniText(), "[STARTUP]\r\nMusicVolume=7\r\n");  // one key, first spelling
  SetIniSection("Szenario");
  WriteIniString("PlayerName1", "Jörg");
  WriteIniBool("PlayerTyp1", true);
  EXPECT_NE(IniText().find("[Szenario]\r\nPlayerName1=J\xF6rg\r\nPlayerTyp1=1\r\n"), std::string::npos);
  CloseIniFile();
  EXPECT_EQ(ReadIniInteger("PlayerTyp1"), -1);
}

TEST_F(IniManageTest, AFileThatCannotBeWrittenKeepsTheGameGoing) {
  // A folder at the file's path makes the write fail whatever rights the tests run with.
  std::filesystem::create_directories(Folder().Path() + "/win/QEN.INI");  // a folder in the way
  OpenIniFile(SettingsFilePath());
  SetIniSection("STARTUP");
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteIniInteger("Language", 0), 0);  // no halt
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // The disk holds nothing, so this 0 comes from the value kept in memory. Such values outlive the
  // test unless they are forgotten.
  EXPECT_EQ(ReadIniInteger("Language"), 0);
  platform::ForgetUnwrittenIniValues();
}

// Every access reads the whole file: one of megabytes would make start-up crawl. A
// larger one counts as unreadable: the program runs on what it keeps in memory,
// says so once and leaves the file as it is.
TEST_F(IniManageTest, AnOversizedFileIsUnreadableAndStaysAsItIs) {
  std::string text = "[STARTUP]\r\nLanguage=1\r\n";
  // The setting stands in front of the filler, so reading -1 below shows that the whole file is
  // refused, not just its tail.
  text += std::string(platform::TIniFile::MaxIniFileSize, ';') + "\r\n";
  WriteIni(text);
  OpenIniFile(SettingsFilePath());
  SetIniSection("STARTUP");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadIniInteger("Language"), -1);
  EXPECT_EQ(WriteIniInteger("Language", 0), 0);
  EXPECT_EQ(ReadIniInteger("Language"), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("größer als 65536 Bytes"), std::string::npos) << said;
  // The first and last find agree only if the message was printed once, though three calls met the
  // file.
  EXPECT_EQ(said.find("größer als"), said.rfind("größer als")) << said;
  EXPECT_EQ(IniText(), text);
  platform::ForgetUnwrittenIniValues();

  // The cut falls inside the filler and spares the setting. Without the forgetting above, the kept
  // 0 could answer instead of the 1 on disk.
  WriteIni(text.substr(0, platform::TIniFile::MaxIniFileSize));  // at the bound it is read
  EXPECT_EQ(ReadIniInteger("Language"), 1);
}
