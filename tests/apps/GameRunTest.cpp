// The game program end to end: each case starts `zav` headless on the sample data
// with the virtual clock and a script, and checks its exit, its messages, the
// hand-over to the launcher, QEN.INI and the snapshots the script dumped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

namespace {

struct TRun {
  int ExitCode = -1;
  std::string Stderr;
  std::string SpawnLog;
  std::string Ini;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameRun : public ::testing::Test {
 protected:
  // Runs the game with QEN.INI holding `ini` and the script; the dumps land in the folder.
  TRun Start(const std::string& ini, const std::string& script, int maxTicks = 2000) {
    folder_.Write("QEN.INI", ini);
    const std::string scriptPath = folder_.Write("script", script);
    const std::string f = folder_.Path();
    const std::string command =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" + f +
        " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=1 ZAV_MAX_TICKS=" + std::to_string(maxTicks) +
        " ZAV_SCRIPT=" + scriptPath + " " ZAV_PATH " 2>" + f + "/stderr";
    TRun run;
    const int status = std::system(command.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Stderr = ReadFile(f + "/stderr");
    run.SpawnLog = ReadFile(f + "/spawn");
    run.Ini = ReadFile(f + "/QEN.INI");
    return run;
  }
  std::string Dump(const std::string& name) { return ReadFile(folder_.Path() + "/" + name); }
  std::string At(const std::string& name) { return folder_.Path() + "/" + name; }

  // A number of the dump: "key": value (the first match).
  static long long Value(const std::string& json, const std::string& key) {
    std::smatch m;
    const std::regex pattern("\"" + key + "\": (-?[0-9]+)");
    return std::regex_search(json, m, pattern) ? std::stoll(m[1]) : -999999;
  }
  static std::string Calendar(const std::string& json) {
    std::smatch m;
    return std::regex_search(json, m, std::regex("\"calendar\": (\\{[^}]*\\})")) ? m[1].str() : "";
  }

  TTempFolder folder_;
};

const std::string Installed = "[STARTUP]\nSourceDrv=Z:\n";

TEST_F(GameRun, BootsPlaysAndHandsOverToTheLauncher) {
  const TRun run = Start(Installed, "at 100 dump " + At("d.json") + "\n", 150);
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");
  for (const char* key : {"Resolution=", "DetailLevel=", "MUSICVOLUME=", "SOUNDVOLUME=", "ScrollSpeed=", "GameSpeed=",
                          "NetWorkPlayers=", "Selected=", "Level=", "PlayerNumber=", "PlayerName4=", "Numofplayers="})
    EXPECT_NE(run.Ini.find(key), std::string::npos) << key;
  const std::string d = Dump("d.json");
  EXPECT_EQ(Value(d, "tick"), 100);
  EXPECT_GE(Value(d, "framesPresented"), 1);
  EXPECT_EQ(Value(d, "gameFrames"), Value(d, "framesPresented"));
  EXPECT_EQ(Value(d, "result"), 0);
  EXPECT_GE(Value(d, "buildings"), 1);  // the map's start buildings stand
}

TEST_F(GameRun, ABadSourceDriveEndsWithAMessageAndNoHandOver) {
  const TRun run = Start("[STARTUP]\nSourceDrv=nowhere\n", "");
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_NE(run.Stderr.find("nicht installiert"), std::string::npos) << run.Stderr;
  EXPECT_EQ(run.SpawnLog, "");
}

TEST_F(GameRun, PauseFreezesTheCalendar) {
  const TRun run = Start(Installed,
                         "at 10 dump " + At("a.json") + "\nat 300 dump " + At("b.json") + "\nat 310 tap P\n" +
                             "at 320 dump " + At("c.json") + "\nat 900 dump " + At("d.json") + "\n",
                         1000);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_NE(Calendar(Dump("a.json")), Calendar(Dump("b.json")));  // running, it moves
  const std::string c = Dump("c.json"), d = Dump("d.json");
  EXPECT_EQ(Calendar(c), Calendar(d));
  EXPECT_NE(c.find("\"paused\": true"), std::string::npos);
  EXPECT_GT(Value(d, "framesPresented"), Value(c, "framesPresented"));  // the pause picture is still presented
}

TEST_F(GameRun, TypedMoneyAndAClickOnTheMapPlaceABuilding) {
  std::string script = "at 5 typed larquesimod\nat 10 typed hotpoint\nat 14 dump " + At("m.json") +
                       "\nat 15 typed house13\nat 30 dump " + At("a.json") + "\n";
  for (const char* point : {"400 300", "300 200", "600 400", "500 250", "350 450", "700 300"})
    script += std::string("at 30 mouse ") + point + " left click\n";
  script += "at 30 dump " + At("b.json") + "\n";
  const TRun run = Start(Installed, script, 60);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_GE(Value(Dump("m.json"), "money"), 20000 + 10000 - 1000);
  const std::string a = Dump("a.json"), b = Dump("b.json");
  EXPECT_EQ(Value(a, "placementType"), 13);
  EXPECT_EQ(Value(b, "placementType"), 255);
  EXPECT_EQ(Value(b, "buildings"), Value(a, "buildings") + 1);
  EXPECT_LT(Value(b, "money"), Value(a, "money"));
}

struct TEnding {
  const char* Command;
  int Result;
  bool PositionWritten;  // a won scenario 0 opens scenario 1: Position 2
};

TEST_F(GameRun, TypedWinAndLossEndTheGame) {
  for (const TEnding& e : {TEnding{"levelwon", 1, true}, TEnding{"levellost", 2, false}}) {
    SCOPED_TRACE(e.Command);
    const TRun run = Start(Installed, std::string("at 5 typed larquesimod\nat 10 typed ") + e.Command +
                                          "\nat 100 dump " + At(std::string(e.Command) + ".json") + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const std::string d = Dump(std::string(e.Command) + ".json");
    EXPECT_EQ(Value(d, "result"), e.Result);
    EXPECT_LT(Value(d, "tick"), 100);  // the game ended before the script's last action
    EXPECT_EQ(run.Ini.find("Position=2") != std::string::npos, e.PositionWritten) << run.Ini;
    EXPECT_EQ(run.SpawnLog.find("SERVER.EXE -MENU"), 0u);
    std::remove((folder_.Path() + "/spawn").c_str());
  }
}

TEST_F(GameRun, KeysScrollTheViewAndChangeTheSpeed) {
  const TRun run = Start(Installed,
                         "at 10 dump " + At("a.json") + "\nat 10 key RIGHT down\nat 30 key RIGHT up\n" +
                             "at 30 tap F6\nat 40 dump " + At("b.json") + "\n",
                         60);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json");
  std::smatch ma, mb;
  const std::regex scroll("\"scroll\": \\[([0-9]+)");
  ASSERT_TRUE(std::regex_search(a, ma, scroll) && std::regex_search(b, mb, scroll));
  EXPECT_GT(std::stoi(mb[1]), std::stoi(ma[1]));
  EXPECT_NE(run.Ini.find("GameSpeed=4"), std::string::npos) << run.Ini;  // 3 by default, one up
}

TEST_F(GameRun, KeysOpenTheReportPagesAndTheGoalTexts) {
  const TRun run = Start(Installed,
                         "at 10 tap I\nat 14 tap I\nat 18 dump " + At("goal.json") + "\nat 20 tap S\nat 24 dump " +
                             At("stat.json") + "\nat 26 tap 8\nat 30 dump " + At("house.json") +
                             "\nat 32 tap B\nat 36 dump " + At("build.json") + "\n",
                         60);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string goal = Dump("goal.json");
  EXPECT_EQ(Value(goal, "sidePanelPage"), 15);
  // World0 carries mission goal 1; its text block comes from the sample SZtext.dat.
  EXPECT_NE(goal.find("\"goalTexts\": [\"Lagern Sie mehr als 1500 Korn.\", \"Genau 1500 reichen nicht.\"]"),
            std::string::npos)
      << goal;
  EXPECT_EQ(Value(Dump("stat.json"), "sidePanelPage"), 4);
  EXPECT_NE(Dump("house.json").find("\"statusText\": \"Dieses Haus ist noch nicht gebaut\""), std::string::npos);
  EXPECT_EQ(Value(Dump("build.json"), "sidePanelPage"), 0);
  EXPECT_EQ(run.Stderr.find("Szenariotexte"), std::string::npos) << run.Stderr;
}

TEST_F(GameRun, WithoutTheModeWordCommandsAreChat) {
  const TRun run = Start(Installed, "at 10 typed hotpoint\nat 60 dump " + At("b.json") + "\n", 100);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_LT(Value(Dump("b.json"), "money"), 25000);
}

}  // namespace
