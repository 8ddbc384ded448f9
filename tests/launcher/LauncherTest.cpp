// The launcher's choice by its first switch and its one-time first paint.
#include "launcher/Launcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixtures/TempFolder.h"
#include "platform/Clock.h"

using namespace launcher;

namespace {

struct TLaunchCase {
  std::vector<std::string> Args;
  LaunchAction Action;
  const char* CommandLine;
};

// A file that cannot be opened reads as an empty string, so a spawn log that was never created
// compares equal to "".
std::string ReadAll(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

}  // namespace

TEST(Launcher, TheFirstSwitchAloneDecides) {
  // The first element is the program's own name and the switch follows it. "-PLAY" stays unknown
  // even with "-ZAV" behind it, and an empty switch acts like none. "-MENU" is handed on to the
  // program, "-ZAV" is not.
  const TLaunchCase cases[] = {
      {{"server"}, LaunchAction::Start, "MENU.EXE"},
      {{"server", "-ZAV"}, LaunchAction::Start, "ZAV.EXE"},
      {{"server", "-menu"}, LaunchAction::Start, "MENU.EXE -MENU"},
      {{"server", "-Exit"}, LaunchAction::Exit, ""},
      {{"server", "-zav", "-EXIT"}, LaunchAction::Start, "ZAV.EXE"},
      {{"server", "-PLAY"}, LaunchAction::Unknown, ""},
      {{"server", "-PLAY", "-ZAV"}, LaunchAction::Unknown, ""},
      {{"server", ""}, LaunchAction::Start, "MENU.EXE"},
      {{"server", "-MENU", "2", "3", "4", "5", "6", "7", "8", "9"}, LaunchAction::Start, "MENU.EXE -MENU"},
  };
  for (const TLaunchCase& c : cases) {
    StoreLaunchArgs(c.Args);
    // Takes its input from the stored arguments, so StoreLaunchArgs has to come first.
    const TLaunchChoice choice = ChooseLaunch();
    EXPECT_EQ(choice.Action, c.Action) << c.Args.size() << " " << (c.Args.size() > 1 ? c.Args[1] : "");
    EXPECT_EQ(choice.CommandLine, c.CommandLine);
  }
}

TEST(Launcher, KeepsSevenParametersUpperCased) {
  StoreLaunchArgs({"server", "-menu", "b", "c", "d", "e", "f", "g", "h", "i"});
  // Slot 0 is blank instead of holding "server", and parameter n sits in slot n, which puts "g" in
  // slot 7.
  EXPECT_EQ(LaunchArgs[0], "");
  EXPECT_EQ(LaunchArgs[1], "-MENU");
  EXPECT_EQ(LaunchArgs[7], "G");
}

TEST(Launcher, FirstPaintStartsOnceAndLaterPaintsDoNothing) {
  TTempFolder temp;
  const std::string log = temp.Path() + "/spawn";
  TScopedEnv spawnLog("ZAV_SPAWN_LOG", log);
  TScopedEnv clock("ZAV_VIRTUAL_CLOCK", "1");
  StoreLaunchArgs({"server", "-zav"});
  // PaintDone is shared by all tests in the process, so each one clears it before its first paint.
  PaintDone = 0;
  EXPECT_EQ(FormPaint(), 0);
  EXPECT_EQ(FormPaint(), 0);
  EXPECT_EQ(ReadAll(log), "ZAV.EXE\n");
}

TEST(Launcher, UnknownSwitchAndExitStartNothing) {
  TTempFolder temp;
  const std::string log = temp.Path() + "/spawn";
  TScopedEnv spawnLog("ZAV_SPAWN_LOG", log);
  TScopedEnv clock("ZAV_VIRTUAL_CLOCK", "1");
  StoreLaunchArgs({"server", "-EXIT"});
  PaintDone = 0;
  EXPECT_EQ(FormPaint(), 0);
  StoreLaunchArgs({"server", "-nonsense", "-ZAV"});
  // Without this second reset the next paint would count as a later one and return 0 instead of 2.
  PaintDone = 0;
  EXPECT_EQ(FormPaint(), 2);
  EXPECT_EQ(ReadAll(log), "");
}

TEST(Launcher, AMissingProgramIsReportedAtOnce) {
  TTempFolder home;  // holds no programs
  TScopedEnv programFolder("ZAV_HOME", home.Path());
  TScopedEnv spawnLog("ZAV_SPAWN_LOG", "");
  StoreLaunchArgs({"server"});
  PaintDone = 0;
  // Without the virtual clock: a failed start must not wait its 8 s either.
  const uint64_t before = platform::GetTickCount64();
  EXPECT_EQ(FormPaint(), 1);
  // The bound of 5000 ms lies below the 8 s wait but leaves room for a slow machine.
  EXPECT_LT(platform::GetTickCount64() - before, 5000u);
}
