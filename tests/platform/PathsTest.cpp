/*
 * Checks path handling against real folders: paths with backslashes, a drive letter or other
 * letter case are turned into the spelling on disk, and the program, disc and settings folders
 * come from environment variables. Scoped objects set the variables, and blocks keep the settings
 * of one check away from the next.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"

using namespace platform;

TEST(Paths, WindowsStylePathsFindTheFileOnDiskWhateverTheCase) {
  TTempFolder home;
  home.Write("map/WORLD0.MAP");
  home.Write("GRAPH/ExtraSpr/x.bmp");
  home.Write("games/Saved3.gam");
  const std::string root = home.Path();
  struct Case {
    std::string given;
    std::string expected;
  } cases[] = {
      {root + "\\MAP\\World0.map", root + "/map/WORLD0.MAP"},
      {root + "/map/WORLD0.MAP", root + "/map/WORLD0.MAP"},
      {root + "\\GRAPH\\EXTRASPR\\X.BMP", root + "/GRAPH/ExtraSpr/x.bmp"},
      {root + "\\graph\\extraspr\\x.bmp", root + "/GRAPH/ExtraSpr/x.bmp"},
      {root + "\\GAMES\\SAVED3.gam", root + "/games/Saved3.gam"},
      {root + "\\\\MAP\\\\World0.map", root + "/map/WORLD0.MAP"},  // doubled separators
      // missing components are kept as written, below what was found
      {root + "\\MAP\\World9.map", root + "/map/World9.map"},
      {root + "\\NOSUCH\\Sub\\a.bmp", root + "/NOSUCH/Sub/a.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
  EXPECT_TRUE(FileExists(root + "\\Map\\world0.MAP"));
  // Each query answers only for its own kind, so an existing folder is not a file.
  EXPECT_FALSE(FileExists(root + "\\Map"));
  EXPECT_TRUE(FolderExists(root + "\\Map"));
  EXPECT_FALSE(FileExists(root + "\\Map\\World9.map"));
}

TEST(Paths, ADriveStandsForTheDataDisc) {
  TTempFolder disc;
  disc.Write("DATA/VIDEO/Adv3.avi");
  TScopedEnv cdrom("ZAV_CDROM", disc.Path() + "/");
  // The slash at the end of the variable is dropped, so that joined paths do not contain two.
  EXPECT_EQ(DataDiscFolder(), disc.Path());
  // Z: and d: lead to the same disc folder; the letter itself does not matter here.
  EXPECT_EQ(ResolvePath("Z:\\data\\video\\adv3.AVI"), disc.Path() + "/DATA/VIDEO/Adv3.avi");
  EXPECT_EQ(ResolvePath("d:\\DATA\\VIDEO\\Adv3.avi"), disc.Path() + "/DATA/VIDEO/Adv3.avi");
}

TEST(Paths, FoldersComeFromTheEnvironment) {
  TTempFolder temp;
  {
    TScopedEnv home("ZAV_HOME", temp.Path() + "/prog");
    TScopedEnv cdrom("ZAV_CDROM", "");
    EXPECT_EQ(ProgramFolder(), temp.Path() + "/prog");
    EXPECT_EQ(DataDiscFolder(), temp.Path() + "/prog");  // no disc: the program folder
  }
  {
    TScopedEnv windir("ZAV_WINDIR", temp.Path() + "/win/dows");
    EXPECT_EQ(WindowsFolder(), temp.Path() + "/win/dows");
    EXPECT_TRUE(FolderExists(temp.Path() + "/win/dows"));  // created on demand
  }
  {
    // An empty variable counts as unset, so the next source is used: first ZAV_WINDIR, then
    // XDG_CONFIG_HOME, then .config below HOME.
    TScopedEnv windir("ZAV_WINDIR", "");
    TScopedEnv config("XDG_CONFIG_HOME", temp.Path() + "/cfg");
    EXPECT_EQ(WindowsFolder(), temp.Path() + "/cfg/zavrana");
  }
  {
    TScopedEnv windir("ZAV_WINDIR", "");
    TScopedEnv config("XDG_CONFIG_HOME", "");
    TScopedEnv user("HOME", temp.Path() + "/user");
    EXPECT_EQ(WindowsFolder(), temp.Path() + "/user/.config/zavrana");
  }
  TScopedEnv home("ZAV_HOME", "");
  EXPECT_FALSE(ProgramFolder().empty());  // the test binary's own folder
}

TEST(Paths, CreateFoldersReusesExistingSpelling) {
  TTempFolder temp;
  temp.Write("Games/keep.txt");
  // GAMES must match the existing Games; on a disk that tells cases apart, a second folder would
  // appear beside it otherwise.
  EXPECT_TRUE(CreateFolders(temp.Path() + "\\GAMES\\Sub"));
  EXPECT_TRUE(FolderExists(temp.Path() + "/Games/Sub"));
  // The last separator of either kind ends the folder, and the rest stays as written; without a
  // separator the folder is empty.
  EXPECT_EQ(FolderOf("a\\b/c.txt"), "a\\b");
  EXPECT_EQ(FolderOf("c.txt"), "");
}
