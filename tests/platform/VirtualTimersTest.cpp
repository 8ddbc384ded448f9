// The virtual clock's timers: each event keeps its own id and period, they fire in
// the order the timer threads would, and a kill stops only the event it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/VirtualTimers.h"

namespace {

using platform::TIME_ONESHOT;
using platform::TIME_PERIODIC;
using platform::TVirtualTimers;

struct TLog {
  TVirtualTimers timers;
  std::vector<std::string> fired;  // "name@ms"
  uint32_t Start(const std::string& name, uint32_t period, uint32_t flags = TIME_PERIODIC) {
    return timers.SetEvent(
        period, [this, name](uint32_t) { fired.push_back(name + "@" + std::to_string(timers.Now())); }, flags);
  }
};

TEST(VirtualTimers, TwoPeriodsFireInTheOrderOfTheClockAndAKillStopsOnlyTheOlder) {
  TLog log;
  const uint32_t game = log.Start("game", 20);
  const uint32_t pacer = log.Start("pacer", 50);
  ASSERT_NE(game, 0u);
  ASSERT_NE(pacer, 0u);
  ASSERT_NE(game, pacer);
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(log.timers.FireNext());
  // At 100 ms both are due: the older event goes first, as its thread woke first.
  EXPECT_EQ(log.fired, (std::vector<std::string>{"game@20", "game@40", "pacer@50", "game@60", "game@80", "game@100",
                                                 "pacer@100"}));
  EXPECT_EQ(log.timers.KillEvent(game), platform::TIMERR_NOERROR);
  EXPECT_EQ(log.timers.KillEvent(game), platform::TIMERR_NOCANDO);  // gone already
  log.fired.clear();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(log.timers.FireNext());
  EXPECT_EQ(log.fired, (std::vector<std::string>{"pacer@150", "pacer@200"}));
  EXPECT_EQ(log.timers.KillEvent(pacer), platform::TIMERR_NOERROR);
  EXPECT_FALSE(log.timers.FireNext());
  EXPECT_EQ(log.timers.Now(), 200u);
}

TEST(VirtualTimers, PassingTimeFiresWhatFallsDueAndMovesThePlatformClock) {
  TLog log;
  log.Start("pacer", 50);
  log.Start("once", 30, TIME_ONESHOT);
  platform::SetInstantWaits(true);
  const uint64_t before = platform::GetTickCount64();
  log.timers.Pass(120);
  const uint64_t moved = platform::GetTickCount64() - before;
  platform::SetInstantWaits(false);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"once@30", "pacer@50", "pacer@100"}));
  EXPECT_EQ(log.timers.Now(), 120u);
  EXPECT_GE(moved, 120u);
  EXPECT_EQ(log.timers.EventCount(), 1u);  // the one-shot event is gone
}

TEST(VirtualTimers, ACallbackMayStartAndKillEvents) {
  TVirtualTimers timers;
  std::vector<uint32_t> fired;
  uint32_t second = 0;
  const uint32_t first = timers.SetEvent(
      10,
      [&](uint32_t id) {
        fired.push_back(id);
        timers.KillEvent(id);
        second = timers.SetEvent(5, [&](uint32_t id2) { fired.push_back(id2); }, TIME_PERIODIC);
      },
      TIME_PERIODIC);
  ASSERT_TRUE(timers.FireNext());
  ASSERT_TRUE(timers.FireNext());
  EXPECT_EQ(fired, (std::vector<uint32_t>{first, second}));
  EXPECT_EQ(timers.Now(), 15u);
  EXPECT_EQ(timers.SetEvent(0, [](uint32_t) {}, TIME_PERIODIC), 0u);  // no delay, no event
}

}  // namespace
