/*
 * Checks how file names are joined to the program's data folders, and when a video comes from the
 * data disc instead. Paths keep backslashes until platform::ResolvePath turns them into a real
 * file.
 */
#include "world/DataPaths.h"

#include "fixtures/SettingsFixture.h"
#include "platform/Paths.h"

using DataPathsTest = SettingsFixture;

TEST_F(DataPathsTest, FoldersBelowTheProgramFolder) {
  const std::string prog = Folder().Path() + "/prog\\";
  const std::pair<std::string, std::string> cases[] = {
      {GetGraphicsPath("Map1.bmp"), prog + "GRAPH\\Map1.bmp"}, {GetMapPath("World0.map"), prog + "MAP\\World0.map"},
      {GetGamesPath("SAVED3"), prog + "GAMES\\SAVED3"},        {GetSoundPath("s.dat"), prog + "SOUND\\s.dat"},
      {GetSpeechPath("p.dat"), prog + "SPEECH\\p.dat"},        {GetVideoPath("v.avi"), prog + "VIDEO\\v.avi"},
      {GetVideoFilePath(3), prog + "VIDEO\\Video3.avi"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST_F(DataPathsTest, TheDiscBitTakesVideosFromTheDataDisc) {
  SourceDrive = "D:";
  EXPECT_EQ(GetVideoFilePath(0x8003), "D:\\DATA\\VIDEO\\Video3.avi");
  // The index is 0x9003 & 0x0FFF = 3, so bit 12 does not reach the file name.
  EXPECT_EQ(GetVideoFilePath(0x8000 | 0x1003), "D:\\DATA\\VIDEO\\Video3.avi");  // 12 bits of index
  // The stored names differ in case from the requested ones, so both lookups must ignore case.
  Folder().Write("cd/data/video/VIDEO3.AVI");
  EXPECT_EQ(platform::ResolvePath(GetVideoFilePath(0x8003)), Folder().Path() + "/cd/data/video/VIDEO3.AVI");
  Folder().Write("prog/map/WORLD0.MAP");
  EXPECT_TRUE(platform::FileExists(GetMapPath("World0.map")));
  SourceDrive = "Z:";
}
