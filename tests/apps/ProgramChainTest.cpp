// The chain of programs as a player runs it: the launcher starts the starter, the
// starter hands the choice over through QEN.INI and the launcher, the launcher
// starts the game, and the game hands back to the starter. Each program runs
// headless and scripted; its hand-over is logged, and the test starts what it
// named, so no process is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fixtures/TempFolder.h"
#include "platform/Paths.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "world/DataPaths.h"
#include "world/WorldData.h"

namespace {

class ProgramChain : public ::testing::Test {
 protected:
  // Runs the command line a program handed over (one line of the spawn log) with
  // the script; returns the next hand-over, empty when there is none.
  std::string Run(const std::string& commandLine, const std::string& script = "", int maxTicks = 400) {
    static const std::map<std::string, std::string> programs = {
        {"SERVER.EXE", SERVER_PATH}, {"MENU.EXE", MENU_PATH}, {"ZAV.EXE", ZAV_PATH}};
    const size_t space = commandLine.find(' ');
    const std::string name = commandLine.substr(0, space);
    const std::string args = space == std::string::npos ? "" : commandLine.substr(space);
    const auto program = programs.find(name);
    if (program == programs.end()) {
      ADD_FAILURE() << "unknown program " << name;
      return "";
    }
    const std::string f = folder_.Path();
    const std::string scriptPath = folder_.Write("script", script);
    std::remove((f + "/spawn").c_str());
    const std::string command =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" + f +
        " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=1 ZAV_MAX_TICKS=" + std::to_string(maxTicks) +
        " ZAV_SCRIPT=" + scriptPath + " " + program->second + args + " 2>" + f + "/stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << commandLine << ": " << ReadTextFile(f + "/stderr");
    std::string next = ReadTextFile(f + "/spawn");
    if (!next.empty() && next.back() == '\n') next.pop_back();
    return next;
  }
  std::string Ini() const { return ReadTextFile(folder_.Path() + "/QEN.INI"); }
  bool IniHas(const std::string& line) const { return Ini().find(line + "\r\n") != std::string::npos; }

  TTempFolder folder_;
};

// The start menu's single-player image, the first scenario row and the start button.
const char* StartScenarioOne =
    "at 2 mouse 400 228 left click\n"
    "at 4 mouse 220 94 left click\n"
    "at 6 mouse 690 540 left click\n";

TEST_F(ProgramChain, LauncherStarterGameAndBackToTheStarter) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPlayerNumber=0\r\nPlayerName1=Anna\r\n");
  std::string next = Run("SERVER.EXE");
  ASSERT_EQ(next, "MENU.EXE");
  next = Run(next, StartScenarioOne);
  ASSERT_EQ(next, "SERVER.EXE -ZAV");
  EXPECT_TRUE(IniHas("Selected=0"));
  EXPECT_TRUE(IniHas("LoadGamePos=-1"));
  EXPECT_TRUE(IniHas("NetWorkGame=0"));
  EXPECT_TRUE(IniHas("Numofplayers=3"));  // scenario 1 takes four players
  next = Run(next);
  ASSERT_EQ(next, "ZAV.EXE");
  // The game is won (the first end picture, then the summary's button to the menu).
  next = Run(next, "at 5 typed larquesimod\nat 10 typed levelwon\nat 70 tap SPACE\nat 100 mouse 500 520 left click\n",
             1900);
  ASSERT_EQ(next, "SERVER.EXE -MENU");
  EXPECT_TRUE(IniHas("Position=2"));
  next = Run(next);
  ASSERT_EQ(next, "MENU.EXE -MENU");
  // The won scenario opened the second: it can be chosen now.
  EXPECT_EQ(Run(next, "at 2 mouse 400 228 left click\nat 4 mouse 220 122 left click\nat 6 mouse 690 540 left click\n"),
            "SERVER.EXE -ZAV");
  EXPECT_TRUE(IniHas("Selected=1"));
  EXPECT_TRUE(IniHas("PlayerName1=Anna"));
  // "Exit Game" ends the chain.
  EXPECT_EQ(Run("MENU.EXE -MENU", "at 2 mouse 400 468 left click\n"), "");
}

// The saved-game page's slot 16 and the network image hand over through the
// launcher too: the game loads that slot, or opens its own network dialog.
TEST_F(ProgramChain, ASavedGameOrTheNetworkGameChosenInTheStarter) {
  setenv("ZAV_HOME", ZAV_DATA, 1);
  THeadlessStart start;
  start.Scenario = 0;
  start.Seed = 7;
  std::string error;
  ASSERT_TRUE(StartHeadlessGame(start, &error)) << error;
  Players[0].Money = 43210;
  struct TSavedSlot {  // the data set is shared: the slot goes whatever happens
    std::string Path = GetGamesPath("SAVED16");
    ~TSavedSlot() {
      for (const char* part : {".gam", ".rng"}) std::remove(platform::ResolvePath(Path + part).c_str());
    }
  } saved;
  ASSERT_TRUE(SaveGameFile(saved.Path, &error)) << error;
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n");
  // The saved-game image, slot 16 (lowest of the right column), the start button.
  std::string next = Run("MENU.EXE",
                         "at 2 mouse 400 310 left click\nat 4 mouse 434 448 left click\n"
                         "at 6 mouse 690 540 left click\n");
  ASSERT_EQ(next, "SERVER.EXE -ZAV");
  EXPECT_TRUE(IniHas("LoadGamePos=16"));
  next = Run(next);
  ASSERT_EQ(next, "ZAV.EXE");
  Run(next, "at 0 dump " + folder_.Path() + "/loaded.json\n", 5);
  EXPECT_NE(ReadTextFile(folder_.Path() + "/loaded.json").find("\"money\": 43210,"), std::string::npos);

  // The network choice leaves the player choices to the game's dialog: the
  // single-player set-up in the file stays as it was.
  folder_.Write("QEN.INI",
                "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nSelected=4\r\nNumofplayers=2\r\n"
                "PlayerNumber=1\r\nPlayerName2=Anna\r\nPlayerTyp2=0\r\nLoadGamePos=16\r\n");
  EXPECT_EQ(Run("MENU.EXE", "at 2 mouse 400 386 left click\n"), "SERVER.EXE -ZAV");  // the network image
  EXPECT_TRUE(IniHas("NetWorkGame=1"));
  EXPECT_TRUE(IniHas("LoadGamePos=-1"));
  for (const char* kept : {"Selected=4", "Numofplayers=2", "PlayerNumber=1", "PlayerName2=Anna", "PlayerTyp2=0"})
    EXPECT_TRUE(IniHas(kept)) << kept << "\n" << Ini();
}

// A free scenario: the list of free scenarios, its first row, a computer player
// in the second seat, the hardest level; the game takes that set-up.
TEST_F(ProgramChain, AFreeScenarioWithTheSeatsAndLevelThePlayerSet) {
  folder_.Write("QEN.INI", "[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPlayerNumber=0\r\nPlayerName1=Anna\r\n");
  std::string next = Run("MENU.EXE",
                         "at 2 mouse 400 228 left click\nat 4 mouse 300 54 left click\nat 6 mouse 220 94 left click\n"
                         "at 8 mouse 530 267 left click\nat 10 mouse 720 405 left click\n"
                         "at 12 mouse 690 540 left click\n");
  ASSERT_EQ(next, "SERVER.EXE -ZAV");
  EXPECT_TRUE(IniHas("Selected=20"));  // free scenario 1, after the twenty of the campaign
  EXPECT_TRUE(IniHas("Numofplayers=1"));
  EXPECT_TRUE(IniHas("Level=3"));
  EXPECT_TRUE(IniHas("PlayerTyp2=1"));
  next = Run(next);
  ASSERT_EQ(next, "ZAV.EXE");
  Run(next, "at 5 dump " + folder_.Path() + "/free.json\n", 10);
  const std::string dump = ReadTextFile(folder_.Path() + "/free.json");
  EXPECT_NE(dump.find("\"localPlayer\": 0,"), std::string::npos) << dump;
}

TEST_F(ProgramChain, TheStarterRefusesAMissingInstallation) {
  folder_.Write("QEN.INI", "[STARTUP]\r\n");
  const std::string f = folder_.Path();
  const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_WINDIR=" + f +
                              " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_VIRTUAL_CLOCK=1 " MENU_PATH " 2>" + f + "/stderr";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(ReadTextFile(f + "/stderr").find("Achtung! Zavrana ist nicht installiert!"), std::string::npos);
  EXPECT_EQ(ReadTextFile(f + "/spawn"), "");
}

}  // namespace
