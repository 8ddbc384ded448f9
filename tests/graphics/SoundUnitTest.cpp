// The game's sound unit on the null device with a hand-driven clock: file names
// of sound ids, the effect channels, the speech setting, the attack throttle and
// the view gate, volumes, a missing file, and the music state.
#include <gtest/gtest.h>

#include "components/MPlayer.h"
#include "fixtures/FakeTimers.h"
#include "fixtures/Outcalls.h"
#include "fixtures/TempFolder.h"
#include "graphics/DSSTREAM.h"
#include "graphics/GraphicsBindings.h"
#include "graphics/dx/DXSoundComponent.h"
#include "platform/DSound.h"
#include "tools/WaveWriter.h"
#include "world/ViewState.h"

namespace {

std::string folder;
bool speech = true;
uint32_t ticks = 0;
std::vector<int32_t> draws;
size_t drawIndex = 0;

class SoundUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetAudioClockForTest([this] { return micros; });
    folder = temp.Path() + "/";
    // Half a second of tone for every effect used below.
    const auto tone = tools::WaveFrom16(22050, 1, std::vector<int16_t>(11025, 1000));
    for (const char* name : {"SOUND/klick1.dat", "SOUND/klick2.dat", "SOUND/angriff1.dat", "SOUND/angriff2.dat",
                             "SOUND/dead1.dat", "SPEECH/P01.dat"})
      tools::SaveWave(temp.Write(name), tone);
    SoundShellOutcalls = {};
    SoundShellOutcalls.ProgramFolder = [] { return folder; };
    SoundShellOutcalls.SpeechOn = [] { return speech; };
    SoundShellOutcalls.TickCount = [] { return ticks; };
    SoundShellOutcalls.Random = [](int32_t n) { return drawIndex < draws.size() ? draws[drawIndex++] % n : 0; };
    speech = true;
    ticks = 100000;
    draws.clear();
    drawIndex = 0;
    component.SetOwnerForm(&form);
    SoundComponent = &component;
    ASSERT_EQ(SetupSound(), 0);
    EffectChannel = 3;
    LastAttackSoundTime = 0;
    InitViewState();
    ViewState.OriginX = ViewState.OriginY = 100;
  }
  void TearDown() override {
    ShutdownSound();
    component.Finalize();
    SoundComponent = nullptr;
    SoundShellOutcalls = {};
    platform::SetAudioClockForTest(nullptr);
  }

  TFakeTimers timers;
  TTempFolder temp;
  platform::WndProcHost form;
  TDXSound component;
  uint64_t micros = 1000000;
};

}  // namespace

TEST(SoundNames, FileNamesOfIds) {
  SoundShellOutcalls = {};
  SoundShellOutcalls.ProgramFolder = [] { return std::string("C:\\ZAV\\"); };
  const struct {
    uint32_t id;
    const char* path;
  } cases[] = {
      {0, "C:\\ZAV\\SOUND\\Cannonsh.dat"},
      {76, "C:\\ZAV\\SOUND\\startbtn4.dat"},
      {0x8000 + 31, "Z:\\\\DATA\\SOUND\\klick1.dat"},
      {0x2000 + 30, "C:\\ZAV\\SPEECH\\K01.dat"},
      {0x2000 + 29, "C:\\ZAV\\SPEECH\\P29.dat"},
      {0x2000 + 67, "C:\\ZAV\\SPEECH\\W01.dat"},
      {0x2000 + 160, "C:\\ZAV\\SPEECH\\S27.dat"},
      {0xA000 + 185, "Z:\\\\DATA\\SPEECH\\KA25.dat"},
      {0x4000 + 31, ""},
      {77, ""},      // beyond the sound table
      {0xFFF, ""},   // index 4095
      {0x2000, ""},  // speech counts from 1
      {0x2000 + 186, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundFileName(c.id), c.path) << std::hex << c.id;
  SoundShellOutcalls = {};
}

TEST_F(SoundUnit, EffectsAlternateAndABusyChannelDrops) {
  EXPECT_TRUE(PlaySoundEffect(31));
  EXPECT_EQ(EffectChannel, 2);
  EXPECT_TRUE(PlaySoundEffect(32));
  EXPECT_EQ(EffectChannel, 3);
  EXPECT_FALSE(ChannelIdle(2));
  EXPECT_FALSE(PlaySoundEffect(31));  // channel 2 still plays: dropped
  EXPECT_EQ(EffectChannel, 2);
  // An id without a file starts nothing and ends nothing.
  EXPECT_TRUE(PlayChannel1Sound(0x4000));
  EXPECT_TRUE(ChannelIdle(1));
  // After the sounds have played out, the channels are free again.
  micros += 800000;
  for (int c = 2; c <= 3; ++c) {
    SoundChannels[c]->Update();
    SoundChannels[c]->Update();
  }
  EXPECT_TRUE(ChannelIdle(2));
  EXPECT_TRUE(PlaySoundEffect(31));
}

TEST_F(SoundUnit, SpeechSettingOffSkipsSpeechButAdvances) {
  speech = false;
  EXPECT_FALSE(PlaySoundEffect(0x2000 + 1));
  EXPECT_EQ(EffectChannel, 2);
  speech = true;
  EXPECT_TRUE(PlaySoundEffect(0x2000 + 1));
  EXPECT_EQ(EffectChannel, 3);
}

TEST_F(SoundUnit, AttackThrottleAndViewGate) {
  draws = {0, 1, 0, 1};
  PlayAttackSound(100, 100);
  EXPECT_EQ(LastAttackSoundTime, 100500u);
  ticks += 700;
  PlayAttackSound(100, 100);
  EXPECT_EQ(LastAttackSoundTime, 100500u);  // 700 ms later: skipped
  ticks += 300;
  PlayAttackSound(100, 100);
  EXPECT_EQ(LastAttackSoundTime, 101500u);
  ticks += 5000;
  PlayAttackSound(132, 100);  // 32 tiles off: not heard
  EXPECT_EQ(LastAttackSoundTime, 101500u);
  PlayAttackSound(69, 131);
  EXPECT_EQ(LastAttackSoundTime, ticks + 500);
}

TEST_F(SoundUnit, VolumesAndMissingFiles) {
  SetChannelVolume(150, 7);
  EXPECT_EQ(ChannelVolumes[3], 100);
  SetChannelVolume(-5, -2);
  EXPECT_EQ(ChannelVolumes[0], 0);
  SetChannelVolume(40, 1);
  // A file that is not there leaves the channel silent; the game goes on.
  EXPECT_TRUE(PlayChannel1Sound(33));
  EXPECT_TRUE(ChannelIdle(1));
  EXPECT_TRUE(ChannelInUse[1]);
  // Out-of-range channels are ignored.
  EXPECT_EQ(StartChannel(9), 0);
  EXPECT_EQ(StopChannel(-1), 0);
  EXPECT_FALSE(ChannelIdle(4));
  // A spoken message on channel 0, then the wait for it ends with the clock.
  PlayChannel0Sound(0x2000 + 1);
  EXPECT_FALSE(ChannelIdle(0));
  // Set on every run: a second run (--gtest_repeat) has a fixture of its own, and a
  // pointer kept from the first would move a clock nobody reads while the wait goes on.
  static uint64_t* clock;
  clock = &micros;
  SoundShellOutcalls.PumpMessages = [](int32_t) {
    *clock += 50000;  // the pump runs the refills as time goes by
    SoundChannels[0]->Update();
  };
  WaitForChannel0();
  EXPECT_TRUE(ChannelIdle(0));
}

TEST_F(SoundUnit, MusicStateTable) {
  TMediaPlayer player;
  player.Open();
  MusicPlayer = &player;
  struct Case {
    const char* name;
    int32_t request, wanted, last;
    bool ended, paused;
    std::vector<int32_t> draws;
    int32_t track;  // -1: nothing played
    int32_t wantedAfter, requestAfter;
  };
  const std::vector<Case> cases = {
      {"running, nothing asked", 0, 5, 5, false, false, {}, -1, 5, 0},
      {"ended, a wish waits", 0, 9, 5, true, false, {}, 9, 9, 0},
      {"ended, no wish: another track", 0, 5, 5, true, false, {2, 4}, 7, 7, 0},
      {"change now to the same: another", 1, 5, 5, false, false, {8}, 11, 11, 0},
      {"change now to a wish", 1, 13, 5, false, false, {}, 13, 13, 0},
      {"other request: nothing", 5, 13, 5, true, false, {}, -1, 13, 5},
      {"paused: nothing", 1, 13, 5, true, true, {}, -1, 13, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMusicState();
    CurrentTrack = 6;
    MusicChangeRequest = c.request;
    WantedTrack = c.wanted;
    LastTrack = c.last;
    TrackEnded = c.ended;
    MusicPaused = c.paused;
    draws = c.draws;
    drawIndex = 0;
    UpdateMusic();
    EXPECT_EQ(CurrentTrack, c.track < 0 ? 6 : c.track);
    EXPECT_EQ(WantedTrack, c.wantedAfter);
    EXPECT_EQ(MusicChangeRequest, c.requestAfter);
    if (c.track >= 0) {
      EXPECT_EQ(LastTrack, c.track);
    }
  }
  PlayMusicTrack(17);
  EXPECT_EQ(CurrentTrack, 14);
  PlayMusicTrack(0);
  EXPECT_EQ(CurrentTrack, 2);
  EXPECT_EQ(player.Position & 0xFF, 2u);
  PauseMusic();
  EXPECT_TRUE(MusicPaused);
  EXPECT_FALSE(player.Playing());
  ResumeMusic();
  EXPECT_FALSE(MusicPaused);
  EXPECT_TRUE(player.Playing());
  MusicPlayer = nullptr;
}

TEST_F(SoundUnit, MusicDevicePlaysTrackFilesAndNotifiesTheEnd) {
  tools::SaveWave(temp.Write("MUSIC/Track03.wav"), tools::WaveFrom16(11025, 1, std::vector<int16_t>(5512, 500)));
  setenv("ZAV_HOME", temp.Path().c_str(), 1);
  TMediaPlayer player;
  player.DeviceType = dtCDAudio;
  int notified = 0;
  player.OnNotify = [&](TObject*) { ++notified; };
  player.Open();
  player.Position = player.TrackPosition(3);
  player.Play();
  ASSERT_NE(player.TrackStream(), nullptr);
  EXPECT_TRUE(player.TrackStream()->Playing());
  micros += 600000;
  player.TrackStream()->Update();
  player.TrackStream()->Update();
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(player.Playing());
  // A track without a file plays silence and ends nothing.
  player.Position = player.TrackPosition(4);
  player.Play();
  EXPECT_EQ(player.PlayingTrack(), 4);
  EXPECT_EQ(player.TrackStream()->WaveStream(), nullptr);
  player.Stop();
  unsetenv("ZAV_HOME");
}

TEST_F(SoundUnit, TheRulesReachTheSoundUnitThroughTheirTable) {
  BindGraphicsOutcalls();
  SoundOutcalls.PlaySoundEffect(31);
  EXPECT_EQ(EffectChannel, 2);
  EXPECT_FALSE(ChannelIdle(2));
  SoundOutcalls.PlayFigureDeathSound(100, 100);
  EXPECT_EQ(EffectChannel, 3);
  SoundOutcalls.RequestMusicTrack(14, 0);
  EXPECT_EQ(WantedTrack, 14);
  EXPECT_EQ(MusicChangeRequest, 0);
  fixture::UnbindOutcalls();
}
