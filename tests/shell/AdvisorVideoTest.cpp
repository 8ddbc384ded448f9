// The advisor's video: a video that cannot be opened leaves the panel to the maps
// at the next tick instead of holding it blank; a remark made inside the step
// opens its video only at the tick's end.
#include "shell/AdvisorVideo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "graphics/FrameState.h"
#include "tools/AviWriter.h"
#include "world/WorldData.h"

namespace {

void WriteVideo(const std::string& home, int32_t n, int32_t frames) {
  tools::AviVideo video;
  video.width = 4;
  video.height = 3;
  for (int32_t f = 0; f < frames; ++f) video.frames.push_back(std::vector<uint32_t>(12, uint32_t(f) * 0x102030));
  std::filesystem::create_directories(home + "/VIDEO");
  ASSERT_TRUE(tools::SaveAvi(home + "/VIDEO/Video" + std::to_string(n) + ".avi", video));
}

// Ticks until the panel goes back to the maps (at most 50).
int32_t TicksShown() {
  int32_t ticks = 0;
  while (AdvisorVideoOn && ticks < 50) {
    StepAdvisorVideo();
    ++ticks;
  }
  return ticks;
}

}  // namespace

TEST(AdvisorVideoTest, AMissingVideoGivesThePanelBack) {
  fixture::ResetWorld();
  TTempFolder empty;
  TScopedEnv home("ZAV_HOME", empty.Path());
  TScopedEnv disc("ZAV_CDROM", empty.Path());
  PlayAdvisorVideo(3, 8192 + 40);
  EXPECT_EQ(AdvisorVideoOn, 1);
  EXPECT_FALSE(NextVideoFrame());
  StepAdvisorVideo();
  EXPECT_EQ(AdvisorVideoOn, 0);
  EXPECT_EQ(GameState.AdvisorSpeaking, 0);
  EXPECT_FALSE(OpenVideoStream(-1));
}

// The step makes the remark; the disc is not touched until the step has ended:
// a video that comes into place between the remark and the tick's end is the one
// shown, frame by frame, one a tick.
TEST(AdvisorVideoTest, TheRemarkOpensItsVideoWhenTheStepHasEnded) {
  fixture::ResetWorld();
  TTempFolder folder;
  TScopedEnv home("ZAV_HOME", folder.Path());
  TScopedEnv disc("ZAV_CDROM", folder.Path());
  PlayAdvisorVideo(3, 8192 + 40);  // as the step's remark calls it
  EXPECT_EQ(AdvisorVideoOn, 1);
  EXPECT_EQ(GameState.AdvisorSpeaking, 1);
  EXPECT_FALSE(NextVideoFrame());  // nothing is open yet
  WriteVideo(folder.Path(), 3, 4);
  EXPECT_EQ(TicksShown(), 5);  // four frames, then the panel back
  EXPECT_EQ(GameState.AdvisorSpeaking, 0);
}

// Two remarks in one step: the first one's video is shown, as it holds the panel.
TEST(AdvisorVideoTest, TheFirstRemarkOfAStepIsShown) {
  fixture::ResetWorld();
  TTempFolder folder;
  TScopedEnv home("ZAV_HOME", folder.Path());
  TScopedEnv disc("ZAV_CDROM", folder.Path());
  WriteVideo(folder.Path(), 3, 2);
  WriteVideo(folder.Path(), 4, 6);
  PlayAdvisorVideo(4, 8192 + 41);
  PlayAdvisorVideo(3, 8192 + 40);
  EXPECT_EQ(TicksShown(), 7);
  // A remark while a video plays keeps that video to its end.
  PlayAdvisorVideo(3, 8192 + 40);
  StepAdvisorVideo();
  PlayAdvisorVideo(4, 8192 + 41);
  EXPECT_EQ(TicksShown(), 2);
}
