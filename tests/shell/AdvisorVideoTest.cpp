// The advisor's video: a video that cannot be opened leaves the panel to the maps
// at the next tick instead of holding it blank.
#include "shell/AdvisorVideo.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "graphics/FrameState.h"
#include "world/WorldData.h"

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
