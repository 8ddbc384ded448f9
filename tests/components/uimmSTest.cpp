/*
 * Checks a timer that delivers its ticks as window messages, so a tick reaches the handler only
 * when the queue is pumped. Most tests replace the system timer with a fake: Fire queues a tick,
 * and ProcessMessages then delivers it or drops it. This makes the order of queueing, disabling
 * and pumping exact and needs no waiting. The last test uses the real timer and clock to check the
 * thread and the pace.
 */
#include "components/uimmS.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fixtures/FakeTimers.h"
#include "fixtures/TestTime.h"
#include "platform/Messages.h"
#include "platform/MmTimer.h"

namespace {

class HiTimerTest : public ::testing::Test {
 protected:
  // The message queue outlives a single test, so it is emptied before and after each one; a
  // leftover tick could otherwise disturb the next test.
  void SetUp() override { platform::DiscardMessages(); }
  void TearDown() override { platform::DiscardMessages(); }
  TFakeTimers timers;
};

}  // namespace

// The steps build on one another with a single timer. It runs only while it is enabled, has a
// handler and has an interval other than 0; whichever condition is met last starts it. The period
// 1000 in the second step is the default interval.
TEST_F(HiTimerTest, SettersStartAndStopTheSystemTimer) {
  int ticks = 0;
  const TNotifyEvent handler = [&](TObject*) { ++ticks; };
  struct Step {
    const char* what;
    // A plain function pointer, so the steps cannot capture anything and get the handler as an
    // argument.
    void (*run)(TUiHiTimer&, const TNotifyEvent&);
    bool running;
    uint32_t period;
  } steps[] = {
      {"enabled without a handler", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetEnabled(true); }, false, 0},
      {"handler assigned later", [](TUiHiTimer& t, const TNotifyEvent& h) { t.SetOnTimer(h); }, true, 1000},
      {"interval 20", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetInterval(20); }, true, 20},
      {"interval 0 stops", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetInterval(0); }, false, 0},
      {"interval 20 again", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetInterval(20); }, true, 20},
      {"disabled", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetEnabled(false); }, false, 0},
      {"enabled", [](TUiHiTimer& t, const TNotifyEvent&) { t.SetEnabled(true); }, true, 20},
  };
  TUiHiTimer timer;
  for (const Step& step : steps) {
    step.run(timer, handler);
    EXPECT_EQ(timer.TimerId() != 0, step.running) << step.what;
    EXPECT_EQ(timers.events.size(), step.running ? 1u : 0u) << step.what;
    if (step.running) {
      EXPECT_EQ(timers.events.begin()->second.first, step.period) << step.what;
    }
  }
  EXPECT_TRUE(timer.Enabled());
  const uint32_t id = timer.TimerId();
  timer.SetInterval(20);  // the same value does not restart
  timer.SetEnabled(true);
  // A restart would have brought a new id, so an equal id shows that the running timer was left
  // alone.
  EXPECT_EQ(timer.TimerId(), id);
}

TEST_F(HiTimerTest, DisablingDropsATickAlreadyQueued) {
  int ticks = 0;
  TUiHiTimer timer;
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  });
  timer.SetEnabled(true);
  const uint32_t first = timer.TimerId();
  timers.Fire(first);
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 1);
  timers.Fire(first);       // queued ...
  timer.SetEnabled(false);  // ... and then switched off
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 1);
  timer.SetEnabled(true);
  // Enabling again started a timer with another id, so a message carrying the first id no longer
  // matches and is ignored.
  platform::PostMessage(timer.Window(), platform::WM_TIMER, first, 0);  // a stale id
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 1);
  timers.Fire(timer.TimerId());
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 2);
}

TEST_F(HiTimerTest, AHandlerThatPumpsIsNotReentered) {
  int ticks = 0;
  TUiHiTimer timer;
  timer.SetOnTimer([&](TObject*) {
    ++ticks;
    timers.Fire(timer.TimerId());
    platform::ProcessMessages();  // the tick posted meanwhile is dropped, not nested
  });
  timer.SetEnabled(true);
  timers.Fire(timer.TimerId());
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 1);
  // The nested tick was taken off the queue, not merely postponed, so it cannot arrive after the
  // handler returns.
  EXPECT_EQ(platform::PendingMessageCount(), 0u);
}

TEST_F(HiTimerTest, TicksPostedDuringASlowHandlerAreDeliveredAfterwards) {
  int ticks = 0;
  TUiHiTimer timer;
  timer.SetOnTimer([&](TObject*) {
    // Only the first tick queues more. This handler does not pump, so both wait until it has
    // returned and the total is 1 + 2 = 3.
    if (ticks++ == 0) {
      timers.Fire(timer.TimerId());
      timers.Fire(timer.TimerId());
    }
  });
  timer.SetEnabled(true);
  timers.Fire(timer.TimerId());
  platform::ProcessMessages();
  platform::ProcessMessages();
  EXPECT_EQ(ticks, 3);
}

TEST_F(HiTimerTest, NoSystemTimerLeavesItDisabled) {
  // Makes the fake refuse to start a timer, so SetEnabled throws and has to leave the timer
  // switched off with no id.
  timers.refuse = true;
  TUiHiTimer timer;
  timer.SetOnTimer([](TObject*) {});
  try {
    timer.SetEnabled(true);
    FAIL();
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Nicht genügend Timer verfügbar");
  }
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.TimerId(), 0u);
}

// On the real clock the timer ticks on its owner's thread, never faster than its
// interval; a busy machine may only make the ticks come later.
TEST(HiTimerRealTime, TicksOnItsOwnersThreadNoFasterThanItsInterval) {
  platform::DiscardMessages();
  int ticks = 0;
  const auto owner = std::this_thread::get_id();
  bool sameThread = true;
  constexpr int Ticks = 10;
  std::chrono::steady_clock::duration took{};
  {
    // The timer lives in its own block, so it is destroyed before the final pump, when messages
    // may still be queued.
    TUiHiTimer timer;
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) {
      ++ticks;
      sameThread = sameThread && std::this_thread::get_id() == owner;
    });
    const auto start = std::chrono::steady_clock::now();
    timer.SetEnabled(true);
    // Bounds the loop, so a timer that never ticks ends in a failed assertion and not in a hang.
    const auto deadline = start + Scaled(std::chrono::seconds(10));
    while (ticks < Ticks && std::chrono::steady_clock::now() < deadline) {
      platform::WaitMessage(5);
      platform::ProcessMessages();
    }
    took = std::chrono::steady_clock::now() - start;
  }
  platform::ProcessMessages();
  ASSERT_GE(ticks, Ticks);
  // The clock counts whole milliseconds: each interval may end up to one early.
  EXPECT_GE(took, std::chrono::milliseconds(ticks * 19));
  EXPECT_TRUE(sameThread);
}
