// The screenshot: the first free number, never a file written over, and a failed
// write that leaves no file and tells the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "platform/Present.h"
#include "shell/Screenshot.h"
#include "shell/TypedCommands.h"
#include "world/PanelLinks.h"

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    for (size_t i = 0; i < screen_.size(); ++i) screen_[i] = static_cast<uint16_t>(i * 7);
    platform::SetScreenSource(screen_.data(), 800, 600);
  }
  void TearDown() override {
    platform::SetScreenSource(nullptr, 0, 0);
    CommandMode = 0;
  }
  std::string Graph(const std::string& name) const { return home_.Path() + "/GRAPH/" + name; }

  TTempFolder home_;
  TScopedEnv env_{"ZAV_HOME", home_.Path()};
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(800 * 600);
};

TEST_F(ScreenshotTest, TakesTheFirstFreeNumberAndNeverWritesOverAFile) {
  home_.Write("GRAPH/Screen800x600-1.bmp", "kept");
  const std::string first = SaveScreenshot();
  const std::string second = SaveScreenshot();
  EXPECT_EQ(std::filesystem::path(first).filename(), "Screen800x600-2.bmp");
  EXPECT_EQ(std::filesystem::path(second).filename(), "Screen800x600-3.bmp");
  EXPECT_EQ(std::filesystem::file_size(Graph("Screen800x600-1.bmp")), 4u);
  EXPECT_EQ(std::filesystem::file_size(first), 14u + 40 + 12 + 800 * 600 * 2);
}

TEST_F(ScreenshotTest, AFailedWriteLeavesNoFileAndSaysSo) {
  home_.Write("GRAPH", "a file where the folder should be");
  EXPECT_EQ(SaveScreenshot(), "");
  CommandMode = 1;
  EXPECT_TRUE(RunTypedCommand("screenshot"));
  EXPECT_EQ(GetStatusText(), ScreenshotFailedText);
  EXPECT_TRUE(std::filesystem::is_regular_file(home_.Path() + "/GRAPH"));
}

TEST_F(ScreenshotTest, NothingShownNothingWritten) {
  platform::SetScreenSource(nullptr, 0, 0);
  EXPECT_EQ(SaveScreenshot(), "");
  EXPECT_FALSE(std::filesystem::exists(Graph("Screen800x600-1.bmp")));
}

}  // namespace
