// The launcher `server` as a player's system starts it: headless, with the starts of
// its siblings logged instead of run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/ProgramRun.h"
#include "fixtures/TempFolder.h"

namespace {

// Each call gets its own folder, so one run's spawn log and stderr can't mix with another's.
TProgramRun RunServer(const std::string& args) {
  TTempFolder folder;
  const std::string f = folder.Path();
  // The arguments go in unquoted for the shell to split: "-PLAY -ZAV" arrives as two, an empty
  // string as none.
  const std::string command =
      "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA " ZAV_VIRTUAL_CLOCK=1 ZAV_SPAWN_LOG=" + f +
      "/spawn " SERVER_PATH " " + args + " 2>" + f + "/stderr";
  return RunProgram(command, f);
}

}  // namespace

TEST(LauncherRun, StartsWhatItsSwitchNamesAndEnds) {
  struct {
    const char* Args;
    int ExitCode;
    // Compared whole, closing newline included; empty means nothing may be started.
    const char* SpawnLog;
  } const cases[] = {
      {"", 0, "MENU.EXE\n"}, {"-zav", 0, "ZAV.EXE\n"}, {"-MENU", 0, "MENU.EXE -MENU\n"},
      {"-EXIT", 0, ""},      {"-PLAY -ZAV", 2, ""},
  };
  for (const auto& c : cases) {
    const TProgramRun run = RunServer(c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args << ": " << run.Stderr;
    EXPECT_EQ(run.SpawnLog, c.SpawnLog) << c.Args;
  }
  // Stderr must name the switch; this run's exit code goes unchecked.
  EXPECT_NE(RunServer("-PLAY").Stderr.find("-PLAY"), std::string::npos);
}
