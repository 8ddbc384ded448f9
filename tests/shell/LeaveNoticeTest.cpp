#include "shell/LeaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/SettingsFixture.h"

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
  EXPECT_NE(said.find("Zavrana: Datei nicht schreibbar: " + kept + "\n"), std::string::npos) << said;
}

}  // namespace
