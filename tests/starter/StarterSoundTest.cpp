// The starter's six channels on the null device with a hand-driven clock: file
// names of sound ids, the click rotation and a dropped click, volumes clamped, the
// fade, the menu music and a music file that is not there.
#include <gtest/gtest.h>

#include "fixtures/FakeTimers.h"
#include "fixtures/SettingsFixture.h"
#include "graphics/SoundChannelSet.h"
#include "graphics/dx/DXSoundComponent.h"
#include "platform/DSound.h"
#include "platform/Messages.h"
#include "starter/StarterSound.h"
#include "tools/WaveWriter.h"
#include "world/DataPaths.h"

using namespace starter;

namespace {

std::vector<uint32_t> delays;

class StarterSoundTest : public SettingsFixture {
 protected:
  StarterSoundTest() {
    platform::SetAudioClockForTest([this] { return micros_; });
    const auto tone = tools::WaveFrom16(22050, 1, std::vector<int16_t>(11025, 1000));  // half a second
    for (const char* name : {"prog/SOUND/startbtn.dat", "prog/SOUND/startext.dat", "prog/SOUND/startbtn3.dat",
                             "prog/SOUND/startbtn4.dat", "cd/DATA/MUSIC/startmen.dat"})
      tools::SaveWave(Folder().Write(name, ""), tone);
    SourceDrive = "D:";
    delays.clear();
    StarterSoundDelay = [](uint32_t ms) { delays.push_back(ms); };
    component_.SetOwnerForm(&form_);
    EXPECT_TRUE(SetupStarterSound(&component_));
    StarterChannelLevels.fill(0);
  }
  ~StarterSoundTest() override {
    ShutdownStarterSound();
    component_.Finalize();
    StarterSoundDelay = nullptr;
    SourceDrive = "Z:";
    platform::SetAudioClockForTest(nullptr);
  }
  // Lets the half-second clicks play out.
  void PlayOut() {
    micros_ += 800000;
    for (TAudioFileStream* s : StarterStreams) {
      s->Update();
      s->Update();
    }
  }

  TFakeTimers timers_;
  platform::WndProcHost form_;
  TDXSound component_;
  uint64_t micros_ = 1000000;
};

TEST_F(StarterSoundTest, FileNamesOfSoundIds) {
  const std::string program = ProgramPath();
  const struct {
    uint32_t id;
    std::string path;
  } cases[] = {
      {0, program + "SOUND\\startbtn.dat"},
      {3, program + "SOUND\\startbtn4.dat"},
      {4, ""},  // beyond the click table
      {MusicSoundId, program + "MUSIC\\startmen.dat"},
      {MusicSoundId + 1, program + "MUSIC\\ZAV.DAT"},
      {MusicSoundId + 2, ""},
      {MenuMusicId, "D:\\DATA\\MUSIC\\startmen.dat"},
      {DiscSoundId + 1, "D:\\DATA\\SOUND\\startext.dat"},
      {0xFFF, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StarterSoundFile(c.id), c.path) << std::hex << c.id;
}

TEST_F(StarterSoundTest, ClicksTakeChannelsFiveToTwoInTurnAndABusyChannelDropsTheClick) {
  for (int32_t expected : {5, 4, 3, 2}) {
    EXPECT_TRUE(PlayClick(uint32_t(expected % 4), false));
    EXPECT_EQ(ClickChannel, expected);
    EXPECT_TRUE(StarterChannelActive[size_t(expected)]);
  }
  EXPECT_FALSE(PlayClick(0, false));  // channel 5 still plays
  EXPECT_EQ(ClickChannel, 5);
  PlayOut();
  EXPECT_TRUE(PlayClick(0, false));
  EXPECT_EQ(ClickChannel, 4);
  // The music channels are never taken by a click.
  EXPECT_FALSE(StarterChannelActive[0]);
  EXPECT_FALSE(StarterChannelActive[1]);
}

// The click plays inside a button's handler: the player's next press or release,
// already queued, must wait until that handler is done.
TEST_F(StarterSoundTest, AClickHandlesNoMessageQueuedBehindIt) {
  StarterSoundDelay = nullptr;  // the program's own wait, which handles messages
  int32_t handled = 0;
  const platform::MsgTarget target = platform::AllocateHWnd([&handled](const platform::TMsg&) {
    ++handled;
    return platform::LRESULT{0};
  });
  ASSERT_TRUE(platform::PostMessage(target, platform::WM_LBUTTONUP, 0, 0));
  EXPECT_TRUE(PlayClick(0, false));
  EXPECT_EQ(handled, 0);
  platform::DeallocateHWnd(target);
}

TEST_F(StarterSoundTest, WaitingForAClickEndsWhenItHasPlayedOrAfterTheLimit) {
  ASSERT_TRUE(PlayClick(0, true));  // looped: it never ends by itself
  WaitForClick();
  EXPECT_EQ(delays.size(), size_t(WaitForClickLimitMs / 5));
  ResetIdleChannel(ClickChannel);
  EXPECT_TRUE(StarterChannelActive[size_t(ClickChannel)]);  // still playing: kept
  StarterChannels().Stop(ClickChannel);
  ResetIdleChannel(ClickChannel);
  EXPECT_FALSE(StarterChannelActive[size_t(ClickChannel)]);
  delays.clear();
  WaitForClick();
  EXPECT_TRUE(delays.empty());
}

TEST_F(StarterSoundTest, LevelsAreClampedToTheTableAndTheChannels) {
  ApplyStarterVolumes(10, -5);  // the game knows a level 10; the starter's table ends at 9
  EXPECT_EQ(StarterChannelLevels[0], 2);
  EXPECT_EQ(StarterChannelLevels[1], 2);
  for (size_t c = 2; c < 6; ++c) EXPECT_EQ(StarterChannelLevels[c], 100);
  SetChannelVolume(150, 9);
  EXPECT_EQ(StarterChannelLevels[5], 100);
  SetChannelVolume(-20, -3);
  EXPECT_EQ(StarterChannelLevels[0], 0);
}

TEST_F(StarterSoundTest, TheMenuMusicLoopsAndFadesOutStepByStep) {
  SetChannelVolume(40, MenuMusicChannel);
  PrepareMusic(MenuMusicId, 7, true);  // a music channel above 1 is channel 1
  EXPECT_FALSE(StarterChannelActive[1]);
  EXPECT_FALSE(StarterStreams[1]->Playing());
  EXPECT_TRUE(StarterStreams[1]->Looped());
  StartMusicChannel(MenuMusicChannel);
  EXPECT_TRUE(StarterChannelActive[1]);
  EXPECT_TRUE(StarterStreams[1]->Playing());
  delays.clear();
  FadeOutChannel(20, MenuMusicChannel);
  EXPECT_EQ(delays, std::vector<uint32_t>(61, 20));  // levels 40 .. 100
  EXPECT_EQ(StarterChannelLevels[1], 100);
  StopMusicChannel(MenuMusicChannel);
  EXPECT_FALSE(StarterStreams[1]->Playing());
  EXPECT_EQ(StarterStreams[1]->Position(), 0);
}

TEST_F(StarterSoundTest, AMissingMusicFileIsSilenceNotAnEnd) {
  SourceDrive = "E:";  // no such disc folder: the file is not there
  ::setenv("ZAV_CDROM", (Folder().Path() + "/nowhere").c_str(), 1);
  EXPECT_NO_THROW(PrepareMusic(MenuMusicId, MenuMusicChannel, true));
  EXPECT_NO_THROW(StartMusicChannel(MenuMusicChannel));
  EXPECT_FALSE(StarterStreams[1]->Playing());
  EXPECT_TRUE(PlayClick(0, false));  // the clicks still sound
}

TEST(StarterSoundOff, EveryOperationDoesNothingWithoutSound) {
  ShutdownStarterSound();
  EXPECT_FALSE(PlayClick(0, false));
  EXPECT_NO_THROW(PrepareMusic(MenuMusicId, 1, true));
  EXPECT_NO_THROW(StartMusicChannel(1));
  EXPECT_NO_THROW(FadeOutChannel(20, 1));
  EXPECT_NO_THROW(WaitForClick());
  SetChannelVolume(30, 2);  // kept for when sound is on
  EXPECT_EQ(StarterChannelLevels[2], 30);
}

}  // namespace
