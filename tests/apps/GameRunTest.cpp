// The game program end to end: each case starts `zav` headless on the sample data
// with the virtual clock and a script, and checks its exit, its messages, the
// hand-over to the launcher, QEN.INI and the snapshots the script dumped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SampleGame.h"
#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "platform/TextCase.h"
#include "shell/SidePanelActions.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "world/BuildingDialogs.h"
#include "world/DataPaths.h"
#include "world/Figures.h"
#include "world/GameFlags.h"
#include "world/HarbourTrade.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/TradeContracts.h"
#include "world/ViewState.h"
#include "world/WalkableTiles.h"
#include "world/WorldData.h"

namespace {

struct TRun {
  int ExitCode = -1;
  std::string Stderr;
  std::string SpawnLog;
  std::string Ini;
};

const std::string Installed = "[STARTUP]\nSourceDrv=Z:\n";

class GameRun : public ::testing::Test {
 protected:
  // Runs the game with QEN.INI holding `ini` and the script; the dumps land in the folder.
  TRun Start(const std::string& ini, const std::string& script, int maxTicks = 2000) {
    folder_.Write("QEN.INI", ini);
    const std::string scriptPath = folder_.Write("script", script);
    const std::string f = folder_.Path();
    const std::string command = limit_ + "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env_ + "ZAV_HOME=" + home_ +
                                " ZAV_CDROM=" + home_ + " ZAV_WINDIR=" + f + " ZAV_SPAWN_LOG=" + f +
                                "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=" + clock_ + " ZAV_MAX_TICKS=" + std::to_string(maxTicks) +
                                " ZAV_SCRIPT=" + scriptPath + " " ZAV_PATH " 2>" + f + "/stderr";
    TRun run;
    const int status = std::system(command.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Stderr = ReadTextFile(f + "/stderr");
    run.SpawnLog = ReadTextFile(f + "/spawn");
    run.Ini = ReadTextFile(f + "/QEN.INI");
    return run;
  }
  // A fresh game's dump at tick 10, and its view's origin (in tiles); empty when the
  // run failed.
  std::string FirstLook(long long& ox, long long& oy) {
    const TRun look = Start(Installed, "at 10 dump " + At("start.json") + "\n", 12);
    const std::string start = Dump("start.json");
    std::smatch o;
    if (look.ExitCode != 0 || !std::regex_search(start, o, std::regex("\"origin\": \\[([0-9]+), ([0-9]+)\\]")))
      return "";
    ox = std::stoll(o[1]), oy = std::stoll(o[2]);
    return start;
  }
  // Runs the game from saved slot `slot` (made by the test), then removes the save.
  TRun StartSaved(const std::string& ini, int32_t slot, const std::string& script, int maxTicks) {
    const std::string n = std::to_string(slot);
    const TRun run = Start(ini + "[Szenario]\nLoadGamePos=" + n + "\n", script, maxTicks);
    const std::string saved = std::string(ZAV_DATA) + "/GAMES/SAVED" + n;
    std::remove((saved + ".gam").c_str());
    std::remove((saved + ".rng").c_str());
    return run;
  }
  // The program folder becomes the data set linked file by file into the test's
  // folder, without `missing` (a file one folder down, "GRAPH/LOAD600.bmp").
  void UseDataWithout(const std::string& missing) {
    namespace fs = std::filesystem;
    const fs::path data = ZAV_DATA, copy = fs::path(folder_.Path()) / "program", gone = missing;
    const fs::path folder = gone.parent_path();
    fs::create_directories(copy / folder);
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename() != folder) fs::create_symlink(entry.path(), copy / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(data / folder))
      if (entry.path().filename() != gone.filename())
        fs::create_symlink(entry.path(), copy / folder / entry.path().filename());
    home_ = copy.string();
  }
  // A run that hangs is ended after `bound` (grown with the pass's time scale).
  void EndAHangAfter(std::chrono::seconds bound) {
    limit_ = "timeout -k 5 " + std::to_string(Scaled(bound).count() / 1000 + 1) + " ";
  }
  std::string Dump(const std::string& name) { return ReadTextFile(folder_.Path() + "/" + name); }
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
  std::string home_ = ZAV_DATA;  // the program folder with the data set
  std::string env_;              // more variables for the run ("NAME=value ")
  std::string limit_;            // a command that bounds the run's time
  std::string clock_ = "1";      // "0" runs on the real clock
};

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
  // The game's frames are its steps, however many pictures the machine drew.
  EXPECT_GE(Value(d, "gameFrames"), 1);
  EXPECT_LT(Value(d, "gameFrames"), Value(d, "tick"));
  EXPECT_EQ(Value(d, "result"), 0);
  EXPECT_GE(Value(d, "buildings"), 1);  // the map's start buildings stand
  // A new game shows the start view, then the panel refresh at the end of the
  // start-up opens the build menu.
  EXPECT_EQ(Value(d, "sidePanelPage"), 0);
}

TEST_F(GameRun, ABadSourceDriveEndsWithAMessageAndNoHandOver) {
  const TRun run = Start("[STARTUP]\nSourceDrv=nowhere\n", "");
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_NE(run.Stderr.find("nicht installiert"), std::string::npos) << run.Stderr;
  EXPECT_EQ(run.SpawnLog, "");
}

// A data file missing from the installation ends the start-up through the one
// guard around it: a message naming the file, the shutdown, an exit that is not 0,
// and the way back to the starter.
TEST_F(GameRun, AMissingPictureEndsTheStartUpWithAMessage) {
  UseDataWithout("GRAPH/LOAD600.bmp");
  const TRun run = Start(Installed, "at 1 dump " + At("never.json") + "\n");
  EXPECT_EQ(run.ExitCode, 1);
  // In German, and the path as it stands on disk.
  EXPECT_NE(run.Stderr.find("/program/GRAPH/LOAD600.bmp: Datei fehlt"), std::string::npos) << run.Stderr;
  EXPECT_EQ(run.Stderr.find('\\'), std::string::npos) << run.Stderr;
  EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");
  EXPECT_EQ(Value(Dump("never.json"), "framesPresented"), 0);  // written at the end: no frame of play
}

// On the real clock a frame's drawing lets ticks queue up: the safety stop still
// ends the game at its tick exactly, and a dump asked for later sees that tick.
TEST_F(GameRun, TheSafetyStopEndsAtItsTickOnTheRealClock) {
  clock_ = "0";
  EndAHangAfter(std::chrono::seconds(60));
  const TRun run = Start(Installed, "at 100000 dump " + At("end.json") + "\n", 150);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(Value(Dump("end.json"), "tick"), 150) << Dump("end.json");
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

// Seats 2..4 are the computer's: at the hardest level they build while the local
// player only watches.
TEST_F(GameRun, ComputerOpponentsBuild) {
  const std::string ini =
      Installed + "[Szenario]\nLevel=3\nPlayerTyp1=0\nPlayerTyp2=1\n" + "PlayerTyp3=1\nPlayerTyp4=1\n";
  const TRun run = Start(ini, "at 10 dump " + At("a.json") + "\nat 900 dump " + At("b.json") + "\n", 1000);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  auto buildings = [](const std::string& json) {
    std::smatch m;
    std::regex_search(json, m, std::regex("\"playerBuildings\": \\[([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\\]"));
    std::vector<int> counts;
    for (size_t i = 1; i < m.size(); ++i) counts.push_back(std::stoi(m[i]));
    return counts;
  };
  const auto before = buildings(Dump("a.json")), after = buildings(Dump("b.json"));
  ASSERT_EQ(before.size(), 4u) << Dump("a.json");
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], before[0]);  // the idle local player
  // A building needs a lucky draw of a tile in the home sector: in 225 steps
  // the three of them have put one down at least.
  EXPECT_GT(after[1] + after[2] + after[3], before[1] + before[2] + before[3]);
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

// The statistics page's month figures stand beside their names: after the typed
// 10,000 Taler the month's income is the larger one; and the first step's month
// pass tells the change of the people since the start, not all of them.
TEST_F(GameRun, TheMonthsFiguresStandBesideTheirNames) {
  const TRun run = Start(Installed + "GameSpeed=5\n",
                         "at 5 typed larquesimod\nat 10 typed hotpoint\nat 22 dump " + At("first.json") +
                             "\nat 2400 dump " + At("month.json") + "\n",
                         2402);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string first = Dump("first.json"), month = Dump("month.json");
  const auto figure = [](const std::string& json, const std::string& key) {
    std::smatch m;
    return std::regex_search(json, m, std::regex("\"" + key + "\": \"(-?[0-9]+)\"")) ? std::stoll(m[1]) : -999999;
  };
  const long long change = figure(first, "inhabitantsChange");
  EXPECT_GE(change, 0) << first;
  EXPECT_LT(change, Value(first, "inhabitants")) << first;
  // One month has ended since the typing (the sample scenario begins in March).
  ASSERT_EQ(Value(Calendar(month), "month"), Value(Calendar(first), "month") + 1) << Calendar(first) << Calendar(month);
  EXPECT_GE(figure(month, "income"), 10000) << month;
  EXPECT_GT(figure(month, "expenses"), 0) << month;
  EXPECT_LT(figure(month, "expenses"), figure(month, "income")) << month;
}

// A building by clicks alone: the build tab, a right click on the map (the build
// menu), the "Handel" band of the group bar, the first slot (the Ausbildungshaus),
// then the map until the building stands; the money falls by its cost.
TEST_F(GameRun, ClicksAloneBuildFromTheBuildMenu) {
  std::string script =
      "at 20 mouse 180 570 left click\nat 22 mouse 500 300 right click\n"
      "at 24 mouse 180 500 left click\nat 25 dump " +
      At("g.json") + "\nat 26 mouse 36 269 left click\nat 26 dump " + At("a.json") + "\n";
  int tick = 28;
  for (const char* point : {"400 300", "600 400", "500 250", "700 300", "350 450"})
    script += "at " + std::to_string(tick++) + " mouse " + point + " left click\n";
  script += "at 40 dump " + At("b.json") + "\n";
  const TRun run = Start(Installed, script, 45);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string g = Dump("g.json"), a = Dump("a.json"), b = Dump("b.json");
  EXPECT_EQ(Value(g, "sidePanelPage"), 0);
  EXPECT_EQ(Value(g, "buildGroup"), 1);
  EXPECT_NE(g.find("\"buildSlots\": [0, "), std::string::npos) << g;
  EXPECT_EQ(Value(a, "placementType"), 0);
  EXPECT_EQ(Value(b, "placementType"), 255);
  EXPECT_EQ(Value(b, "buildings"), Value(a, "buildings") + 1);
  EXPECT_EQ(Value(b, "money"), Value(a, "money") - 1000);  // the Ausbildungshaus's cost
}

// The virtual clock makes a run repeat: the same script twice (clicks, typed
// commands, 500 ticks with the computer players) gives the same dump to the
// byte.
TEST_F(GameRun, ARunOnTheVirtualClockRepeatsExactly) {
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    const std::string name = "repeat" + std::to_string(i) + ".json";
    const TRun run = Start(Installed,
                           "at 20 mouse 180 570 left click\nat 24 mouse 180 500 left click\n"
                           "at 26 mouse 36 269 left click\nat 28 mouse 400 300 left click\n"
                           "at 30 typed larquesimod\nat 40 typed hotpoint\nat 500 dump " +
                               At(name) + "\n",
                           510);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // All but the memory the system gave the program, which is not the game's.
    dumps[i] = std::regex_replace(Dump(name), std::regex("  \"(residentKb|peakResidentKb)\": [0-9]+,\n"), "");
  }
  EXPECT_EQ(Value(dumps[0], "tick"), 500);
  EXPECT_GT(Value(dumps[0], "money"), 20000);  // the typed money arrived
  EXPECT_EQ(dumps[0], dumps[1]);
}

// The Kornlager's page by clicks: the granary stands in the start view beside the
// Haupthaus, a click opens its page; unlike the other pages' demolish buttons, the
// granary's pulls the building down on its first click.
TEST_F(GameRun, TheGranaryFallsOnTheFirstClickOfItsDemolishButton) {
  const TRun run = Start(Installed,
                         "at 155 dump " + At("view.json") + "\nat 160 mouse 320 310 left click\nat 165 dump " +
                             At("page.json") + "\nat 170 mouse 20 495 left click\nat 175 dump " + At("gone.json") +
                             "\n",
                         180);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  // The start's Kornlager is slot 2; its tile (58, 60) lies under (320, 310) from the
  // start view's origin.
  ASSERT_NE(Dump("view.json").find("\"origin\": [54, 47]"), std::string::npos) << Dump("view.json");
  ASSERT_NE(Dump("view.json").find("[2, 3, 56, 60, "), std::string::npos) << Dump("view.json");
  const std::string page = Dump("page.json"), gone = Dump("gone.json");
  EXPECT_EQ(Value(page, "sidePanelPage"), 6);
  EXPECT_EQ(Value(page, "buildingPage"), 3);
  EXPECT_EQ(Value(page, "selectedBuilding"), 2);
  EXPECT_EQ(Value(gone, "buildings"), Value(page, "buildings") - 1);
  EXPECT_EQ(gone.find("[2, 3, 56, 60, "), std::string::npos);
}

// The status line by the pointer: each control names itself, the map empties the
// line, and the trade tab without a market says why it does not open.
TEST_F(GameRun, TheStatusLineNamesWhatThePointerRestsOn) {
  struct TStep {
    const char* Mouse;
    const char* Text;
  };
  const TStep steps[] = {
      {"42 210 left move", "Große Übersichtskarte"},
      {"500 300 left move", ""},
      {"100 210 left move", "Anzeige der Sektoren"},
      {"158 210 left move", "Geographische Anzeige"},
      {"100 100 left move", "Übersichtskarte"},
      {"20 569 left move", "Optionen"},
      {"140 569 left move", "Handel"},
      {"140 569 left click", "Zum Handeln ist ein Markt erforderlich"},
  };
  std::string script;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const std::string tick = std::to_string(20 + 2 * i);
    script +=
        "at " + tick + " mouse " + steps[i].Mouse + "\nat " + tick + " dump " + At(std::to_string(i) + ".json") + "\n";
  }
  const TRun run = Start(Installed, script, 40);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const std::string d = Dump(std::to_string(i) + ".json");
    EXPECT_NE(d.find("\"statusText\": \"" + std::string(steps[i].Text) + "\","), std::string::npos)
        << steps[i].Mouse << "\n"
        << d;
  }
  EXPECT_EQ(Value(Dump(std::to_string(std::size(steps) - 1) + ".json"), "sidePanelPage"), 0);  // the market stays shut
}

// The ambient sound follows what the view shows: the first frame's sound is the
// wood's (42..44) at home, the open land's (29, 30) when a click on the mini map
// has moved the view to the map's northern edge before that frame.
TEST_F(GameRun, TheAmbientSoundFollowsWhatIsInView) {
  struct TView {
    const char* Script;
    std::vector<long long> Sounds;
  };
  const TView views[] = {{"", {42, 43, 44}}, {"at 0 mouse 84 32 left click\n", {29, 30}}};
  for (const TView& v : views) {
    SCOPED_TRACE(v.Script);
    const TRun run = Start(Installed, std::string(v.Script) + "at 20 dump " + At("d.json") + "\n", 22);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const std::string d = Dump("d.json");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(d, m, std::regex("\"ambientSounds\": \\[([0-9]+)"))) << d;
    EXPECT_NE(std::find(v.Sounds.begin(), v.Sounds.end(), std::stoll(m[1])), v.Sounds.end()) << m[1];
  }
}

// One missing music track is silence: with track 11 (the one this seed plays
// first) gone, the game on the virtual clock still runs its ticks and ends on time.
TEST_F(GameRun, AMissingMusicTrackIsSilenceAndThePlayGoesOn) {
  UseDataWithout("MUSIC/TRACK11.wav");
  EndAHangAfter(std::chrono::seconds(120));
  const TRun run = Start(Installed, "at 0 tap M\nat 5 tap M\nat 199 dump " + At("d.json") + "\n", 200);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(Value(Dump("d.json"), "tick"), 199);
}

namespace {

// The captured mix of a run: stereo S16 frames at 22,050 Hz from the start of the
// sound device, which is the start of the run's clock.
struct TMix {
  std::vector<int16_t> Samples;
  // The loudness of both channels from `fromMs` to `toMs` of the clock.
  double Rms(long long fromMs, long long toMs) const {
    const size_t from = size_t(fromMs * 22050 / 1000) * 2, to = std::min(Samples.size(), size_t(toMs * 22050 / 1000) * 2);
    if (to <= from) return -1;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(Samples[i]) * Samples[i];
    return std::sqrt(sum / double(to - from));
  }
};

TMix ReadMix(const std::string& path) {
  TMix mix;
  std::ifstream in(path, std::ios::binary);
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) mix.Samples.push_back(sample);
  return mix;
}

}  // namespace

// A minute of play on the virtual clock, heard as the sound device's captured mix:
// the music from the start; silence once M has paused it and F3 has cycled the
// effects' volume down to nothing; the effects alone (the building going up in
// view, the wood around it) once F3 has brought them up to full; the music again
// after the second M, also after F2 has turned the speech volume down to nothing,
// as it sets the advisor's channel, not the music. The run ends on its last tick.
TEST_F(GameRun, AMinuteOfPlayIsHeard) {
  env_ = "ZAV_AUDIO_CAPTURE=" + At("mix.raw") + " ";
  EndAHangAfter(std::chrono::seconds(300));
  std::string script = "at 5 typed larquesimod\nat 10 typed hotpoint\nat 15 typed house13\n";
  for (const char* point : {"400 300", "300 200", "600 400", "500 250", "350 450", "700 300"})
    script += std::string("at 30 mouse ") + point + " left click\n";
  script += "at 500 tap M\n";
  for (int i = 0; i < 7; ++i) script += "at " + std::to_string(502 + 2 * i) + " tap F3\n";  // 4 .. 10, 0
  script += "at 530 dump " + At("quiet.json") + "\nat 1000 dump " + At("effects.json") + "\n";
  for (int i = 0; i < 10; ++i) script += "at " + std::to_string(1002 + 2 * i) + " tap F3\n";  // up to 10
  script += "at 1500 tap M\nat 1500 dump " + At("music.json") + "\n";
  script += "at 1990 tap F1\n";
  for (int i = 0; i < 12; ++i) script += "at " + std::to_string(2000 + 2 * i) + " tap F2\n";
  script += "at 2100 dump " + At("speechless.json") + "\nat 2999 dump " + At("end.json") + "\n";
  const TRun run = Start(Installed, script, 3000);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string quiet = Dump("quiet.json"), effects = Dump("effects.json"), music = Dump("music.json"),
                    speechless = Dump("speechless.json"), end = Dump("end.json");
  EXPECT_EQ(Value(end, "tick"), 2999);
  EXPECT_EQ(Value(quiet, "soundVolume"), 0);
  EXPECT_NE(quiet.find("\"musicPaused\": true"), std::string::npos) << quiet;
  EXPECT_EQ(Value(music, "soundVolume"), 10);
  EXPECT_EQ(Value(speechless, "musicVolume"), 0);
  EXPECT_NE(speechless.find("\"musicPaused\": false"), std::string::npos) << speechless;
  const TMix mix = ReadMix(At("mix.raw"));
  const long long quietMs = Value(quiet, "clockMs"), effectsMs = Value(effects, "clockMs"),
                  musicMs = Value(music, "clockMs"), speechlessMs = Value(speechless, "clockMs"),
                  endMs = Value(end, "clockMs");
  ASSERT_GT(quietMs, 9000);
  ASSERT_GE(mix.Samples.size(), size_t(endMs - 1000) * 22050 / 1000 * 2) << "heard " << mix.Samples.size();
  constexpr double Heard = 300, Silent = 1;
  for (long long ms = 500; ms + 1000 <= quietMs - 700; ms += 1000)  // the music of the start
    EXPECT_GT(mix.Rms(ms, ms + 1000), Heard) << ms;
  for (long long ms = quietMs; ms + 1000 <= effectsMs; ms += 1000)  // nothing
    EXPECT_LT(mix.Rms(ms, ms + 1000), Silent) << ms;
  double loudestEffect = 0;  // the effects alone
  for (long long ms = effectsMs + 500; ms + 500 <= musicMs; ms += 500)
    loudestEffect = std::max(loudestEffect, mix.Rms(ms, ms + 500));
  EXPECT_GT(loudestEffect, Heard);
  for (long long ms = musicMs + 200; ms + 1000 <= endMs - 500; ms += 1000)  // the music again
    EXPECT_GT(mix.Rms(ms, ms + 1000), Heard) << ms;
  EXPECT_GT(speechlessMs, musicMs);
}

// Leaving by clicks: the options tab, "Spiel beenden" asks; "no" goes back to the
// options' save page, "yes" ends the game at once and hands over to the starter.
TEST_F(GameRun, LeavingTheGameByClicksAsksFirstAndHandsOverToTheStarter) {
  const TRun run =
      Start(Installed,
            "at 20 mouse 20 570 left click\nat 22 mouse 100 420 left click\nat 24 dump " + At("ask.json") +
                "\nat 26 mouse 150 345 left click\nat 28 dump " + At("no.json") +
                "\nat 30 mouse 100 420 left click\nat 32 mouse 50 345 left click\nat 500 dump " + At("end.json") + "\n",
            600);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(Value(Dump("ask.json"), "sidePanelPage"), 5);
  EXPECT_EQ(Value(Dump("ask.json"), "optionsPage"), 3);
  EXPECT_EQ(Value(Dump("no.json"), "optionsPage"), 4);
  EXPECT_EQ(Value(Dump("end.json"), "tick"), 32);  // written with the game's last state
  EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");
}

// After a right click on the map (the build menu comes back) the pointer stays
// where the player moves it, on the info tab here, frames later, and the tab takes
// the click. The game used to put the pointer back on the map every frame from the
// first right click on, so on a screen clicks meant for the panels landed on the map.
TEST_F(GameRun, AfterARightClickOnTheMapThePointerStaysWhereThePlayerMovesIt) {
  const std::string script =
      "at 20 mouse 300 200 left move\nat 21 mouse 700 400 left move\n"
      "at 22 mouse 20 570 left click\nat 23 dump " +
      At("o.json") + "\nat 24 mouse 500 300 right click\nat 26 dump " + At("r.json") +
      "\nat 30 mouse 60 570 left move\nat 40 dump " + At("p.json") +
      "\nat 41 mouse 60 570 left down\nat 43 mouse 60 570 left up\nat 45 dump " + At("i.json") + "\n";
  const TRun run = Start(Installed, script, 50);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string o = Dump("o.json"), r = Dump("r.json"), p = Dump("p.json"), i = Dump("i.json");
  EXPECT_EQ(Value(o, "sidePanelPage"), 5);  // the options page
  EXPECT_EQ(Value(r, "sidePanelPage"), 0);  // the right click: the build menu
  EXPECT_NE(p.find("\"pointer\": [60, 570]"), std::string::npos) << p;
  EXPECT_GT(Value(p, "framesPresented"), Value(r, "framesPresented") + 5);
  EXPECT_EQ(Value(i, "sidePanelPage"), 3);  // the info page
}

// The options page and the top bar by clicks: the speed, volume and detail bars
// change their settings and QEN.INI keeps them; the top bar's house picture of the
// Haupthaus brings the view back to it after a drag; the top bar's button leads to
// its money page.
TEST_F(GameRun, ClicksSetTheOptionsAndLeadThroughTheTopBar) {
  const std::string script =
      "at 16 mouse 700 300 right down\nat 17 mouse 400 200 right move\n"
      "at 18 mouse 400 200 right up\nat 18 dump " +
      At("before.json") +
      "\n"
      "at 20 mouse 20 570 left click\n"   // the options tab
      "at 22 mouse 24 504 left click\n"   // its speed tab
      "at 24 mouse 165 276 left click\n"  // the game speed's last cell: 5
      "at 26 mouse 72 504 left click\n"   // the volume tab
      "at 28 mouse 165 336 left click\n"  // the sound volume's last cell: one step up
      "at 30 mouse 120 504 left click\n"  // the detail tab
      "at 32 mouse 37 296 left click\n"   // "wenig"
      "at 33 mouse 511 24 left click\n"   // the Haupthaus's picture
      "at 33 dump " +
      At("jump.json") +
      "\n"
      "at 34 mouse 788 24 left click\n"  // the money page
      "at 36 dump " +
      At("after.json") + "\n";
  const TRun run = Start(Installed, script, 40);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string before = Dump("before.json"), jump = Dump("jump.json"), after = Dump("after.json");
  const auto scroll = [](const std::string& json) {
    std::smatch m;
    return std::regex_search(json, m, std::regex("\"scroll\": \\[[0-9]+, [0-9]+\\]")) ? m[0].str() : "";
  };
  EXPECT_EQ(Value(before, "topBarPage"), 0);
  ASSERT_FALSE(scroll(before).empty());
  EXPECT_NE(scroll(jump), scroll(before));  // back at the Haupthaus
  EXPECT_EQ(jump.find("noch nicht gebaut"), std::string::npos);
  EXPECT_EQ(Value(after, "sidePanelPage"), 5);
  EXPECT_EQ(Value(after, "optionsPage"), 2);
  EXPECT_EQ(Value(after, "topBarPage"), 1);
  EXPECT_EQ(Value(after, "gameSpeed"), 5);
  EXPECT_EQ(Value(after, "detail"), 0);
  const long long sound = std::min(Value(before, "soundVolume") + 1, 10LL);
  EXPECT_EQ(Value(after, "soundVolume"), sound);
  EXPECT_NE(run.Ini.find("GameSpeed=5"), std::string::npos) << run.Ini;
  EXPECT_NE(run.Ini.find("DetailLevel=0"), std::string::npos) << run.Ini;
  EXPECT_NE(run.Ini.find("SOUNDVOLUME=" + std::to_string(sound)), std::string::npos) << run.Ini;
}

// A side-panel picture missing from the installation stops the new game with the
// file's name, not with a crash.
TEST_F(GameRun, AMissingPanelPictureStopsTheStartNamingIt) {
  namespace fs = std::filesystem;
  // The sample set seen through links, the one picture left out.
  const fs::path home = folder_.Path() + "/home";
  const auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& leftOut) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().filename() != leftOut) fs::create_symlink(entry.path(), to / entry.path().filename());
  };
  const fs::path data = ZAV_DATA;
  std::string view;  // the folder's own spelling
  for (const auto& entry : fs::directory_iterator(data / "GRAPH"))
    if (entry.is_directory() && platform::SameTextIgnoringCase(entry.path().filename().string(), "view"))
      view = entry.path().filename().string();
  ASSERT_FALSE(view.empty());
  linkAllBut(data, home, "GRAPH");
  linkAllBut(data / "GRAPH", home / "GRAPH", view);
  linkAllBut(data / "GRAPH" / view, home / "GRAPH" / view, "baum.bmp");
  home_ = home.string();
  const TRun run = Start(Installed, "", 50);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Stderr.find("baum.bmp"), std::string::npos) << run.Stderr;
}

TEST_F(GameRun, ClicksAloneBuyAnOfferOnTheMarket) {
  // A Markt put down through the typed commands; then player 1 offers grain on
  // the one-good page, the machine turns to player 2, who buys it on the buy page.
  std::string script = "at 5 typed larquesimod\nat 10 typed hotpoint\nat 15 typed house23\n";
  for (int y = 120; y <= 500; y += 40)
    for (int x = 260; x <= 760; x += 50)
      script += "at 30 mouse " + std::to_string(x) + " " + std::to_string(y) + " left click\n";
  script += "at 1000 dump " + At("p.json") + "\n";                                    // the Markt is built by then
  script += "at 1100 mouse 140 570 right click\nat 1102 mouse 22 291 right click\n";  // sell page, grain
  script += "at 1104 mouse 50 500 left click\nat 1106 dump " + At("o.json") + "\n";   // offer it
  script += "at 1108 typed player 2\nat 1120 mouse 140 570 left click\nat 1122 dump " + At("a.json") +
            "\nat 1122 mouse 35 332 left click\nat 1122 dump " + At("b.json") + "\n";
  const TRun run = Start(Installed, script, 1130);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string p = Dump("p.json"), o = Dump("o.json"), a = Dump("a.json"), b = Dump("b.json");
  ASSERT_NE(Value(p, "localMarkt"), 5000) << p;
  EXPECT_EQ(Value(o, "offers"), 1) << o;
  EXPECT_EQ(Value(a, "localPlayer"), 1);
  EXPECT_EQ(Value(a, "sidePanelPage"), 1) << a;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(a, m, std::regex("\"firstOffer\": \\[([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\\]"))) << a;
  EXPECT_EQ(std::stoi(m[1]), 0);  // player 1's offer
  const int good = std::stoi(m[2]), quantity = std::stoi(m[3]), price = std::stoi(m[4]);
  const auto stock = [good](const std::string& json) {
    std::smatch s;
    std::regex_search(json, s, std::regex("\"stocks\": \\[([0-9, -]+)\\]"));
    std::stringstream in(s[1].str());
    std::string cell;
    for (int g = 0; std::getline(in, cell, ','); ++g)
      if (g == good) return std::stoi(cell);
    return -1;
  };
  EXPECT_EQ(Value(b, "offers"), 0);
  EXPECT_EQ(stock(b), stock(a) + quantity);
  EXPECT_EQ(Value(b, "money"), Value(a, "money") - quantity * price);
  EXPECT_NE(b.find("34]\n}"), std::string::npos) << b;  // the purchase's sound last
}

// How a game ends: the typed command, the key that leaves the first picture, what
// leaves the summary (a key or a click on one of its buttons), and what follows.
struct TEnding {
  const char* Name;
  const char* Command;
  const char* LeaveSummary;
  int Result;
  bool PositionWritten;  // a won scenario 0 opens scenario 1: Position 2
  int PlayAgain;
  const char* HandOver;
};

TEST_F(GameRun, AWonOrLostGameShowsItsEndPicturesUntilTheKeysAndClicksEndThem) {
  const TEnding endings[] = {
      {"won", "levelwon", "mouse 500 520 left click", 1, true, 0, "SERVER.EXE -MENU\n"},
      {"again", "levellost", "mouse 400 520 left click", 2, false, 1, "SERVER.EXE -ZAV\n"},
      {"quit", "levellost", "tap ESCAPE", 2, false, 0, "SERVER.EXE -MENU\n"},
  };
  for (const TEnding& e : endings) {
    SCOPED_TRACE(e.Name);
    const std::string n = e.Name;
    // The first picture waits for a key; the summary for its button or a key; a
    // dump while each waits shows where the sequence stands.
    const TRun run =
        Start(Installed, "at 5 typed larquesimod\nat 10 typed " + std::string(e.Command) + "\n" + "at 60 dump " +
                             At(n + "-first.json") + "\nat 70 tap SPACE\n" + "at 90 dump " + At(n + "-summary.json") +
                             "\nat 100 " + e.LeaveSummary + "\nat 1900 dump " + At(n + "-end.json") + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const std::string first = Dump(n + "-first.json"), summary = Dump(n + "-summary.json");
    const std::string end = Dump(n + "-end.json");
    EXPECT_EQ(Value(first, "result"), e.Result);
    EXPECT_EQ(Value(first, "endScreen"), 0);
    EXPECT_LT(Value(first, "tick"), 60);  // the game clock stood still
    EXPECT_EQ(Value(summary, "endScreen"), 1);
    EXPECT_EQ(Value(end, "playAgain"), e.PlayAgain);
    EXPECT_LT(Value(end, "scriptTick"), 1900);  // ended by the click or key, not by the run's limit
    EXPECT_EQ(run.Ini.find("Position=2") != std::string::npos, e.PositionWritten) << run.Ini;
    EXPECT_EQ(run.SpawnLog, e.HandOver);
    std::remove((folder_.Path() + "/spawn").c_str());
  }
}

// Each won picture goes on at a click or a key, however the player gives them: a
// click, a key held down (its repeats too) through the first picture, two quick
// clicks. The summary always stands until its button or a key, and only then does
// the starter come.
TEST_F(GameRun, EachWinPictureGoesOnAtAClickOrAKeyAndTheSummaryComesBeforeTheStarter) {
  const struct {
    const char* Name;
    const char* LeaveFirst;  // at 62
    const char* OnSummary;   // at 75: what leaves nothing
    const char* LeaveSummary;
  } cases[] = {
      {"click", "at 62 mouse 400 300 left click\n", "at 75 mouse 100 100 left click\n", "tap ESCAPE"},
      {"held", "at 62 key ESCAPE down\nat 64 key ESCAPE down\n", "at 75 key ESCAPE up\n", "mouse 500 520 left click"},
      {"quick", "at 62 mouse 400 300 left click\nat 62 mouse 400 300 left click\n", "at 75 mouse 700 300 left click\n",
       "tap RETURN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string n = c.Name;
    const TRun run = Start(Installed, "at 5 typed larquesimod\nat 10 typed levelwon\nat 60 dump " + At(n + "-first.json") +
                                          "\n" + c.LeaveFirst + "at 70 dump " + At(n + "-summary.json") + "\n" +
                                          c.OnSummary + "at 80 dump " + At(n + "-still.json") + "\nat 82 " +
                                          c.LeaveSummary + "\nat 1900 dump " + At(n + "-end.json") + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(Value(Dump(n + "-first.json"), "endScreen"), 0);
    EXPECT_EQ(Value(Dump(n + "-summary.json"), "endScreen"), 1);
    EXPECT_EQ(Value(Dump(n + "-still.json"), "endScreen"), 1);
    EXPECT_EQ(Value(Dump(n + "-still.json"), "result"), 1);
    // Dumps due after the end are written when the program ends: the still standing
    // summary's at its own tick, the last one before the run's limit.
    EXPECT_EQ(Value(Dump(n + "-still.json"), "scriptTick"), 80);
    EXPECT_LT(Value(Dump(n + "-end.json"), "scriptTick"), 1900);
    EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");
    std::remove((folder_.Path() + "/spawn").c_str());
  }
}

// Wolves, bears and frogs (types 26..28) by slot and tile, from a dump's figure list.
std::map<long long, std::pair<long long, long long>> AnimalTiles(const std::string& json) {
  std::map<long long, std::pair<long long, long long>> tiles;
  const std::regex entry(R"(\[([0-9]+), (2[678]), ([0-9]+), ([0-9]+), )");
  for (std::sregex_iterator it(json.begin(), json.end(), entry), end; it != end; ++it)
    tiles[std::stoll((*it)[1])] = {std::stoll((*it)[3]), std::stoll((*it)[4])};
  return tiles;
}

TEST_F(GameRun, ANewGameHasWildAnimalsAndTheyWander) {
  const TRun run = Start(Installed, "at 50 dump " + At("a.json") + "\nat 1000 dump " + At("b.json") + "\n", 1002);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_GE(Value(Dump("a.json"), "animals"), 9);
  EXPECT_LE(Value(Dump("a.json"), "animals"), 18);
  const auto before = AnimalTiles(Dump("a.json")), after = AnimalTiles(Dump("b.json"));
  ASSERT_GE(before.size(), 9u) << Dump("a.json");
  size_t moved = 0;
  for (const auto& [slot, tile] : before)
    if (after.contains(slot) && after.at(slot) != tile) ++moved;
  EXPECT_GE(moved * 2, before.size());  // most have walked off by then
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

// The typed "video" shows the advisor in the mini map's panel until the video ends.
TEST_F(GameRun, TheAdvisorsVideoPlaysInThePanelAndEnds) {
  const TRun run = Start(Installed,
                         "at 5 typed larquesimod\nat 10 typed video 12\nat 20 dump " + At("a.json") + "\nat 90 dump " +
                             At("b.json") + "\n",
                         100);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_NE(Dump("a.json").find("\"advisorVideo\": true"), std::string::npos);
  EXPECT_NE(Dump("b.json").find("\"advisorVideo\": false"), std::string::npos);  // 30 frames, one a tick
}

// The pixel (x, y) of a 16-bit 5-6-5 BMP as the screenshot writes it (rows bottom up).
uint16_t Pixel565(const std::string& bmp, int x, int y) {
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
           uint32_t(uint8_t(bmp[at + 3])) << 24;
  };
  if (bmp.size() < 54) return 0;
  const uint32_t offset = u32(10), width = u32(18), height = u32(22);
  const size_t at = offset + (height - 1 - uint32_t(y)) * ((width * 2 + 3) & ~3u) + uint32_t(x) * 2;
  return at + 1 < bmp.size() ? uint16_t(uint8_t(bmp[at]) | uint8_t(bmp[at + 1]) << 8) : 0;
}

// The screenshots the game wrote into the sample data during a run, taken away from there.
std::vector<std::string> TakeScreenshots(const std::vector<std::string>& before) {
  std::vector<std::string> taken;
  for (int n = 0; n < 100; ++n) {
    const std::string path = std::string(ZAV_DATA) + "/GRAPH/Screen800x600-" + std::to_string(n) + ".bmp";
    const std::string bytes = ReadTextFile(path);
    if (bytes.empty() || std::find(before.begin(), before.end(), path) != before.end()) continue;
    taken.push_back(bytes);
    std::remove(path.c_str());
  }
  return taken;
}

// The runs that take screenshots share the sample data's picture folder and tell
// their pictures apart by their numbers: one at a time (tests run in parallel).
class TScreenshotTurn {
 public:
  TScreenshotTurn() : fd_(::open((std::string(ZAV_DATA) + "/GRAPH/.screenshot-turn").c_str(), O_CREAT | O_RDWR, 0644)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~TScreenshotTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  TScreenshotTurn(const TScreenshotTurn&) = delete;
  TScreenshotTurn& operator=(const TScreenshotTurn&) = delete;

 private:
  int fd_;
};

std::vector<std::string> ScreenshotsStanding() {
  std::vector<std::string> paths;
  for (int n = 0; n < 100; ++n) {
    const std::string path = std::string(ZAV_DATA) + "/GRAPH/Screen800x600-" + std::to_string(n) + ".bmp";
    if (std::ifstream(path).good()) paths.push_back(path);
  }
  return paths;
}

long long ScrollX(const std::string& json) {
  std::smatch m;
  return std::regex_search(json, m, std::regex("\"scroll\": \\[([0-9]+), ([0-9]+)")) ? std::stoll(m[1]) : -1;
}
long long ScrollY(const std::string& json) {
  std::smatch m;
  return std::regex_search(json, m, std::regex("\"scroll\": \\[([0-9]+), ([0-9]+)")) ? std::stoll(m[2]) : -1;
}

// Runs of thousands of steps: the plain test pass only.
class GameRunLong : public GameRun {};

// The overview opens from its button under the mini map, a click on it moves the
// view there and closes it; a click on the mini map moves the view; the keys K
// and F9 switch the mini-map mode and the overview.
TEST_F(GameRun, TheOverviewAndTheMiniMapMoveTheView) {
  const TScreenshotTurn turn;
  const std::vector<std::string> before = ScreenshotsStanding();
  const TRun run = Start(Installed,
                         "at 20 dump " + At("a.json") +
                             "\nat 30 mouse 40 210 left click\nat 32 mouse 600 200 left move\n"
                             "at 40 screenshot\nat 40 dump " +
                             At("b.json") + "\nat 50 mouse 600 200 left click\nat 60 dump " + At("c.json") +
                             "\nat 60 screenshot\nat 70 mouse 150 150 left click\nat 80 dump " + At("d.json") +
                             "\nat 90 tap K\nat 92 tap F9\nat 94 dump " + At("e.json") +
                             "\nat 96 mouse 500 150 left click\nat 100 dump " + At("f.json") + "\n",
                         120);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json"), c = Dump("c.json"), d = Dump("d.json"), e = Dump("e.json");
  EXPECT_NE(a.find("\"overviewOpen\": false"), std::string::npos);
  EXPECT_EQ(Value(a, "miniMapMode"), 1);  // the sector map from the start
  EXPECT_NE(b.find("\"overviewOpen\": true"), std::string::npos);
  EXPECT_EQ(ScrollX(b), ScrollX(a));
  // The overview panel lies over the map picture at (440, 58): the click hit cell (160, 142).
  EXPECT_NE(c.find("\"overviewOpen\": false"), std::string::npos);
  EXPECT_EQ(ScrollX(c), (160 - 10) * 28);
  EXPECT_EQ(ScrollY(c), (142 - 13) * 20);
  // The mini map: the view's top-left goes to the clicked point.
  EXPECT_EQ(ScrollX(d), static_cast<long long>(131 * 34.4596));
  EXPECT_EQ(ScrollY(d), static_cast<long long>(118 * 24.888));
  EXPECT_EQ(Value(e, "miniMapMode"), 2);
  EXPECT_NE(e.find("\"overviewOpen\": true"), std::string::npos);
  // Opened by its key, the overview lies where the button puts it: (500, 150) is cell (60, 92).
  const std::string f = Dump("f.json");
  EXPECT_NE(f.find("\"overviewOpen\": false"), std::string::npos);
  EXPECT_EQ(ScrollX(f), (60 - 10) * 28);
  EXPECT_EQ(ScrollY(f), (92 - 13) * 20);

  const std::vector<std::string> shots = TakeScreenshots(before);
  ASSERT_EQ(shots.size(), 2u);
  // Open: the map picture's black border at (430, 48) and the preview frame around the mouse.
  constexpr uint16_t Black = 0, FrameColour = 0xFFF0;  // RGB(255, 255, 128)
  EXPECT_EQ(Pixel565(shots[0], 431, 49), Black);
  EXPECT_EQ(Pixel565(shots[0], 440 + 147, 58 + 124 + 10), FrameColour);
  // Closed again: the map view stands there.
  EXPECT_NE(Pixel565(shots[1], 431, 49), Black);
}

// The pointer resting at an edge of the screen scrolls the view that way, also over
// the side panel (left) and the top bar (top), whose hovers feed the pointer's
// screen position; back in the middle the view stands.
TEST_F(GameRun, ThePointerAtAnEdgeScrollsTheView) {
  struct TEdge {
    const char* Point;
    int Dx, Dy;
  };
  const TEdge edges[] = {{"799 300", 1, 0}, {"500 300", 0, 0}, {"0 300", -1, 0}, {"500 599", 0, 1}, {"500 0", 0, -1}};
  std::string script = "at 20 dump " + At("e0.json") + "\n";
  int tick = 20;
  for (size_t i = 0; i < std::size(edges); ++i) {
    // One tick to get there, then 40 ticks resting; the middle comes after the right edge.
    script += "at " + std::to_string(tick + 1) + " mouse " + edges[i].Point + " left move\n";
    script += "at " + std::to_string(tick + 2) + " dump " + At("a" + std::to_string(i) + ".json") + "\n";
    tick += 40;
    script += "at " + std::to_string(tick) + " dump " + At("e" + std::to_string(i + 1) + ".json") + "\n";
  }
  const TRun run = Start(Installed, script, tick + 2);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  for (size_t i = 0; i < std::size(edges); ++i) {
    SCOPED_TRACE(edges[i].Point);
    const std::string from = Dump("a" + std::to_string(i) + ".json"), to = Dump("e" + std::to_string(i + 1) + ".json");
    const long long dx = ScrollX(to) - ScrollX(from), dy = ScrollY(to) - ScrollY(from);
    EXPECT_EQ(dx > 0 ? 1 : dx < 0 ? -1 : 0, edges[i].Dx) << dx;
    EXPECT_EQ(dy > 0 ? 1 : dy < 0 ? -1 : 0, edges[i].Dy) << dy;
  }
}

// The typed screenshot keeps what the player sees: the tab bar and the side panel
// over the map, not the map picture alone (whose frame is one colour there); a
// second one takes the next number.
TEST_F(GameRun, TheTypedScreenshotShowsThePanelsOverTheMap) {
  const TScreenshotTurn turn;
  const std::vector<std::string> before = ScreenshotsStanding();
  const TRun run = Start(
      Installed,
      "at 10 typed larquesimod\nat 20 typed screenshot\nat 30 typed screenshot\nat 32 dump " + At("d.json") + "\n", 40);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(Dump("d.json").find("Bildschirmfoto"), std::string::npos);  // no failure told
  const std::vector<std::string> shots = TakeScreenshots(before);
  ASSERT_EQ(shots.size(), 2u);
  for (const std::string& shot : shots) {
    ASSERT_EQ(shot.size(), 14u + 40 + 12 + 800 * 600 * 2);
    std::vector<uint16_t> tabs;  // the five tabs' pictures and labels
    for (int y = 540; y < 598; y += 3)
      for (int x = 2; x < 198; x += 3) tabs.push_back(Pixel565(shot, x, y));
    std::sort(tabs.begin(), tabs.end());
    EXPECT_GT(std::unique(tabs.begin(), tabs.end()) - tabs.begin(), 8);
  }
}

// The typed display words switch the map's displays on and off (the alarm also
// sets cells blinking on the mini map); H shows the page's help until a press on the
// map or Esc; the overview opens framing the view, a right click closes it where it
// is and a left click moves the view to the spot and closes it.
TEST_F(GameRun, TypedDisplaysHelpAndTheOverviewFollowThePlayer) {
  // A typed line takes a few ticks: the next comes later.
  const TRun run = Start(Installed,
                         "at 10 typed larquesimod\nat 14 typed sixtynine\nat 18 typed alarm\nat 22 typed ship\n"
                         "at 26 typed infos\nat 32 dump " +
                             At("on.json") +
                             "\nat 34 typed sixtynine\nat 38 typed alarm\nat 42 typed ship\nat 46 typed infos\n"
                             "at 52 dump " +
                             At("off.json") + "\nat 54 tap H\nat 56 dump " + At("help.json") +
                             "\nat 58 mouse 500 300 left click\nat 60 dump " + At("map.json") +
                             "\nat 62 tap H\nat 64 tap ESCAPE\nat 66 dump " + At("esc.json") +
                             "\nat 68 key RIGHT down\nat 82 key RIGHT up\nat 84 tap F9\nat 86 dump " + At("open.json") +
                             "\nat 88 mouse 500 150 right click\nat 90 dump " + At("right.json") +
                             "\nat 92 tap F9\nat 94 mouse 540 160 left click\nat 96 dump " + At("left.json") + "\n",
                         100);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string on = Dump("on.json"), off = Dump("off.json");
  EXPECT_NE(on.find("\"displaySwitches\": [1, 1, 1, 1]"), std::string::npos) << on;
  EXPECT_GT(Value(on, "blinkingCells"), 0);
  EXPECT_NE(off.find("\"displaySwitches\": [0, 0, 0, 0]"), std::string::npos) << off;
  EXPECT_NE(Dump("help.json").find("\"helpMode\": true"), std::string::npos);
  EXPECT_NE(Dump("map.json").find("\"helpMode\": false"), std::string::npos);
  EXPECT_NE(Dump("esc.json").find("\"helpMode\": false"), std::string::npos);
  // Opened after scrolling: the frame stands on the view's top-left cell.
  const std::string open = Dump("open.json");
  std::smatch o, f, s0, s1;
  ASSERT_TRUE(std::regex_search(open, o, std::regex("\"origin\": \\[([0-9]+), ([0-9]+)\\]")));
  ASSERT_TRUE(std::regex_search(open, f, std::regex("\"overviewFrame\": \\[([0-9]+), ([0-9]+)\\]")));
  EXPECT_NE(open.find("\"overviewOpen\": true"), std::string::npos);
  EXPECT_GT(std::stoll(o[1]), 0);
  EXPECT_EQ(f[1], o[1]);
  EXPECT_EQ(f[2], o[2]);
  const std::string right = Dump("right.json"), left = Dump("left.json");
  EXPECT_NE(right.find("\"overviewOpen\": false"), std::string::npos);
  const std::regex scroll("\"scroll\": \\[([0-9]+), ([0-9]+)\\]");
  ASSERT_TRUE(std::regex_search(open, s0, scroll));
  ASSERT_TRUE(std::regex_search(right, s1, scroll));
  EXPECT_EQ(s1[0], s0[0]);  // closed where it was
  // The overview lies at (440, 58) in a window; the spot (100, 102) is the view's
  // top-left cell less the ten and thirteen cells the jump keeps in front of it.
  EXPECT_NE(left.find("\"overviewOpen\": false"), std::string::npos);
  EXPECT_NE(left.find("\"scroll\": [2520, 1780]"), std::string::npos) << left;
}

// The map's cursor follows what lies under the pointer: the home's Ausbildungshaus
// (below the Haupthaus in the start view) and open grass show "Normal" to their owner and the
// building "Angriff" to another player; a drag with the right button hides the
// pointer until the release.
TEST_F(GameRun, TheCursorShowsWhoOwnsWhatLiesUnderIt) {
  const TRun run = Start(Installed,
                         "at 10 mouse 546 418 left move\nat 10 dump " + At("own.json") +
                             "\nat 11 mouse 770 518 left move\nat 11 dump " + At("grass.json") +
                             "\nat 12 typed larquesimod\nat 16 typed player 2\n"
                             "at 22 mouse 546 418 left move\nat 22 dump " +
                             At("foreign.json") + "\nat 23 mouse 770 518 left move\nat 23 dump " + At("open.json") +
                             "\nat 24 mouse 500 300 right down\nat 25 mouse 540 330 right move\nat 25 dump " +
                             At("drag.json") + "\nat 26 mouse 540 330 right up\nat 26 dump " + At("up.json") + "\n",
                         40);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.Stderr.find("cursor"), std::string::npos) << run.Stderr;  // both pictures read
  const struct {
    const char* Dump;
    long long Cursor;
  } expected[] = {{"own.json", 1},  {"grass.json", 1}, {"foreign.json", 2},
                  {"open.json", 1}, {"drag.json", -1}, {"up.json", 1}};
  for (const auto& e : expected) EXPECT_EQ(Value(Dump(e.Dump), "cursor"), e.Cursor) << e.Dump;
  EXPECT_EQ(Value(Dump("foreign.json"), "localPlayer"), 1);
}

// Keys as a keyboard gives them: the key down, its character, the key up.
std::string TypeKeys(int tick, const std::string& text) {
  std::string script;
  for (char c : text) {
    const std::string key = c == ' ' ? "SPACE" : std::string(1, char(std::toupper(static_cast<unsigned char>(c))));
    script += "at " + std::to_string(tick) + " key " + key + " down\n";
    script += "at " + std::to_string(tick) + " text " + std::string(1, c) + "\n";
    script += "at " + std::to_string(tick) + " key " + key + " up\n";
  }
  return script;
}

// Saving by clicks and typing: the options tab, the save tab, slot 3, the name field
// (emptied, then a name typed whose letters are game keys too), Enter. A second run
// with LoadGamePos=3 starts from that save.
TEST_F(GameRun, AGameSavedIntoSlotThreeByClicksAndTypingStartsTheNextRun) {
  const std::string saved = std::string(ZAV_DATA) + "/GAMES/SAVED3.gam";
  std::remove(saved.c_str());
  std::string script =
      "at 20 tap P\nat 22 mouse 20 570 left click\nat 24 mouse 172 504 left click\n"
      "at 26 mouse 64 260 left click\nat 27 dump " +
      At("chosen.json") + "\nat 28 mouse 100 328 left click\n";
  for (int i = 0; i < 6; ++i) script += "at 29 tap BACK\n";
  // The last letter is one the window's code page holds in a byte of its own.
  script += TypeKeys(30, "Burg3") + "at 30 text \u00fc\nat 31 dump " + At("typed.json") +
            "\nat 32 tap RETURN\nat 34 dump " + At("saved.json") + "\n";
  const TRun first = Start(Installed, script, 40);
  ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
  const std::string chosen = Dump("chosen.json"), typed = Dump("typed.json"), done = Dump("saved.json");
  EXPECT_EQ(Value(chosen, "optionsPage"), 4);
  // The letters went into the name: neither B (build menu) nor 3 (a house jump) acted.
  EXPECT_EQ(Value(typed, "sidePanelPage"), 5);
  EXPECT_NE(typed.find("\"paused\": true"), std::string::npos);
  EXPECT_EQ(Value(done, "optionsPage"), 4);                                           // back from "Saved"
  // Once in the code page, ended as the file's own lines are.
  EXPECT_NE(first.Ini.find("SAVED3=Burg3\xFC\n"), std::string::npos) << first.Ini;
  EXPECT_NE(first.Ini.find("SAVEDTIME3="), std::string::npos) << first.Ini;
  ASSERT_TRUE(std::ifstream(saved).good());

  // The loaded game's save page shows the slot under its name as typed.
  std::smatch slot;
  std::regex_search(first.Ini, slot, std::regex("SAVED3=[^\r\n]*"));
  const TRun second = Start(Installed + "[Szenario]\nLoadGamePos=3\n[GAMES]\n" + slot.str() + "\n",
                            "at 0 dump " + At("loaded.json") +
                                "\nat 22 mouse 20 570 left click\nat 24 mouse 172 504 left click\n"
                                "at 26 mouse 64 260 left click\nat 27 dump " +
                                At("again.json") + "\n",
                            30);
  std::remove(saved.c_str());
  ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
  const std::string loaded = Dump("loaded.json");
  EXPECT_EQ(Calendar(loaded), Calendar(done));
  EXPECT_EQ(Value(loaded, "money"), Value(done, "money"));
  EXPECT_EQ(Value(loaded, "buildings"), Value(done, "buildings"));
  EXPECT_NE(Dump("again.json").find("\"saveName\": \"Burg3\u00fc\""), std::string::npos) << Dump("again.json");
}

// The name field has the keys as soon as a slot is chosen: letters typed with no
// click into it make the name, and none of them acts as a game key (K would
// switch the mini map, I the statistics view).
TEST_F(GameRun, TheChosenSlotsNameFieldTakesTheLettersWithoutAClick) {
  const std::string saved = std::string(ZAV_DATA) + "/GAMES/SAVED4.gam";
  std::remove(saved.c_str());
  std::string script = "at 20 tap P\nat 22 mouse 20 570 left click\nat 24 mouse 172 504 left click\n"
                       "at 26 mouse 88 260 left click\nat 27 dump " +
                       At("chosen.json") + "\n";
  for (int i = 0; i < 6; ++i) script += "at 28 tap BACK\n";
  script += TypeKeys(29, "Kiel") + "at 31 dump " + At("typed.json") + "\nat 32 tap RETURN\n";
  const TRun run = Start(Installed, script, 36);
  std::remove(saved.c_str());
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string chosen = Dump("chosen.json"), typed = Dump("typed.json");
  EXPECT_EQ(Value(typed, "miniMapMode"), Value(chosen, "miniMapMode"));
  EXPECT_EQ(Value(typed, "sidePanelPage"), 5);
  EXPECT_NE(typed.find("\"saveName\": \"Kiel\""), std::string::npos) << typed;
  EXPECT_NE(run.Ini.find("SAVED4=Kiel\n"), std::string::npos) << run.Ini;
}

// ---- Harbour trade and a trade contract by clicks, on a saved game made here

// A game with a finished Handelszentrum and Hafen of the local player, a ship's
// consignment to buy and a request to fill, saved into slot `slot`. The screen
// points where a click after the jump to each house (digit keys 4 and 5) meets it.
struct TTradeGame {
  bool Ok = false;
  std::string Error;
  int32_t CentreX = 0, CentreY = 0, HarbourX = 0, HarbourY = 0;
  int32_t Money = 0, Holz = 0, Stein = 0;
};

// A screen point whose left press selects building `slot` with the view as it stands
// (the map click's own tile arithmetic), away from every figure.
bool PointOnBuilding(int32_t slot, int32_t& sx, int32_t& sy) {
  for (int32_t y = 100; y < 580; y += 4)
    for (int32_t x = 230; x < 780; x += 4) {
      const int32_t column = x / TileWidth + ViewState.OriginX - 7;
      const int32_t row = y / TileHeight + ViewState.OriginY - 2;
      if (!InsideMap(column, row) || GetMapBuilding(column, row) != slot || GetMapTerrain(column, row) >= 41) continue;
      bool figure = false;
      for (int32_t dx = -2; dx <= 3; ++dx)
        for (int32_t dy = -2; dy <= 3; ++dy)
          figure |=
              InsideMap(column + dx, row + 1 + dy) && FigureLayer.Cells[CellIndex(column + dx, row + 1 + dy)] != 0;
      if (figure) continue;
      sx = x, sy = y;
      return true;
    }
  return false;
}

int32_t PlaceFinished(int32_t type) {
  for (int32_t y = 2; y < MapSize - 12; ++y)
    for (int32_t x = 2; x < MapSize - 10; ++x)
      if (TestBuildingSite(x, y, 0, 1000000, 0, type) == TSiteFault::None && PlaceBuilding(x, y, 0, 0, type))
        for (int32_t s = 1; s < BuildingSlots; ++s)
          if (Buildings[s].Owner == 0 && Buildings[s].Type == type) return s;
  return 0;
}

TTradeGame MakeTradeGame(int32_t slot) {
  TTradeGame game;
  if (!StartSampleGame(1, 0b10, &game.Error)) return game;
  const int32_t centre = PlaceFinished(btHandelszentrum), harbour = PlaceFinished(btHafen);
  if (centre == 0 || harbour == 0) {
    game.Error = "no site for the Handelszentrum or the Hafen";
    return game;
  }
  ShowHouseOfType(btHafen);
  const bool harbourSeen = PointOnBuilding(harbour, game.HarbourX, game.HarbourY);
  ShowHouseOfType(btHandelszentrum);  // the view the save keeps
  if (!harbourSeen || !PointOnBuilding(centre, game.CentreX, game.CentreY)) {
    game.Error = "no free point on the buildings";
    return game;
  }
  for (TOfferEntry* table : {GameState.HarbourSellOffers, GameState.HarbourBuyRequests})
    for (int32_t i = 0; i < OfferSlots; ++i) table[i] = TOfferEntry{NoOwner, NoOwner, 0, 0, i, 0};
  GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, gHolz, 10, 5, 0, 0};
  GameState.HarbourBuyRequests[0] = TOfferEntry{OverseasTrader, gStein, 20, 3, 0, 0};
  for (int32_t k = 0; k < ContractSlots; ++k) SetTradeContract(0, k, TTradeContract{});
  Players[0].Stocks[gStein] = 50;
  game.Money = Players[0].Money;
  game.Holz = Players[0].Stocks[gHolz];
  game.Stein = Players[0].Stocks[gStein];
  game.Ok = SaveGameFile(GetGamesPath("SAVED" + std::to_string(slot)), &game.Error);
  return game;
}

long long Entry(const std::string& json, const std::string& key, size_t index) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": \\[([-0-9, ]*)\\]"))) return -999999;
  std::stringstream list(m[1].str());
  std::string item;
  for (size_t i = 0; std::getline(list, item, ','); ++i)
    if (i == index) return std::stoll(item);
  return -999999;
}

// The trade centre: its first contract slot, the terms set by the arrows on the
// right (partner, good, price, quantity, months), the offer. The harbour: its buy
// area, the ship's Holz bought, the sell page, the Stein request filled. Then the
// trade centre's subsidy page raises the shown good's subsidy.
TEST_F(GameRun, HarbourTradeAndATradeContractByClicks) {
  constexpr int32_t Slot = 12;
  const TTradeGame game = MakeTradeGame(Slot);
  ASSERT_TRUE(game.Ok) << game.Error;
  const auto point = [](int32_t x, int32_t y) { return std::to_string(x) + " " + std::to_string(y); };
  std::string script = "at 2 tap 4\nat 3 mouse " + point(game.CentreX, game.CentreY) + " left click\nat 4 dump " +
                       At("centre.json") + "\nat 5 mouse 19 346 left click\nat 6 dump " + At("terms.json") + "\n";
  int tick = 7;
  for (int y : {127, 151, 175, 198, 221})
    script += "at " + std::to_string(tick++) + " mouse 190 " + std::to_string(220 + y) + " left click\n";
  script += "at 13 dump " + At("proposal.json") + "\nat 14 mouse 100 478 left click\nat 15 dump " +
            At("contract.json") + "\nat 16 tap 5\nat 17 mouse " + point(game.HarbourX, game.HarbourY) +
            " left click\nat 18 mouse 100 371 left click\n" + "at 19 dump " + At("buypage.json") +
            "\nat 20 mouse 50 382 left click\nat 21 dump " + At("bought.json") +
            "\nat 22 mouse 50 512 left click\nat 23 mouse 50 410 left click\nat 24 dump " + At("sold.json") +
            // Back to the trade centre: its subsidy area, then the shown good's level.
            "\nat 25 tap 4\nat 26 mouse " + point(game.CentreX, game.CentreY) +
            " left click\nat 27 mouse 100 463 left click\nat 28 dump " + At("subsidy.json") +
            "\nat 29 mouse 100 440 left click\nat 30 dump " + At("level.json") + "\n";
  const TRun run = StartSaved(Installed, Slot, script, 32);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string centre = Dump("centre.json"), terms = Dump("terms.json"), contract = Dump("contract.json");
  EXPECT_EQ(Value(centre, "sidePanelPage"), 6) << centre;
  EXPECT_EQ(Value(centre, "buildingPage"), btHandelszentrum);
  EXPECT_EQ(Value(terms, "sidePanelPage"), 13);
  EXPECT_EQ(Value(contract, "sidePanelPage"), 6);  // back on the trade centre's page
  EXPECT_EQ(Entry(contract, "contractPartners", 0), 1) << Dump("proposal.json") << contract;
  EXPECT_EQ(Entry(contract, "contractPartners", 1), 255);

  const std::string buy = Dump("buypage.json"), bought = Dump("bought.json"), sold = Dump("sold.json");
  EXPECT_EQ(Value(buy, "sidePanelPage"), 10) << buy;
  EXPECT_EQ(Entry(bought, "stocks", gHolz), game.Holz + 10);
  EXPECT_EQ(Value(bought, "money"), Value(buy, "money") - 50);
  EXPECT_EQ(Value(sold, "sidePanelPage"), 11);
  EXPECT_EQ(Entry(sold, "stocks", gStein), game.Stein - 20);
  EXPECT_EQ(Value(sold, "money"), Value(bought, "money") + 60);

  const std::string subsidy = Dump("subsidy.json"), level = Dump("level.json");
  EXPECT_EQ(Value(subsidy, "sidePanelPage"), 12) << subsidy;
  long long levels = 0;
  for (size_t g = 0; g < 20; ++g) levels += Entry(level, "subsidies", g) - Entry(subsidy, "subsidies", g);
  EXPECT_EQ(levels, 1) << level;  // "Subventionenimage": one good a level up
}

// The numbers of the first entry of the dump's list `key` that matches `entry` (a
// pattern of numbers and "(-?[0-9]+)" groups); nothing when none matches.
std::optional<std::vector<long long>> ListEntry(const std::string& json, const std::string& key,
                                                const std::string& entry) {
  std::smatch line, m;
  if (!std::regex_search(json, line, std::regex("\"" + key + "\": \\[(.*)\\],?\n"))) return std::nullopt;
  const std::string list = line[1];
  if (!std::regex_search(list, m, std::regex("(^|, )\\[" + entry + "\\]"))) return std::nullopt;
  std::vector<long long> numbers;
  for (size_t i = 2; i < m.size(); ++i) numbers.push_back(std::stoll(m[i]));
  return numbers;
}

// A figure trained and sent by clicks alone: a click on the Ausbildungshaus opens
// its page, one on the Bauer button starts the training (a Jaeger's, started beside
// it, the right button cancels for half its cost); the new Bauer comes out
// five rows below the building, a click selects it (the unit page), a click on a
// free tile sends it there; two clicks on the unit page's button found its farm.
TEST_F(GameRunLong, ClicksAloneTrainAFigureAndSendItToATile) {
  const std::string n = "(-?[0-9]+)";
  long long ox = 0, oy = 0;
  const std::string start = FirstLook(ox, oy);
  ASSERT_FALSE(start.empty());
  // slot, type 0, anchor, a tile it covers
  const auto school = ListEntry(start, "ownBuildings", n + ", 0, " + n + ", " + n + ", " + n + ", " + n);
  ASSERT_TRUE(school && school->size() == 5u) << start;
  EXPECT_NE(start.find("\"MovBauer\""), std::string::npos) << start;  // the first building unlocked it
  // Screen points of the map's click rules: a press looks for a building two rows
  // above the point's tile, counted from 7 columns left.
  const auto press = [&](long long tx, long long ty, long long rowsUp) {
    return std::to_string((tx - ox + 7) * 28 + 14) + " " + std::to_string((ty - oy + rowsUp) * 20 + 10);
  };
  // A figure on a tile is drawn in a 32 x 32 frame from 20 pixels left of and 26
  // above the tile's corner: its legs are near the frame's foot, and a walk ends
  // where the figure's feet come to the clicked point.
  const auto legs = [&](long long tx, long long ty) {
    return std::to_string(200 + (tx - ox) * 28 - 4) + " " + std::to_string(40 + (ty - oy) * 20 + 3);
  };
  const auto feet = [&](long long tx, long long ty) {
    return std::to_string(200 + (tx - ox) * 28 - 4) + " " + std::to_string(40 + (ty - oy) * 20 + 6);
  };
  const std::vector<long long>& s = *school;
  const long long jobX = s[1], jobY = std::min(s[2] + 5, 223LL);
  const long long goalX = jobX + 10, goalY = jobY - 2;  // open grass, room for a farm
  const std::string script =
      "at 20 mouse " + press(s[3], s[4], 2) + " left click\nat 22 dump " + At("page.json") +
      // The Bauer button: the first of the Ausbildungshaus page (side panel 0,220; page 0,60; button 0,2).
      "\nat 24 mouse 25 310 left click\nat 26 dump " + At("job.json") +
      // The Jaeger button beside it: a training started, then cancelled by the right button.
      "\nat 28 mouse 75 310 left click\nat 29 dump " + At("jaeger.json") +
      "\nat 30 mouse 75 310 right click\nat 31 dump " + At("cancelled.json") + "\nat 400 mouse " +
      legs(jobX, jobY) + " left click\nat 402 dump " + At("chosen.json") + "\nat 404 mouse " + feet(goalX, goalY) +
      " left click\nat 406 dump " + At("sent.json") + "\nat 1200 dump " +
      At("there.json") +
      // The unit page's found button (side panel 0,220; button 0,40): armed, then the farm.
      "\nat 1202 mouse 100 320 left click\nat 1204 mouse 100 320 left click\nat 1208 dump " + At("farm.json") + "\n";
  const TRun run = Start(Installed, script, 1212);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string page = Dump("page.json"), job = Dump("job.json"), chosen = Dump("chosen.json");
  EXPECT_EQ(Value(page, "sidePanelPage"), 6);
  EXPECT_EQ(Value(page, "buildingPage"), 0);
  EXPECT_EQ(Value(page, "selectedBuilding"), s[0]);
  const std::string tile = std::to_string(jobX) + ", " + std::to_string(jobY);
  EXPECT_TRUE(ListEntry(job, "trainingJobs", "0, 3, " + tile)) << job;  // a Bauer, 3 steps, below the building
  EXPECT_EQ(Value(job, "money"), Value(page, "money") - 600);           // a Bauer's training
  EXPECT_NE(job.find("\"lastSounds\": [63, 66]"), std::string::npos) << job;
  const std::string jaeger = Dump("jaeger.json"), cancelled = Dump("cancelled.json");
  EXPECT_TRUE(ListEntry(jaeger, "trainingJobs", "1, " + n + ", " + tile)) << jaeger;
  EXPECT_FALSE(ListEntry(cancelled, "trainingJobs", "1, " + n + ", " + tile)) << cancelled;
  const long long cost = Value(job, "money") - Value(jaeger, "money");
  EXPECT_GT(cost, 0);
  EXPECT_EQ(Value(cancelled, "money"), Value(jaeger, "money") + cost / 2);  // half comes back
  // The trained Bauer on that tile, selected.
  const auto bauer = ListEntry(chosen, "ownFigures", n + ", 0, " + tile + ", 1, " + n + ", " + n);
  ASSERT_TRUE(bauer) << chosen;
  EXPECT_EQ(Value(chosen, "sidePanelPage"), 8);
  EXPECT_NE(chosen.find("\"trainingJobs\": []"), std::string::npos) << chosen;
  const std::string me = std::to_string(bauer->at(0)) + ", 0, ";
  const std::string goal = std::to_string(goalX) + ", " + std::to_string(goalY);
  EXPECT_TRUE(ListEntry(Dump("sent.json"), "ownFigures", me + n + ", " + n + ", 1, " + goal)) << Dump("sent.json");
  EXPECT_TRUE(ListEntry(Dump("there.json"), "ownFigures", me + goal + ", 1, " + goal)) << Dump("there.json");
  // The Bauer founds a Bauernhof two columns left of where it stands and is used up.
  const std::string farm = Dump("farm.json");
  EXPECT_FALSE(ListEntry(Dump("there.json"), "houseTiles", "2, " + n + ", " + n));
  EXPECT_TRUE(ListEntry(farm, "houseTiles", "2, " + n + ", " + n)) << farm;
  EXPECT_FALSE(ListEntry(farm, "ownFigures", me + n + ", " + n + ", " + n + ", " + n + ", " + n)) << farm;
  EXPECT_EQ(Value(farm, "sidePanelPage"), 0);  // the page of the Bauer gone into his farm closed
}

// A left drag over the map selects the local player's units inside the rectangle
// (the start's three in view, not the two left of it); a click on open grass sends
// them all to that tile.
TEST_F(GameRun, ADragSelectsTheUnitsInsideAndAClickSendsThemAll) {
  const std::string n = "(-?[0-9]+)";
  const TRun run = Start(Installed,
                         "at 20 mouse 478 302 left down\nat 21 mouse 526 352 left move\nat 22 mouse 606 412 left move\n"
                         "at 23 mouse 606 412 left up\nat 25 dump " +
                             At("chosen.json") + "\nat 30 mouse 730 510 left click\nat 32 dump " + At("sent.json") +
                             "\nat 400 dump " + At("there.json") + "\n",
                         402);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string chosen = Dump("chosen.json"), sent = Dump("sent.json"), there = Dump("there.json");
  // slot, type, tile, selected, target tile
  const auto unit = [&](const std::string& json, int slot) {
    return ListEntry(json, "ownFigures",
                     std::to_string(slot) + ", " + n + ", " + n + ", " + n + ", " + n + ", " + n + ", " + n);
  };
  for (const int slot : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(slot);
    const auto before = unit(chosen, slot), after = unit(sent, slot), later = unit(there, slot);
    ASSERT_TRUE(before && after && later) << chosen;
    // The rectangle reaches the bodies of the figures from column 64 on (the one on
    // (64, 62) is drawn over x 468..483 at origin (54, 47)).
    const bool inside = slot >= 3;
    EXPECT_EQ(before->at(3), inside ? 1 : 0);
    if (inside) {
      // Sent to where their feet come to the click: on (73, 70) at (728, 506).
      EXPECT_EQ((std::vector<long long>{after->at(4), after->at(5)}), (std::vector<long long>{73, 70}));
      EXPECT_NE((std::vector<long long>{later->at(1), later->at(2)}),
                (std::vector<long long>{before->at(1), before->at(2)}));  // on its way
    } else {
      EXPECT_EQ(*later, *before);  // not chosen, not sent
    }
  }
  EXPECT_TRUE(ListEntry(there, "ownFigures", n + ", " + n + ", 73, 70, 1, 73, 70")) << there;  // one arrived
}

// A building placed with the mouse as a new player places it: the Haupthaus's key,
// the build tab, the "Han." group, the Markt, a click the site refuses (trees), then
// one it takes. Neither click selects anybody or turns the panel to a figure's page,
// whatever the press on the Markt's button left behind; the Markt stands on the
// anchor tile its ghost stood on, and the ghost's picture stood where the building's
// stands, in a view with a fine offset.
TEST_F(GameRun, APlacingClickBuildsUnderItsGhostAndSelectsNobody) {
  const TRun run = Start(Installed,
                         "at 10 tap 1\nat 12 mouse 180 570 left click\nat 14 mouse 180 488 left click\n"
                         "at 16 mouse 98 261 left click\nat 18 mouse 760 470 left move\n"
                         "at 20 mouse 760 470 left click\nat 21 dump " +
                             At("refused.json") + "\nat 22 mouse 673 145 left move\nat 23 dump " + At("ghost.json") +
                             "\nat 24 mouse 673 145 left click\nat 25 dump " + At("placed.json") + "\n",
                         30);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string refused = Dump("refused.json"), ghost = Dump("ghost.json"), placed = Dump("placed.json");
  const std::string n = "(-?[0-9]+)";
  std::smatch g, v;
  ASSERT_TRUE(std::regex_search(ghost, g, std::regex("\"ghost\": \\[" + n + ", " + n + ", " + n + ", " + n + "\\]")))
      << ghost;
  ASSERT_TRUE(std::regex_search(ghost, v, std::regex("\"scroll\": \\[" + n + ", " + n + "\\]"))) << ghost;
  const long long tileX = std::stoll(g[1]), tileY = std::stoll(g[2]), left = std::stoll(g[3]), bottom = std::stoll(g[4]);
  const long long scrollX = std::stoll(v[1]), scrollY = std::stoll(v[2]);
  ASSERT_NE(scrollX % 28, 0) << "a view without a fine offset";
  EXPECT_EQ(Value(refused, "placementType"), 23);
  EXPECT_NE(refused.find("\"statusText\": \"Hier kann nicht gebaut werden\""), std::string::npos) << refused;
  EXPECT_EQ(Value(placed, "placementType"), 255);
  EXPECT_EQ(Value(placed, "buildings"), Value(ghost, "buildings") + 1);
  // The Markt's anchor is the ghost's tile; its picture's bottom-left (the tile's
  // corner 4 pixels left, two rows down) is the ghost's.
  EXPECT_TRUE(ListEntry(placed, "ownBuildings",
                        n + ", 23, " + std::to_string(tileX) + ", " + std::to_string(tileY) + ", " + n + ", " + n))
      << placed;
  EXPECT_EQ(left, 200 + 28 * tileX - scrollX - 4);
  EXPECT_EQ(bottom, 40 + 20 * tileY - scrollY + 40);
  for (const std::string* json : {&refused, &placed}) {
    EXPECT_EQ(Value(*json, "sidePanelPage"), 0);  // the build menu, not "Spielfigur"
    // slot, type, tile, selected, target tile: the start's people there, nobody selected
    EXPECT_TRUE(ListEntry(*json, "ownFigures", n + ", " + n + ", " + n + ", " + n + ", 0, " + n + ", " + n)) << *json;
    EXPECT_FALSE(ListEntry(*json, "ownFigures", n + ", " + n + ", " + n + ", " + n + ", [12], " + n + ", " + n))
        << *json;
  }
}

// A person founds its house where the ghost stood: the Steinbergarbeiter, sent to a
// site and clicked, arms the unit page's button (the ghost shows on the site two
// columns left of it), the second press founds the Steinbruch on that anchor, its
// picture's bottom-left where the ghost's was.
TEST_F(GameRun, AFoundedHouseStandsWhereItsGhostStood) {
  const TRun run = Start(Installed,
                         "at 10 play found 8\nat 600 play figure 8\nat 602 play press mvbaubutton\nat 603 dump " +
                             At("armed.json") + "\nat 604 play press mvbaubutton\nat 605 dump " + At("founded.json") +
                             "\n",
                         610);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string armed = Dump("armed.json"), founded = Dump("founded.json");
  const std::string n = "(-?[0-9]+)";
  std::smatch g, v;
  ASSERT_TRUE(std::regex_search(armed, g, std::regex("\"foundingGhost\": \\[9, " + n + ", " + n + ", " + n + ", " + n +
                                                      "\\]")))
      << armed;
  ASSERT_TRUE(std::regex_search(armed, v, std::regex("\"scroll\": \\[" + n + ", " + n + "\\]"))) << armed;
  const long long tileX = std::stoll(g[1]), tileY = std::stoll(g[2]), left = std::stoll(g[3]), bottom = std::stoll(g[4]);
  const long long scrollX = std::stoll(v[1]), scrollY = std::stoll(v[2]);
  EXPECT_EQ(left, 200 + 28 * tileX - scrollX - 4);
  EXPECT_EQ(bottom, 40 + 20 * tileY - scrollY + 40);
  EXPECT_TRUE(ListEntry(founded, "ownBuildings",
                        n + ", 9, " + std::to_string(tileX) + ", " + std::to_string(tileY) + ", " + n + ", " + n))
      << founded;
}

struct TDoorGame {
  int32_t Door = 0;                            // x * 1000 + y of the Ausbildungshaus's door
  int32_t Barn = 0, Home = 0;                  // the Kornlager's and the Haupthaus's slots
  int32_t BarnX = 0, BarnY = 0;                // a point on the Kornlager in the saved view
  int32_t HomeX = 0, HomeY = 0;                // one on the Haupthaus once the Holzfäller is clicked
};

// The sample game saved as slot `slot` with a finished house before the
// Ausbildungshaus's door, the door tile left free (where a new figure comes out),
// and the Holzfäller selected; the reason when no such site is found.
std::string SaveADoorHiddenByAHouse(int32_t slot, TDoorGame& game) {
  int32_t school = 0;
  int32_t& barn = game.Barn;
  int32_t& home = game.Home;
  std::string error;
  if (!StartSampleGame(1, 0b10, &error)) return error;
  school = barn = home = 0;
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    if (Buildings[s].Owner != 0) continue;
    if (Buildings[s].Type == btAusbildungshaus) school = s;
    if (Buildings[s].Type == btKornlager) barn = s;
    if (Buildings[s].Type == btHaupthaus) home = s;
  }
  if (school == 0 || barn == 0 || home == 0) return "no Ausbildungshaus, Kornlager or Haupthaus";
  const int32_t dx = Buildings[school].X, dy = Buildings[school].Y + 5;
  game.Door = dx * 1000 + dy;
  bool placed = false;
  // A house at most two rows below the door, its left edge up to three columns
  // left of it: the sample's pictures (four or five columns, five or six rows)
  // stand over the door tile while the footprint leaves the tile free.
  for (const int32_t type : {btSteinbruch, btPelzjaegerhuette, btBauernhof, btHolzfaellerhuette})
    for (int32_t ay = dy - 1; ay <= dy + 2 && !placed; ++ay)
      for (int32_t ax = dx - 3; ax <= dx && !placed; ++ax) {
        if (TestBuildingSite(ax, ay, 0, 1000000, 0, type) != TSiteFault::None || !PlaceBuilding(ax, ay, 0, 0, type))
          continue;
        placed = IsWalkableTerrain(dx, dy) && GetMapFigure(dx, dy) == 0;
        if (!placed) RemoveBuilding(GetMapObject(ax, ay));
      }
  if (!placed) return "no site before the door";
  int32_t cutter = 0;
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner == 0 && Figures[f].Type == ftHolzfaeller) cutter = f;
  if (cutter == 0) return "no Holzfäller";
  // The view the script's click on the Holzfäller scrolls to: it eight columns and
  // ten rows into the view.
  SetViewScroll((Figures[cutter].X - 8) * TileWidth, (Figures[cutter].Y - 10) * TileHeight);
  UpdateViewOrigin();
  if (!PointOnBuilding(home, game.HomeX, game.HomeY)) return "no free point on the Haupthaus";
  Figures[cutter].Selected = 1;
  ShowHouseOfType(btKornlager);
  if (!PointOnBuilding(barn, game.BarnX, game.BarnY)) return "no free point on the Kornlager";
  return SaveGameFile(GetGamesPath("SAVED" + std::to_string(slot)), &error) ? "" : error;
}

// A game saved with a figure selected opens a building at the first click on it;
// a figure trained while a house stands before the Ausbildungshaus's door comes out
// where it is seen, not behind the house; a figure selected, then the build menu
// opened, and a click on the Haupthaus opens the Haupthaus and orders nobody.
TEST_F(GameRun, ClicksReachWhatThePlayerSeesAndNewFiguresComeOutInSight) {
  constexpr int32_t Slot = 14;
  TDoorGame game;
  const std::string saved = SaveADoorHiddenByAHouse(Slot, game);
  ASSERT_EQ(saved, "");
  const auto click = [](int32_t x, int32_t y) {
    return " mouse " + std::to_string(x) + " " + std::to_string(y) + " left click\n";
  };
  const TRun run =
      StartSaved(Installed, Slot,
                 "at 2 dump " + At("loaded.json") + "\nat 4" + click(game.BarnX, game.BarnY) + "at 6 dump " +
                     At("opened.json") + "\nat 8 play select 0\nat 10 play press MovBauer\nat 400 dump " +
                     At("trained.json") + "\nat 402 play figure 5\nat 404 play press BauImage\nat 406" +
                     click(game.HomeX, game.HomeY) + "at 408 dump " + At("home.json") + "\n",
                 410);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string n = "(-?[0-9]+)";
  const std::string loaded = Dump("loaded.json"), opened = Dump("opened.json"), trained = Dump("trained.json"),
                    homePage = Dump("home.json");
  // Loaded with the Holzfäller selected, the build menu showing.
  EXPECT_EQ(Value(loaded, "sidePanelPage"), 0);
  EXPECT_TRUE(ListEntry(loaded, "ownFigures", n + ", 5, " + n + ", " + n + ", 1, " + n + ", " + n)) << loaded;
  EXPECT_EQ(Value(opened, "sidePanelPage"), 6);
  EXPECT_EQ(Value(opened, "selectedBuilding"), game.Barn);
  // The new Bauer: three now, none of them hidden, none on the hidden door tile.
  const std::string dx = std::to_string(game.Door / 1000), dy = std::to_string(game.Door % 1000);
  EXPECT_FALSE(ListEntry(trained, "ownFigures", n + ", 0, " + dx + ", " + dy + ", " + n + ", " + n + ", " + n))
      << trained;
  EXPECT_NE(trained.find("\"hiddenFigures\": [],"), std::string::npos) << trained;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(trained, m, std::regex("\"ownFigures\": \\[(.*)\\],?\n")));
  const std::string figures = m[1];
  const std::regex bauer("\\[[0-9]+, 0, ");
  EXPECT_EQ(std::distance(std::sregex_iterator(figures.begin(), figures.end(), bauer), std::sregex_iterator()), 3)
      << trained;
  // The Haupthaus's page, and the Holzfäller, selected before the build menu
  // showed, neither selected nor sent.
  EXPECT_EQ(Value(homePage, "sidePanelPage"), 6);
  EXPECT_EQ(Value(homePage, "selectedBuilding"), game.Home);
  EXPECT_TRUE(ListEntry(homePage, "ownFigures", n + ", 5, " + n + ", " + n + ", 0, " + n + ", " + n)) << homePage;
  EXPECT_FALSE(ListEntry(homePage, "ownFigures", n + ", 5, " + n + ", " + n + ", 1, " + n + ", " + n)) << homePage;
}

// A campaign game saved on scenario 3 at "Schwer" in January and loaded through
// the load page (which leaves Selected=0 and Level=1 in QEN.INI): it plays scenario
// 3 at level 3, shows the winter ground, and its win opens scenario 5 (Position=5),
// as the unbroken game's would.
TEST_F(GameRun, ALoadedGameKeepsItsScenarioLevelAndSeason) {
  constexpr int32_t Slot = 15;
  std::string error;
  ASSERT_TRUE(StartSampleGame(1, 0b10, &error)) << error;
  GameState.Month = GameState.LastMonth = 0;
  ScenarioSelected = 3;
  DifficultyLevel = 3;
  const bool saved = SaveGameFile(GetGamesPath("SAVED" + std::to_string(Slot)), &error);
  ScenarioSelected = 0;
  DifficultyLevel = 1;
  ASSERT_TRUE(saved) << error;
  const std::string n = std::to_string(Slot);
  const TRun run = Start(Installed + "[Szenario]\nSelected=0\nLevel=1\nPosition=3\nLoadGamePos=" + n + "\n",
                         "at 2 dump " + At("loaded.json") + "\nat 5 typed larquesimod\nat 10 typed levelwon\n" +
                             "at 70 tap SPACE\nat 100 mouse 500 520 left click\nat 1900 dump " + At("end.json") + "\n");
  const std::string gam = std::string(ZAV_DATA) + "/GAMES/SAVED" + n;
  std::remove((gam + ".gam").c_str());
  std::remove((gam + ".rng").c_str());
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string loaded = Dump("loaded.json");
  EXPECT_EQ(Value(loaded, "scenario"), 3);
  EXPECT_EQ(Value(loaded, "difficulty"), 3);
  EXPECT_EQ(Value(loaded, "month"), 0);
  // The month's ground set (1, the snow), and the sheet drawn is that one.
  EXPECT_NE(loaded.find("\"groundSet\": [1, 1],"), std::string::npos) << loaded;
  EXPECT_NE(run.Ini.find("Position=5"), std::string::npos) << run.Ini;
}

// Resting on each slot of each group of the build menu shows the slot's text beside
// it, as the status line shows it: every building the menu offers, umlauts and
// all, drawn in the window's code page.
TEST_F(GameRun, TheBuildSlotsHintsShowTheNamesAsTheStatusLineDoes) {
  constexpr int32_t Slot = 16;
  std::string error;
  ASSERT_TRUE(StartSampleGame(1, 0b10, &error)) << error;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) GameState.BuildingUnlocked[t][0] = 1;
  ASSERT_TRUE(SaveGameFile(GetGamesPath("SAVED" + std::to_string(Slot)), &error)) << error;
  const std::pair<int, int> slots[] = {{36, 269}, {100, 269}, {164, 269}, {36, 341},
                                       {100, 341}, {164, 341}, {100, 413}};
  std::string script;
  int tick = 10;
  std::vector<std::string> names;
  for (int32_t group = 0; group < 5; ++group) {
    int32_t band = -1;
    for (int32_t x = 0; x < 200 && band < 0; ++x)
      if (BuildGroupAt(x).Group == group) band = x;
    ASSERT_GE(band, 0) << group;
    script += "at " + std::to_string(tick) + " play click BauGrImage " + std::to_string(band) + " 30\n";
    tick += 4;
    for (size_t k = 0; k < std::size(slots); ++k) {
      const std::string name = "g" + std::to_string(group) + "s" + std::to_string(k);
      const std::string at = "at " + std::to_string(tick);
      script += at + " mouse " + std::to_string(slots[k].first) + " " + std::to_string(slots[k].second) +
                " left move\n";
      script += "at " + std::to_string(tick + 30) + " screen " + folder_.Path() + " " + name + "\n";
      script += "at " + std::to_string(tick + 30) + " dump " + At(name + ".json") + "\n";
      script += "at " + std::to_string(tick + 32) + " mouse 500 300 left move\n";
      tick += 36;
      names.push_back(name);
    }
  }
  const TRun run = StartSaved(Installed, Slot, script, tick + 10);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  int shown = 0;
  for (const std::string& name : names) {
    std::smatch m;
    const std::string json = Dump(name + ".json");
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"statusText\": \"([^\"]*)\""))) << name;
    const std::string text = m[1];
    const std::string report = ReadTextFile(folder_.Path() + "/" + name + ".txt");
    EXPECT_EQ(report.find("Ã"), std::string::npos) << name << "\n" << report;
    if (text.empty()) continue;  // a slot the group leaves empty
    ++shown;
    // The hint, drawn by the composition beside the slot, holds the status line's text.
    EXPECT_NE(report.find("\t" + text + "\n"), std::string::npos) << name << ": " << text << "\n" << report;
  }
  EXPECT_GE(shown, 20);
}

// A save whose image no longer matches its whole side file (a value in it changed)
// is played all the same, but the status line says first that it may be damaged,
// and the error output says it once.
TEST_F(GameRun, ASaveThatDoesNotMatchItsSideFileSaysSoOnTheStatusLine) {
  std::string error;
  ASSERT_TRUE(StartSampleGame(THeadlessStart{}.LastPlayerIndex, THeadlessStart{}.ComputerSeats, &error)) << error;
  for (int i = 0; i < 50; ++i) RunHeadlessStep();
  ASSERT_TRUE(SaveGameFile(GetGamesPath("SAVED9"), &error)) << error;
  {
    // The local player's money: its record is the first of the players' block.
    constexpr std::streamoff Money = 459396 + 84;
    std::fstream gam(std::string(ZAV_DATA) + "/GAMES/SAVED9.gam", std::ios::in | std::ios::out | std::ios::binary);
    int32_t money = 0;
    gam.seekg(Money);
    gam.read(reinterpret_cast<char*>(&money), sizeof money);
    money += 1000;
    gam.seekp(Money);
    gam.write(reinterpret_cast<const char*>(&money), sizeof money);
    ASSERT_TRUE(gam.good());
  }
  const TRun run = StartSaved(Installed, 9, "at 1 dump " + At("loaded.json") + "\n", 3);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string loaded = Dump("loaded.json");
  EXPECT_NE(loaded.find("\"statusText\": \"Spielstand beschädigt? Er passt nicht zu seiner Zufallsdatei.\""),
            std::string::npos)
      << loaded;
  const size_t told = run.Stderr.find("beschädigt");
  ASSERT_NE(told, std::string::npos) << run.Stderr;
  EXPECT_EQ(run.Stderr.find("beschädigt", told + 1), std::string::npos) << run.Stderr;
}

// A game saved by the headless run and loaded by the program goes on from the same
// frame count, and after the same number of steps its calendar, money and
// inhabitants are the headless run's: the side file serves the program as it does
// the headless run.
TEST_F(GameRun, ASavedGameContinuesInTheProgramAsInTheHeadlessRun) {
  struct TMoment {
    int32_t Year, Month, Day, DayTicks, Money, Inhabitants;
  };
  std::string error;
  ASSERT_TRUE(StartSampleGame(THeadlessStart{}.LastPlayerIndex, THeadlessStart{}.ComputerSeats, &error)) << error;
  for (int i = 0; i < 450; ++i) RunHeadlessStep();
  const int32_t saved = GameFrameCounter;
  ASSERT_TRUE(SaveGameFile(GetGamesPath("SAVED13"), &error)) << error;
  std::map<int32_t, TMoment> headless;
  for (int i = 0; i < 200; ++i) {
    RunHeadlessStep();
    const auto& g = GameState;
    headless[GameFrameCounter] = {g.Year, g.Month, g.Day, g.DayTicks, Players[0].Money, Players[0].Inhabitants};
  }
  const TRun run = StartSaved(Installed + "GameSpeed=5\n", 13, "at 300 dump " + At("on.json") + "\n", 302);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.Stderr.find("Zufallsdatei"), std::string::npos) << run.Stderr;
  const std::string on = Dump("on.json");
  const long long frames = Value(on, "gameFrames");
  ASSERT_GT(frames, saved) << on;  // it went on counting, not from 0
  ASSERT_TRUE(headless.contains(static_cast<int32_t>(frames))) << frames;
  const TMoment& want = headless.at(static_cast<int32_t>(frames));
  EXPECT_EQ(Value(on, "year"), want.Year);
  EXPECT_EQ(Value(on, "month"), want.Month);
  EXPECT_EQ(Value(on, "day"), want.Day);
  EXPECT_EQ(Value(on, "dayTicks"), want.DayTicks);
  EXPECT_EQ(Value(on, "money"), want.Money);
  EXPECT_EQ(Value(on, "inhabitants"), want.Inhabitants);
}

// A ZAV_HASH_LOG of a single game: the game's frame -> the shared state's parts
// and the calendar after the step that reached it.
std::map<long long, std::string> ReadStepLog(const std::string& file) {
  std::map<long long, std::string> log;
  std::istringstream in(ReadTextFile(file));
  for (std::string line; std::getline(in, line);) {
    const size_t blank = line.find(' ');
    if (blank != std::string::npos) log[std::stoll(line.substr(0, blank))] = line.substr(blank + 1);
  }
  return log;
}

// Saved on the save page while paused (P, the options tab, the save tab, the slot,
// Enter, P) at three points of one run, each pause of another length: each slot,
// loaded, goes on step for step as the unbroken run did after its pause.
TEST_F(GameRun, AGameSavedOnTheSavePageContinuesAsTheUnbrokenOne) {
  struct TSavePoint {
    int Tick, Slot, PauseTicks;
  };
  constexpr TSavePoint Points[] = {{200, 6, 20}, {430, 7, 73}, {777, 8, 31}};
  constexpr int End = 1300;
  std::string script;
  for (const TSavePoint& p : Points) {
    const auto at = [&](int after) { return "at " + std::to_string(p.Tick + after) + " "; };
    script += at(0) + "tap P\n" + at(2) + "mouse 20 570 left click\n" + at(4) + "mouse 172 504 left click\n" + at(6) +
              "mouse " + std::to_string(16 + (p.Slot - 1) * 24) + " 260 left click\n" + at(8) + "tap RETURN\n" +
              at(p.PauseTicks) + "tap P\n";
  }
  env_ = "ZAV_HASH_LOG=" + At("unbroken.log") + " ";
  const TRun first = Start(Installed, script, End);
  ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
  const auto unbroken = ReadStepLog(At("unbroken.log"));
  ASSERT_FALSE(unbroken.empty());
  for (const TSavePoint& p : Points) {
    SCOPED_TRACE(p.Slot);
    EXPECT_NE(first.Ini.find("SAVED" + std::to_string(p.Slot) + "="), std::string::npos) << first.Ini;
    const std::string log = "loaded" + std::to_string(p.Slot) + ".log";
    env_ = "ZAV_HASH_LOG=" + At(log) + " ";
    const TRun loaded = StartSaved(Installed, p.Slot, "", End - p.Tick);
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Stderr;
    EXPECT_EQ(loaded.Stderr.find("Zufallsdatei"), std::string::npos) << loaded.Stderr;
    int compared = 0;
    for (const auto& [frame, line] : ReadStepLog(At(log))) {
      const auto same = unbroken.find(frame);
      if (same == unbroken.end()) continue;
      ++compared;
      ASSERT_EQ(line, same->second) << "frame " << frame;
    }
    EXPECT_GT(compared, 100);
  }
}

// What a dump says a save would keep, less what the drawing keeps in the records:
// the buildings' animation words (the shared parts hold the buildings without them)
// and the view block, whose defence scan counts the frames it ran in.
std::string KeptByTheGame(const std::string& json) {
  std::smatch m;
  std::string kept;
  for (const char* key : {"tick", "gameFrames", "streams", "sharedHash", "sharedParts"})
    if (std::regex_search(json, m, std::regex("\"" + std::string(key) + "\": ([^\n]*)"))) kept += m[1].str() + "\n";
  if (!std::regex_search(json, m, std::regex("\"savedBlocks\": \\{([^}]*)\\}"))) return kept;
  const std::string blocks = m[1];
  const std::regex entry("\"([A-Za-z]+)\": \"([0-9a-f]+)\"");
  for (auto it = std::sregex_iterator(blocks.begin(), blocks.end(), entry); it != std::sregex_iterator(); ++it)
    if ((*it)[1] != "Buildings" && (*it)[1] != "ViewState") kept += (*it)[1].str() + " " + (*it)[2].str() + "\n";
  return kept;
}

// The game goes on alike however many frames the machine draws: a game past the
// advisors' quiet start, once at every frame and once at every third, keeps the
// same state and streams at the same ticks. The frames' own draws (the ambient
// sounds, the water, the mini map's shades) must not move the stream the step draws
// the advisors' remarks from.
TEST_F(GameRun, TheGameGoesOnAlikeAtAnyFrameRate) {
  std::string dumps[2][2];
  for (int run = 0; run < 2; ++run) {
    std::string error;
    ASSERT_TRUE(StartSampleGame(THeadlessStart{}.LastPlayerIndex, THeadlessStart{}.ComputerSeats, &error)) << error;
    for (int i = 0; i < 450; ++i) RunHeadlessStep();
    // A slot of its own: the tests share the sample set's GAMES folder.
    ASSERT_TRUE(SaveGameFile(GetGamesPath("SAVED11"), &error)) << error;
    env_ = "ZAV_FRAME_EVERY=" + std::to_string(run == 0 ? 1 : 3) + " ";
    const std::string tag = std::to_string(run);
    const TRun played = StartSaved(Installed + "GameSpeed=5\n", 11,
                                   "at 300 dump " + At("a" + tag + ".json") + "\nat 600 dump " + At("b" + tag + ".json") + "\n",
                                   602);
    ASSERT_EQ(played.ExitCode, 0) << played.Stderr;
    dumps[run][0] = Dump("a" + tag + ".json");
    dumps[run][1] = Dump("b" + tag + ".json");
  }
  EXPECT_GT(Value(dumps[0][0], "framesPresented"), 2 * Value(dumps[1][0], "framesPresented"));
  for (int at = 0; at < 2; ++at) {
    const std::string kept = KeptByTheGame(dumps[0][at]);
    EXPECT_NE(kept.find("GameState"), std::string::npos) << dumps[0][at];
    EXPECT_EQ(kept, KeptByTheGame(dumps[1][at])) << "at dump " << at;
  }
}

}  // namespace

// The Haupthaus's page by clicks alone: the jump key and a click on the house; then
// the levy selector, the levy itself (money in, then refused while it cools down)
// and the tax level.
TEST_F(GameRun, ClicksOnTheHaupthausPageSetTheLevyRaiseItAndChangeTheTax) {
  const std::string script =
      "at 20 tap 1\nat 30 mouse 490 210 left click\n"
      "at 32 dump " +
      At("a.json") +
      "\nat 34 mouse 65 423 left click\nat 36 mouse 65 423 left click\n"
      "at 40 dump " +
      At("b.json") + "\nat 42 mouse 157 423 left click\nat 44 dump " + At("c.json") +
      "\nat 50 mouse 65 383 left click\nat 52 dump " + At("d.json") + "\nat 60 mouse 157 423 left click\nat 62 dump " +
      At("e.json") + "\n";
  const TRun run = Start(Installed, script, 65);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json"), c = Dump("c.json"), d = Dump("d.json");
  const std::string e = Dump("e.json");
  EXPECT_EQ(Value(a, "sidePanelPage"), 6);
  EXPECT_EQ(Value(a, "buildingPage"), 4);  // the Haupthaus's page
  EXPECT_EQ(Value(a, "levyLevel"), 0);
  EXPECT_EQ(Value(b, "levyLevel"), 2);
  EXPECT_EQ(Value(c, "levyLevel"), 0);         // the levy resets its selector
  EXPECT_GT(Value(c, "levyCountdown"), 4900);  // the top level's long pause
  EXPECT_GT(Value(c, "money"), Value(b, "money"));
  EXPECT_EQ(Value(d, "taxLevel"), (Value(a, "taxLevel") + 1) % 4);
  EXPECT_EQ(Value(e, "money"), Value(d, "money"));  // no second levy while it cools down
  EXPECT_LT(Value(e, "levyCountdown"), Value(c, "levyCountdown"));
}

// The advisor's buttons on the Kathedrale's page and the church's settings on the
// Kirche's page, by clicks: both houses placed (the church on the site the play
// action finds), then (built) chosen on the map where the play action scrolls to.
// Advice and aid without a fund cost standing; the church's top row takes the
// column clicked.
TEST_F(GameRun, ClicksOnTheCathedralAndChurchPagesReachTheAdvisorAndTheSettings) {
  const std::string script =
      "at 5 typed larquesimod\nat 10 typed hotpoint\nat 15 typed house27\n"
      "at 20 mouse 450 120 left click\nat 30 play build 15\n"
      "at 900 play select 27\nat 902 dump " +
      At("a.json") + "\nat 904 mouse 99 367 left click\nat 906 dump " + At("b.json") +
      "\nat 908 mouse 99 421 left click\nat 910 dump " + At("c.json") +
      "\nat 912 mouse 400 400 right click\nat 916 play select 15\nat 918 dump " + At("d.json") +
      "\nat 920 mouse 168 398 left click\nat 922 dump " + At("e.json") + "\n";
  const TRun run = Start(Installed, script, 925);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json"), c = Dump("c.json"), d = Dump("d.json");
  const std::string e = Dump("e.json");
  EXPECT_EQ(Value(a, "buildingPage"), 27);
  EXPECT_EQ(Value(a, "advisorFund"), 0);
  EXPECT_EQ(Value(b, "standing"), Value(a, "standing") - 1);  // "ratschlagimage27"
  EXPECT_EQ(Value(c, "standing"), Value(b, "standing") - 1);  // "hilfeimage27"
  EXPECT_EQ(Value(d, "buildingPage"), 15);
  EXPECT_NE(d.find("\"churchSettings\": [0, 0, 0, 0]"), std::string::npos) << d;
  EXPECT_NE(e.find("\"churchSettings\": [3, 0, 0, 0]"), std::string::npos) << e;  // "KircheImage15"
}

// The advisor's four buttons on the Sicherheitshaus's page, by clicks: the house
// placed, then (built) chosen on the map. The W button speaks at once and starts
// the buttons' pause; the S button, pressed during the pause, does nothing. Then the
// page's demolish picture, pressed twice, takes the house down. The clicks come after
// the advisor's quiet start of 400 steps (a step every fourth tick).
TEST_F(GameRun, ClicksOnTheSecurityHousePageCallTheAdvisor) {
  const std::string script =
      "at 5 typed larquesimod\nat 10 typed hotpoint\nat 15 typed house29\nat 20 mouse 450 120 left click\n"
      "at 1696 mouse 400 400 right click\nat 1700 mouse 480 150 left click\nat 1702 dump " +
      At("a.json") + "\nat 1704 mouse 80 330 left click\nat 1706 dump " + At("b.json") +
      "\nat 1708 mouse 160 330 left click\nat 1710 dump " + At("c.json") +
      // The page's demolish picture (page 0,280; picture 0,190): armed, then the house goes.
      "\nat 1712 mouse 23 497 left click\nat 1714 dump " + At("d.json") +
      "\nat 1716 mouse 23 497 left click\nat 1720 dump " + At("e.json") + "\n";
  const TRun run = Start(Installed, script, 1722);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json"), c = Dump("c.json");
  EXPECT_EQ(Value(a, "buildingPage"), 29);
  EXPECT_EQ(Value(a, "advisorButtonCooldown"), 0);
  EXPECT_NE(a.find("\"advisorVideo\": false"), std::string::npos) << a;
  EXPECT_EQ(Value(b, "advisorButtonCooldown"), 2000);  // "SicherheitshausImage29", the W button
  EXPECT_NE(b.find("\"advisorVideo\": true"), std::string::npos) << b;
  EXPECT_EQ(Value(c, "advisorButtonCooldown"), 1999);  // counted down, not set again
  const std::string n = "(-?[0-9]+)";
  EXPECT_TRUE(ListEntry(Dump("d.json"), "houseTiles", "29, " + n + ", " + n));
  EXPECT_FALSE(ListEntry(Dump("e.json"), "houseTiles", "29, " + n + ", " + n)) << Dump("e.json");
}

// A finished Markt trains its rider, who then rides between the player's own
// buildings of the kinds it visits: here the Markt and a Holzfällerhütte. Then a
// click on the Markt's customs picture raises the customs level.
TEST_F(GameRunLong, TheMarktsRiderRidesBetweenOwnBuildings) {
  std::string script =
      "at 5 typed larquesimod\nat 10 typed hotpoint\nat 15 typed house23\n"
      "at 20 mouse 450 120 left click\nat 25 typed house6\n";
  for (int y = 300; y <= 420; y += 40)
    for (int x = 260; x <= 460; x += 50)
      script += "at 30 mouse " + std::to_string(x) + " " + std::to_string(y) + " left click\n";
  for (int t = 1200; t <= 1800; t += 100) script += "at " + std::to_string(t) + " dump " + At(std::to_string(t)) + "\n";
  // The Markt's page, its customs picture.
  script += "at 1802 mouse 400 400 right click\nat 1804 mouse 480 150 left click\nat 1806 dump " + At("markt.json") +
            "\nat 1808 mouse 100 405 left click\nat 1810 dump " + At("customs.json") + "\n";
  const TRun run = Start(Installed, script, 1812);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  std::vector<int> visited;
  std::vector<std::pair<int, int>> places;
  for (int t = 1200; t <= 1800; t += 100) {
    const std::string d = Dump(std::to_string(t));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(d, m, std::regex("\"marketRider\": \\[(1), ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)")))
        << t << d;
    EXPECT_GT(std::stoi(m[2]), 0);
    visited.push_back(std::stoi(m[3]));
    places.emplace_back(std::stoi(m[4]), std::stoi(m[5]));
  }
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(std::unique(visited.begin(), visited.end()) - visited.begin(), 2);  // both buildings, nothing else
  std::sort(places.begin(), places.end());
  EXPECT_GT(std::unique(places.begin(), places.end()) - places.begin(), 2);  // it rides
  const std::string markt = Dump("markt.json"), customs = Dump("customs.json");
  EXPECT_EQ(Value(markt, "buildingPage"), btMarkt) << markt;
  EXPECT_EQ(Value(customs, "customsLevel"), (Value(markt, "customsLevel") + 1) % 4);  // "Zollimage"
}

// ---- Houses of the advisor and the church, on saved games made here

// A game with a finished house of `type` of the local player (with `unowned`, one
// whose anchor lies in an unowned sector), the view on it and `prepare` applied,
// saved into slot `slot`.
struct THouseGame {
  bool Ok = false;
  std::string Error;
  int32_t X = 0, Y = 0;  // a screen point on the house
  int32_t Sector = 0;    // its index among the unowned sectors
};

THouseGame MakeHouseGame(int32_t slot, int32_t type, bool unowned, void (*prepare)()) {
  THouseGame game;
  if (!StartSampleGame(THeadlessStart{}.LastPlayerIndex, THeadlessStart{}.ComputerSeats, &game.Error)) return game;
  int32_t house = 0;
  for (int32_t y = 2; y < MapSize - 12 && house == 0; ++y)
    for (int32_t x = 2; x < MapSize - 10 && house == 0; ++x)
      if ((!unowned || GetMapSector(x, y) >= 128) && TestBuildingSite(x, y, 0, 1000000, 0, type) == TSiteFault::None &&
          PlaceBuilding(x, y, 0, 0, type)) {
        house = GetMapBuilding(x, y);
        game.Sector = GetMapSector(x, y) - 128;
      }
  if (!IsBuildingSlot(house)) {
    game.Error = "no site for the house";
    return game;
  }
  ShowHouseOfType(type);
  if (!PointOnBuilding(house, game.X, game.Y)) {
    game.Error = "no free point on the house";
    return game;
  }
  prepare();
  game.Ok = SaveGameFile(GetGamesPath("SAVED" + std::to_string(slot)), &game.Error);
  return game;
}

// The Kathedrale's advice and aid with a full fund: advice costs the fund 500, aid
// 3,000 and gives one of its four kinds.
TEST_F(GameRun, AdviceAndAidByClicksWithAFullFund) {
  const THouseGame game = MakeHouseGame(15, btKathedrale, false, [] { GameState.AdvisorFund = 9000; });
  ASSERT_TRUE(game.Ok) << game.Error;
  const std::string script = "at 2 mouse " + std::to_string(game.X) + " " + std::to_string(game.Y) +
                             " left click\nat 3 dump " + At("a.json") + "\nat 4 mouse 99 367 left click\nat 5 dump " +
                             At("b.json") + "\nat 6 mouse 99 421 left click\nat 7 dump " + At("c.json") + "\n";
  const TRun run = StartSaved(Installed, 15, script, 9);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string a = Dump("a.json"), b = Dump("b.json"), c = Dump("c.json");
  EXPECT_EQ(Value(a, "buildingPage"), btKathedrale) << a;
  EXPECT_GT(Value(a, "advisorFund"), 8500);                           // a tribute may have moved it
  EXPECT_EQ(Value(b, "advisorFund"), Value(a, "advisorFund") - 500);  // "ratschlagimage27"
  EXPECT_EQ(Value(b, "standing"), Value(a, "standing"));
  EXPECT_EQ(Value(c, "advisorFund"), Value(b, "advisorFund") - 3000);  // "hilfeimage27"
  const int kinds = (Value(c, "money") - Value(b, "money") >= 2000) +
                    (Entry(c, "stocks", gPelze) - Entry(b, "stocks", gPelze) >= 350) +
                    (Entry(c, "stocks", gKorn) - Entry(b, "stocks", gKorn) >= 500) +
                    (Value(c, "standing") == std::min<long long>(Value(b, "standing") + 20, 46));
  EXPECT_EQ(kinds, 1) << b << c;
}

// A game with a Kirche whose anchor lies in an unowned sector, late on the day
// before day 9 (a day of influence).
THouseGame MakeChurchGame(int32_t slot) {
  return MakeHouseGame(slot, btKirche, true, [] {
    GameState.Day = GameState.LastDay = 8;
    GameState.DayTicks = 14;  // day 9 comes a few dozen ticks after the start
  });
}

TEST_F(GameRun, AChurchSetByClicksSpreadsInfluenceOverItsUnownedSector) {
  constexpr int32_t Slot = 14;
  const THouseGame game = MakeChurchGame(Slot);
  ASSERT_TRUE(game.Ok) << game.Error;
  // The church's page, then the top column of each of its four rows.
  const std::string script = "at 2 mouse " + std::to_string(game.X) + " " + std::to_string(game.Y) +
                             " left click\nat 3 dump " + At("page.json") +
                             "\nat 4 mouse 168 398 left click\nat 5 mouse 168 418 left click\n"
                             "at 6 mouse 168 438 left click\nat 7 mouse 168 458 left click\nat 15 dump " +
                             At("set.json") + "\nat 60 dump " + At("day9.json") + "\n";
  const TRun run = StartSaved(Installed, Slot, script, 62);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string page = Dump("page.json"), set = Dump("set.json"), day9 = Dump("day9.json");
  EXPECT_EQ(Value(page, "buildingPage"), btKirche) << page;
  EXPECT_NE(set.find("\"churchSettings\": [3, 3, 3, 3]"), std::string::npos) << set;
  EXPECT_EQ(Entry(set, "sectorInfluence", static_cast<size_t>(game.Sector)), 0);
  // Teaching 75, help 80, mission 120 and care 40, for fees of 200, 150, 200 and 100.
  EXPECT_EQ(Entry(day9, "sectorInfluence", static_cast<size_t>(game.Sector)), 315) << day9;
  EXPECT_EQ(Value(day9, "money"), Value(set, "money") - 650);
}

// The Kundschafter the game starts with marks a deposit from the unit page: the
// hover names the material, a click puts its mark under the unit, a second click
// on a marked tile changes nothing. Then two clicks on the dismiss picture send it away.
TEST_F(GameRun, TheScoutMarksADepositFromTheUnitPage) {
  const std::string n = "(-?[0-9]+)";
  long long ox = 0, oy = 0;
  const std::string start = FirstLook(ox, oy);
  ASSERT_FALSE(start.empty());
  const auto scout = ListEntry(start, "ownFigures", n + ", 2, " + n + ", " + n + ", " + n + ", " + n + ", " + n);
  ASSERT_TRUE(scout) << start;
  // A press that picks the figure: a column to its left, a row below it (the map's click rules).
  const long long sx = (scout->at(1) - ox + 6) * 28 + 14, sy = (scout->at(2) - oy + 1) * 20 + 10;
  // The deposit areas of the unit page's button (side panel 0,220; button 0,40): the first is Kohle.
  const std::string script = "at 20 mouse " + std::to_string(sx) + " " + std::to_string(sy) +
                             " left click\nat 22 dump " + At("chosen.json") +
                             "\nat 23 mouse 41 290 left move\nat 24 dump " + At("hover.json") +
                             "\nat 25 mouse 41 290 left click\nat 28 dump " + At("marked.json") +
                             "\nat 29 mouse 96 290 left click\nat 32 dump " + At("again.json") +
                             // The dismiss picture above it (0,220): armed, then the unit goes.
                             "\nat 33 mouse 100 515 left click\nat 34 dump " + At("armed.json") +
                             "\nat 35 mouse 100 515 left click\nat 38 dump " + At("gone.json") + "\n";
  const TRun run = Start(Installed, script, 40);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string chosen = Dump("chosen.json"), hover = Dump("hover.json"), marked = Dump("marked.json");
  EXPECT_EQ(Value(chosen, "sidePanelPage"), 8);
  EXPECT_EQ(Entry(chosen, "objectUnderUnit", 0), scout->at(0)) << chosen;
  EXPECT_EQ(Entry(chosen, "objectUnderUnit", 1), 0);
  EXPECT_NE(hover.find("\"statusText\": \"Kohle\""), std::string::npos) << hover;
  EXPECT_NE(Entry(marked, "objectUnderUnit", 1), 0) << marked;
  EXPECT_EQ(Entry(Dump("again.json"), "objectUnderUnit", 1), Entry(marked, "objectUnderUnit", 1));
  const std::string me = std::to_string(scout->at(0)) + ", 2, ";
  EXPECT_TRUE(ListEntry(Dump("armed.json"), "ownFigures", me + n + ", " + n + ", " + n + ", " + n + ", " + n));
  EXPECT_FALSE(ListEntry(Dump("gone.json"), "ownFigures", me + n + ", " + n + ", " + n + ", " + n + ", " + n))
      << Dump("gone.json");
}

// A minute of play (3,000 ticks of 20 ms) holds the game in 64 MB of memory: the
// view goes over the map and back, the side panel shows its pages, a building is
// placed and people are selected. The sanitizers' shadow and quarantine would not
// fit, so their builds leave it out (the sanitizer pass takes no "plain" run).
TEST_F(GameRun, AMinuteOfPlayFitsIn64MB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' own memory";
#endif
#endif
  std::string script;
  const std::pair<int, const char*> actions[] = {
      {20, "play press InfoImage"},  {40, "tap I"},          {60, "play press StatistikImage"},
      {80, "play press OptionsImage"}, {100, "play select 0"}, {140, "play figure 0"},
      {180, "play build 1"},           {200, "tap B"},         {240, "play build 5"},
      {300, "key RIGHT down"},         {800, "key RIGHT up"},  {820, "key DOWN down"},
      {1300, "key DOWN up"},           {1320, "tap F9"},       {1400, "tap F9"},
      {1420, "key LEFT down"},         {1900, "key LEFT up"},  {1920, "key UP down"},
      {2400, "key UP up"},             {2420, "play select 0"}, {2500, "tap S"},
  };
  for (const auto& [tick, action] : actions) script += "at " + std::to_string(tick) + " " + action + "\n";
  script += "at 2990 dump " + At("d.json") + "\n";
  const TRun run = Start(Installed, script, 3000);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
  const std::string d = Dump("d.json");
  ASSERT_EQ(Value(d, "tick"), 2990) << d;
  EXPECT_EQ(Value(d, "buildings"), 5);  // the two placed
  // Measured 47 MB (the whole start-up and minute; 92 MB before the pictures were
  // read on first use and kept once).
  EXPECT_GT(Value(d, "peakResidentKb"), 0);
  EXPECT_LE(Value(d, "peakResidentKb"), 64 * 1024);
}
