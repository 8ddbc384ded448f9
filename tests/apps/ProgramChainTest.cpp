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
  next = Run(next, "", 150);
  ASSERT_EQ(next, "SERVER.EXE -MENU");
  next = Run(next);
  ASSERT_EQ(next, "MENU.EXE -MENU");
  // "Exit Game" ends the chain.
  EXPECT_EQ(Run(next, "at 2 mouse 400 468 left click\n"), "");
  EXPECT_TRUE(IniHas("PlayerName1=Anna"));
}

TEST_F(ProgramChain, TheStarterRefusesAMissingInstallation) {
  folder_.Write("QEN.INI", "[STARTUP]\r\n");
  const std::string f = folder_.Path();
  const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_WINDIR=" + f +
                              " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_VIRTUAL_CLOCK=1 " MENU_PATH " 2>" + f + "/stderr";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(ReadTextFile(f + "/stderr").find("Zavrana is not installed!"), std::string::npos);
  EXPECT_EQ(ReadTextFile(f + "/spawn"), "");
}

}  // namespace
