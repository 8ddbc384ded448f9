/*
 * Checks the events and the channel through which a worker thread has code run on the main thread.
 * A channel call travels as a posted message, so the worker waits until the main thread processes
 * messages or cancels the channel. PumpUntil plays the main loop, and DiscardMessages first
 * removes what earlier tests left in the queue.
 */
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "fixtures/TestTime.h"

using namespace platform;

namespace {

// Returns false after five scaled seconds, so a call that never finishes does not pump for ever.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(5));
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    WaitMessage(10);
    ProcessMessages();
  }
  return true;
}

}  // namespace

TEST(EventTest, AnAutoResetEventLetsOneWaitPassPerSet) {
  TEvent event;
  EXPECT_EQ(event.Wait(0), TWaitResult::Timeout);
  event.Set();
  EXPECT_EQ(event.Wait(0), TWaitResult::Signaled);
  EXPECT_EQ(event.Wait(0), TWaitResult::Timeout);
  // Manual reset and set from the start: a wait leaves it set, so two in a row pass.
  TEvent manual(true, true);
  EXPECT_EQ(manual.Wait(0), TWaitResult::Signaled);
  EXPECT_EQ(manual.Wait(0), TWaitResult::Signaled);
}

TEST(EventTest, ClosingWakesAWaiter) {
  const HEVENT event = CreateEvent(false, false);
  std::atomic<int> result{-1};
  // The result must be Closed whether the thread reaches Wait before or after Close, so no timing
  // is needed.
  std::thread waiter([&] { result = static_cast<int>(event->Wait()); });
  event->Close();
  waiter.join();
  EXPECT_EQ(result, static_cast<int>(TWaitResult::Closed));
  EXPECT_EQ(event->Wait(0), TWaitResult::Closed);
}

TEST(SyncChannelTest, ACallRunsOnTheMainThreadAndBringsItsErrorBack) {
  DiscardMessages();
  TSyncChannel channel;
  const auto mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  std::atomic<int> stage{0};
  std::string error;
  std::thread worker([&] {
    channel.Call([&] { ranOn = std::this_thread::get_id(); });
    stage = 1;
    try {
      // Thrown on the main thread while it pumps, the error must come out of Call in the worker.
      channel.Call([] { throw std::runtime_error("im Handler"); });
    } catch (const std::exception& e) {
      error = e.what();
    }
    stage = 2;
  });
  EXPECT_TRUE(PumpUntil([&] { return stage == 2; }));
  worker.join();
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(error, "im Handler");
}

TEST(SyncChannelTest, ACancelledCallReturnsWithoutRunning) {
  DiscardMessages();
  TSyncChannel channel;
  std::atomic<bool> ran{false};
  std::atomic<int> result{-1};
  std::thread worker([&] { result = channel.Call([&] { ran = true; }) ? 1 : 0; });
  while (PendingMessageCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The call is queued by now, and the main thread has processed nothing, so it cannot have run
  // yet.
  channel.Cancel();
  worker.join();
  // Gives a message left in the queue its chance: even then the cancelled code must not run.
  ProcessMessages();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(channel.Call([&] { ran = true; }));
}
