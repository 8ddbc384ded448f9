// The screenshot: the first free number, never a file written over, and a failed
// write that leaves no file and tells the player.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "platform/PixelFormat.h"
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

// The numbers count from 0; one taken by an earlier session is passed over.
TEST_F(ScreenshotTest, CountsFromZeroAndNeverWritesOverAFile) {
  std::filesystem::create_directories(Graph(""));
  const std::string zero = SaveScreenshot();
  EXPECT_EQ(std::filesystem::path(zero).filename(), "Screen800x600-0.bmp");
  home_.Write("GRAPH/Screen800x600-1.bmp", "kept");
  ASSERT_EQ(::mkfifo(Graph("Screen800x600-2.bmp").c_str(), 0644), 0);  // a pipe holds nothing up
  const std::string first = SaveScreenshot();
  const std::string second = SaveScreenshot();
  EXPECT_EQ(std::filesystem::path(first).filename(), "Screen800x600-3.bmp");
  EXPECT_EQ(std::filesystem::path(second).filename(), "Screen800x600-4.bmp");
  EXPECT_TRUE(std::filesystem::is_fifo(Graph("Screen800x600-2.bmp")));
  EXPECT_EQ(std::filesystem::file_size(Graph("Screen800x600-1.bmp")), 4u);
  EXPECT_EQ(std::filesystem::file_size(first), 14u + 40 + 12 + 800 * 600 * 2);
}

// The picture as the player sees it: the window's controls painted over the map,
// in the display's own pixel format.
TEST_F(ScreenshotTest, HoldsTheControlsOverThePictureInTheDisplaysFormat) {
  std::filesystem::create_directories(Graph(""));
  platform::SetScreenOverlay([](uint16_t* pixels, int, int, int pitch) { pixels[10 * pitch + 20] = 0x1234; });
  for (const bool use555 : {false, true}) {
    SCOPED_TRACE(use555);
    platform::SetDisplayFormat555(use555);
    const std::string bytes = ReadTextFile(SaveScreenshot());
    platform::SetDisplayFormat555(false);
    ASSERT_EQ(bytes.size(), 14u + 40 + 12 + 800 * 600 * 2);
    const auto u16At = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    const auto pixel = [&](int x, int y) { return u16At(66 + size_t(599 - y) * 1600 + size_t(x) * 2); };
    EXPECT_EQ(u16At(54), use555 ? 0x7C00 : 0xF800);  // the red mask
    EXPECT_EQ(u16At(58), use555 ? 0x03E0 : 0x07E0);
    EXPECT_EQ(pixel(20, 10), 0x1234);                  // the control's pixel
    EXPECT_EQ(pixel(21, 10), screen_[10 * 800 + 21]);  // the picture beside it
  }
  platform::SetScreenOverlay(nullptr);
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
