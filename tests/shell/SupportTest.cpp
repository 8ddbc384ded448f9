/*
 * Pins down the shell's small helpers: two random generators that shift a state, the message pump,
 * the delay that pumps while it waits, the memory check, the screensaver switch and the setting up
 * of CD music. The pump tests allocate a handle whose handler counts or reposts messages, then
 * read off how many rounds ran. Much of this works on process-wide state such as the message
 * queue, the instant-wait switch and NoRelaunch, so the pump tests empty the queue first and take
 * back the hooks they install before the captured locals go out of scope.
 */
#include "shell/Support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "components/MPlayer.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/ShellState.h"

TEST(ShiftRandom, GoldenSequenceAndSelfSeeding) {
  SeedShiftRandomA(12345);
  std::vector<int32_t> values;
  for (int i = 0; i < 10; ++i) values.push_back(ShiftRandomA(1000));
  EXPECT_EQ(values, (std::vector<int32_t>{172, 562, 367, 965, 983, 656, 320, 160, 80, 540}));

  SeedShiftRandomB(0);
  EXPECT_EQ(ShiftRandomB(10), 5);  // state 10, shifted once
  EXPECT_EQ(ShiftRandomStateB, 5u);
  SeedShiftRandomA(12345);
  SeedShiftRandomB(999);
  ShiftRandomB(7);
  EXPECT_EQ(ShiftRandomA(1000), 172);  // the generators are independent
}

TEST(ShiftRandom, NoRangeLeavesTheStateAloneAndNegativeStatesCount) {
  SeedShiftRandomA(0);
  EXPECT_EQ(ShiftRandomA(0), 0);
  // Zero and negative ranges return 0 before the self-seeding of a zero state, so the state is
  // still 0 afterwards.
  EXPECT_EQ(ShiftRandomA(-5), 0);
  EXPECT_EQ(ShiftRandomStateA, 0u);
  SeedShiftRandomA(4);  // bits 0, 1 and 15 clear: feedback 1, state 0x80000002
  // Taken as signed, 0x80000002 is -2147483646, and the magnitude of its remainder by 1000 is 646.
  // An unsigned remainder would give 650.
  EXPECT_EQ(ShiftRandomA(1000), 646);
  EXPECT_EQ(ShiftRandomStateA, 0x80000002u);
}

TEST(Support, PumpRounds) {
  platform::DiscardMessages();
  int calls = 0;
  // Declared before the allocation because the handler captures it by reference and posts to its
  // own handle.
  platform::MsgTarget self = 0;
  self = platform::AllocateHWnd([&](const platform::TMsg&) {
    ++calls;
    platform::PostMessage(self, platform::WM_USER, 0, 0);  // one per round
    return platform::LRESULT(0);
  });
  // The argument is the last round's index, counted from 0: 9 gives ten rounds, 0 still gives one
  // and -1 gives none.
  const std::pair<int32_t, int> cases[] = {{-1, 0}, {0, 1}, {9, 10}};
  for (const auto& [n, rounds] : cases) {
    // The handler's last post of the previous case is still queued and would add a call to this
    // one.
    platform::DiscardMessages();
    calls = 0;
    platform::PostMessage(self, platform::WM_USER, 0, 0);
    PumpMessages(n);
    EXPECT_EQ(calls, rounds) << n;
  }
  platform::DeallocateHWnd(self);
}

TEST(Support, APumpEndsAtItsFirstEmptyRoundUnlessAClockTakesTimeInEach) {
  // The drawing pumps after every shadow: on the real clock the rounds after an
  // empty one would find nothing either, and each costs. On the tests' virtual
  // clock each round is time passing, in which a timer may fall due.
  platform::DiscardMessages();
  int left = 0;  // posts the handler still makes, one per round
  platform::MsgTarget self = 0;
  self = platform::AllocateHWnd([&](const platform::TMsg&) {
    if (left-- > 0) platform::PostMessage(self, platform::WM_USER, 0, 0);
    return platform::LRESULT(0);
  });
  int polls = 0;
  // The poll finds no events and is made once a round, so it counts empty rounds too, which the
  // handler cannot see.
  platform::SetEventSource({[&] {
                              ++polls;
                              return false;
                            },
                            {},
                            {}});
  struct TCase {
    int chain;  // -1: nothing queued
    bool clock;
    int polls;
  };
  // Without a clock, chain 3 is the first message and three reposts, four busy rounds, and the
  // fifth finds nothing and ends the pump: 5 polls. Chain 20 would need 22 and is cut off at the
  // ten rounds of PumpMessages(9). With a clock all ten run whatever is queued.
  const TCase cases[] = {{-1, false, 1}, {0, false, 2}, {3, false, 5}, {20, false, 10}, {-1, true, 10}, {3, true, 10}};
  for (const TCase& c : cases) {
    platform::DiscardMessages();
    polls = 0;
    int ticks = 0;
    platform::SetPumpClock(c.clock ? std::function<void()>([&] { ++ticks; }) : nullptr);
    left = c.chain;
    if (c.chain >= 0) platform::PostMessage(self, platform::WM_USER, 0, 0);
    PumpMessages(9);
    EXPECT_EQ(polls, c.polls) << c.chain << (c.clock ? " with a clock" : "");
    EXPECT_EQ(ticks, c.clock ? 10 : 0) << c.chain;
  }
  // Clock and event source hold references to this test's locals, so a later pump must not find
  // them installed.
  platform::SetPumpClock(nullptr);
  platform::ClearEventSource();
  platform::DiscardMessages();
  platform::DeallocateHWnd(self);
}

TEST(Support, DelayWaitsAndKeepsPumping) {
  platform::DiscardMessages();
  int calls = 0;
  const platform::MsgTarget target = platform::AllocateHWnd([&](const platform::TMsg&) {
    ++calls;
    return platform::LRESULT(0);
  });
  platform::PostMessage(target, platform::WM_USER, 0, 0);
  const uint64_t start = platform::GetTickCount64();
  const uint64_t end = DelayMs(30);
  EXPECT_GE(platform::GetTickCount64(), end);
  EXPECT_GE(end, start + 30);
  EXPECT_EQ(calls, 1);
  platform::DeallocateHWnd(target);
}

TEST(Support, AnInstantDelayPumpsOnceAndMovesTheClockOn) {
  platform::DiscardMessages();
  int calls = 0;
  const platform::MsgTarget target = platform::AllocateHWnd([&](const platform::TMsg&) {
    ++calls;
    return platform::LRESULT(0);
  });
  platform::PostMessage(target, platform::WM_USER, 0, 0);
  platform::SetInstantWaits(true);
  const uint64_t start = platform::GetTickCount64();
  const uint64_t end = DelayMs(10'000);
  // Switched back at once, or later delays in this process would not really wait.
  platform::SetInstantWaits(false);
  EXPECT_GE(end, start + 10'000);
  EXPECT_EQ(calls, 1);
  platform::DeallocateHWnd(target);
}

TEST(Support, MemoryThresholds) {
  struct Case {
    uint64_t physKb, pageKb;
    bool ok;
    const char* text;
  } cases[] = {
      {30000, 15400, true, ""},
      {29999, 15400, false,
       "You have only 29999 K of physical memory installed!\r\n"
       "Please make sure that you have >=16MB or more installed!"},
      {30000, 15399, false,
       "You have only 15399 K of page memory!\r\nPlease make sure that you have >=16MB or more!\r\n"},
      {10, 10, false, "You have only 10 K of page memory!\r\nPlease make sure that you have >=16MB or more!\r\n"},
  };
  for (const Case& c : cases) {
    platform::TMemoryStatus status;
    // The extra 1023 bytes show that sizes are rounded down to whole K: one byte short of 30000 K
    // still counts, and is reported, as 29999. Both limits themselves pass, and when both sizes
    // are too small the page memory is the one named.
    status.TotalPhys = c.physKb * 1024 + 1023;
    status.TotalPageFile = c.pageKb * 1024;
    MemoryOk = 0;
    if (c.ok) {
      EXPECT_NO_THROW(CheckMemoryStatus(status));
      EXPECT_EQ(MemoryOk, 1);
    } else {
      try {
        CheckMemoryStatus(status);
        ADD_FAILURE() << c.physKb;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.text);
      }
      EXPECT_EQ(MemoryOk, 0);
    }
  }
  EXPECT_NO_THROW(CheckMemory());  // any machine running the tests has enough
}

TEST(Support, ScreensaverSwitchReportsThePreviousState) {
  // The state on entry is unknown, so this first result is ignored and only sets a known start.
  ScreensaverOn();
  EXPECT_TRUE(ScreensaverOff());
  EXPECT_FALSE(ScreensaverOff());
  EXPECT_FALSE(ScreensaverOn());
  EXPECT_TRUE(ScreensaverOn());
}

namespace {

struct TRecordingPlayer : TMediaPlayer {
  std::vector<std::string> calls;
  bool failOpen = false;
  void Open() override {
    // Recorded before the throw, so a failed Open still appears in the list.
    calls.push_back("Open");
    if (failOpen) throw std::runtime_error("no device");
    TMediaPlayer::Open();
  }
  void Play() override {
    calls.push_back("Play");
    TMediaPlayer::Play();
  }
  void Stop() override {
    calls.push_back("Stop");
    TMediaPlayer::Stop();
  }
};

}  // namespace

TEST(Support, MusicDeviceSetUp) {
  TRecordingPlayer player;
  // Set to the opposite of the expected result, so the 0 below proves that a successful open
  // clears it.
  NoRelaunch = 1;
  EXPECT_TRUE(OpenCdAudio(player));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"Open", "Play", "Stop"}));
  EXPECT_EQ(NoRelaunch, 0);
  EXPECT_EQ(player.DeviceType, dtCDAudio);
  EXPECT_TRUE(player.Shareable);
  EXPECT_EQ(player.Position, MciMakeTmsf(1, 0, 0, 0));

  TRecordingPlayer broken;
  broken.failOpen = true;
  // The exception from Open stays inside and the result is still true; the failure shows only in
  // NoRelaunch becoming 1 and in Play and Stop not being called.
  EXPECT_TRUE(OpenCdAudio(broken));
  EXPECT_EQ(broken.calls, (std::vector<std::string>{"Open"}));
  EXPECT_EQ(NoRelaunch, 1);
  NoRelaunch = 0;
}
