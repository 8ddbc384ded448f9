// QEN.INI as a player may leave it, with both programs that read it: a pipe in its
// place, a file too large, a file made read-only, a scenario number the data set
// has no map for.
// Each run is bounded: a program that waits on the file fails the test instead of
// holding the pass.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "fixtures/ProgramRun.h"
#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SettingsFileRun : public ::testing::Test {
 protected:
  std::string Ini() const { return folder_.Path() + "/QEN.INI"; }

  // Runs `program` for a few virtual ticks on the sample data set with the QEN.INI
  // the test left in the folder.
  TProgramRun Run(const char* program) {
    const std::string f = folder_.Path();
    std::remove((f + "/spawn").c_str());
    const std::string bound = std::to_string(Scaled(std::chrono::seconds(30)).count() / 1000 + 1);
    const std::string command = "timeout -k 5 " + bound +
                                " env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA
                                " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" +
                                f + " ZAV_SPAWN_LOG=" + f + "/spawn ZAV_SEED=7 ZAV_VIRTUAL_CLOCK=1 ZAV_MAX_TICKS=60 " +
                                program + " 2>" + f + "/stderr";
    return RunProgram(command, f);
  }

  TTempFolder folder_;
};

// The game reads its settings and plays, the starter shows its pages, both with the
// defaults: the pipe is said once, never opened for writing, and stays a pipe.
TEST_F(SettingsFileRun, APipeInPlaceOfTheFileHoldsNeitherProgram) {
  for (const bool linked : {false, true}) {
    fs::remove(Ini());
    const std::string pipe = linked ? folder_.Path() + "/elsewhere" : Ini();
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    if (linked) fs::create_symlink(pipe, Ini());
    for (const char* program : {ZAV_PATH, MENU_PATH}) {
      SCOPED_TRACE(std::string(program) + (linked ? " through a link" : ""));
      const TProgramRun run = Run(program);
      EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
      EXPECT_EQ(Count(run.Stderr, "keine gewöhnliche Datei"), 1u) << run.Stderr;
      EXPECT_EQ(run.Stderr.find("nicht installiert"), std::string::npos) << run.Stderr;
      EXPECT_TRUE(fs::is_fifo(pipe));
      if (std::string(program) == ZAV_PATH) {
        EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");  // played and handed back
      }
    }
  }
}

// A file past the size every program reads counts as one that cannot be read: both
// programs run on the defaults, say so once and leave it as it is.
TEST_F(SettingsFileRun, AnOversizedFileIsSaidOnceAndLeftAsItIs) {
  const std::string text = "[STARTUP]\r\nSourceDrv=Z:\r\n" + std::string(70 * 1024, ';') + "\r\n";
  for (const char* program : {ZAV_PATH, MENU_PATH}) {
    SCOPED_TRACE(program);
    folder_.Write("QEN.INI", text);
    const TProgramRun run = Run(program);
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(Count(run.Stderr, "größer als 65536 Bytes"), 1u) << run.Stderr;
    EXPECT_EQ(run.Stderr.find("nicht installiert"), std::string::npos) << run.Stderr;
    EXPECT_EQ(ReadTextFile(Ini()), text);
    if (std::string(program) == ZAV_PATH) {
      EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");  // played and handed back
    }
  }
}

// Both programs would write defaults back (the file holds only the drive): the file
// keeps its bytes and its mode, and the programs run on with the values in memory.
TEST_F(SettingsFileRun, AReadOnlyFileIsLeftAsTheUserMadeIt) {
  const std::string text = "[STARTUP]\r\nSourceDrv=Z:\r\n; mine\r\n";
  for (const char* program : {ZAV_PATH, MENU_PATH}) {
    SCOPED_TRACE(program);
    fs::remove(Ini());
    folder_.Write("QEN.INI", text);
    ASSERT_EQ(::chmod(Ini().c_str(), 0444), 0);
    const TProgramRun run = Run(program);
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(ReadTextFile(Ini()), text);
    EXPECT_EQ(fs::status(Ini()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Count(run.Stderr, "schreibgeschützt"), 1u) << run.Stderr;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) EXPECT_NE(entry.path().extension(), ".tmp");
  }
}

// The sample data set holds the maps World0 .. World40.
TEST_F(SettingsFileRun, AScenarioTheDataSetDoesNotHoldStartsTheFirstAndSaysSo) {
  for (const char* selected : {"41", "500", "2147483647"}) {
    SCOPED_TRACE(selected);
    fs::remove(Ini());
    folder_.Write("QEN.INI", std::string("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nSelected=") + selected + "\r\n");
    const TProgramRun run = Run(ZAV_PATH);
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find(std::string("MAP/World") + selected + ".map fehlt im Datensatz; es beginnt das erste"),
              std::string::npos)
        << run.Stderr;
    EXPECT_EQ(run.Stderr.find("nicht gefunden"), std::string::npos) << run.Stderr;
    EXPECT_EQ(run.SpawnLog, "SERVER.EXE -MENU\n");
  }
}

}  // namespace
