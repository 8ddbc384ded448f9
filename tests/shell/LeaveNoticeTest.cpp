#include "shell/LeaveNotice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "fixtures/SettingsFixture.h"
#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "platform/Paths.h"

namespace {

class LeaveNoticeTest : public SettingsFixture {};

// The game's reason for coming back without a game reaches the starter once. A
// notice that cannot be kept is said in German, with the path as it stands on disk.
TEST_F(LeaveNoticeTest, ALineIsTakenOnceAndAFileThatCannotBeWrittenIsNamedOnDisk) {
  WriteIni("[STARTUP]\r\n");
  const std::string why = "Das Netzwerkspiel kam nicht zustande: Gast hat nicht rechtzeitig OK gedrückt.";
  testing::internal::CaptureStderr();
  LeaveNoticeForStarter(why);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zavrana: " + why + "\n");
  EXPECT_EQ(TakeLeaveNotice(), why);
  EXPECT_EQ(TakeLeaveNotice(), "");

  const std::string kept = Folder().Path() + "/win/NETZENDE.TXT";
  std::filesystem::create_directories(kept + "/inside");
  testing::internal::CaptureStderr();
  LeaveNoticeForStarter(why);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Zavrana: Datei nicht schreibbar: " + kept + ": ein Ordner\n"), std::string::npos) << said;
}

// A pipe in the notice's place holds neither the game that leaves a notice nor the
// starter that looks for one: each refuses it, naming it, and goes on; the pipe
// stays as it is. The work runs in a child, so that a wait ends at the alarm.
TEST_F(LeaveNoticeTest, APipeInTheNoticesPlaceHoldsNeitherProgram) {
  WriteIni("[STARTUP]\r\n");
  const std::string pipe = platform::ResolvePath(LeaveNoticePath());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string said = Folder().Path() + "/said";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(unsigned(Scaled(std::chrono::seconds(10)).count() / 1000 + 1));
    if (!std::freopen(said.c_str(), "w", stderr)) ::_exit(3);
    LeaveNoticeForStarter("Warum");
    const bool nothing = TakeLeaveNotice().empty();
    std::fflush(stderr);
    ::_exit(nothing ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pipe held it";
  const std::string text = ReadTextFile(said);
  EXPECT_NE(text.find("Datei nicht schreibbar: " + pipe + ": keine gewöhnliche Datei"), std::string::npos) << text;
  EXPECT_NE(text.find("Datei nicht lesbar: " + pipe + ": keine gewöhnliche Datei"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
