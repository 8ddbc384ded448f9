// The scripted run's virtual clock in a network game: a timer falls due inside the
// pumps of the game's work (a frame's drawing, a loader, a wait), where the real
// timer thread would post it, and not only when the main loop is idle.
#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "multiplayer/Lockstep.h"
#include "platform/AudioDevice.h"
#include "platform/Messages.h"
#include "platform/MmTimer.h"
#include "shell/MainLoop.h"
#include "shell/ScriptedRun.h"
#include "world/GameFlags.h"

namespace {

class ScriptedRunClock : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkGame = 1;
    idle_ = MainLoopIdle;
    presented_ = MainLoopFramePresented;
    boundary_ = LockstepBoundary;
    StartScriptedRun();
    target_ = platform::AllocateHWnd([this](const platform::TMsg& m) {
      if (m.message == platform::WM_TIMER) ++ticks_;
      return platform::LRESULT(0);
    });
    const platform::MsgTarget target = target_;
    timer_ = platform::timeSetEvent(
        20, 20, [target](uint32_t id) { platform::PostMessage(target, platform::WM_TIMER, id, 0); },
        platform::TIME_PERIODIC);
  }
  void TearDown() override {
    platform::timeKillEvent(timer_);
    platform::DeallocateHWnd(target_);
    FinishScriptedRun();
    platform::SetAudioClockForTest(nullptr);
    MainLoopIdle = idle_;
    MainLoopFramePresented = presented_;
    LockstepBoundary = boundary_;
    NetworkGame = 0;
  }

  TScopedEnv virtualClock_{"ZAV_VIRTUAL_CLOCK", "1"};
  int ticks_ = 0;
  platform::MsgTarget target_ = 0;
  uint32_t timer_ = 0;
  void (*idle_)() = nullptr;
  void (*presented_)() = nullptr;
  void (*boundary_)(int64_t) = nullptr;
};

// A frame pumps some thousands of rounds between its pieces; ten thousand rounds
// are 50 ms of the clock, in which a 20 ms timer falls due twice, each time in
// the round it falls in. A network seat that waits for the others' answers, and
// a single game (whose script counts ticks and takes its pages between frames),
// pass no time in their pumps.
TEST_F(ScriptedRunClock, ATimerFallsDueInsideThePumpsOfANetworkGame) {
  IsHost = 1;  // alone: its next step is always ready
  for (int round = 1; round <= 10000; ++round) {
    platform::ProcessMessages();
    if (round == 3999) {
      EXPECT_EQ(ticks_, 0);
    } else if (round == 4000) {
      EXPECT_EQ(ticks_, 1);
    }
  }
  EXPECT_EQ(ticks_, 2);
  IsHost = 0;  // a client without the host's go
  for (int round = 1; round <= 10000; ++round) platform::ProcessMessages();
  EXPECT_EQ(ticks_, 2);
  NetworkGame = 0;
  for (int round = 1; round <= 10000; ++round) platform::ProcessMessages();
  EXPECT_EQ(ticks_, 2);
}

}  // namespace
