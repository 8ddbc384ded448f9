/*
 * Checks the message queue: a target is a handler with a number, posts wait until a round of
 * ProcessMessages delivers them, and a sent message runs its handler directly. The tests record
 * calls and their order, also for removed targets, for posts made inside a handler and for
 * handlers that throw. Queue and event source are shared by the whole process, so the fixture
 * clears them between tests. Handlers refer to locals of their test, which therefore deallocates
 * its targets at the end.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace platform;

namespace {

struct MessagesTest : ::testing::Test {
  void SetUp() override { DiscardMessages(); }
  void TearDown() override {
    // The source's functions may refer to locals of the finished test, so it must be gone before
    // anything polls it again.
    ClearEventSource();
    DiscardMessages();
  }
};

}  // namespace

TEST_F(MessagesTest, PostedMessagesReachTheirTargetInOrder) {
  std::vector<TMsg> seen;
  const MsgTarget a = AllocateHWnd([&](const TMsg& m) {
    seen.push_back(m);
    return LRESULT(0);
  });
  const MsgTarget b = AllocateHWnd([&](const TMsg& m) {
    seen.push_back(m);
    return LRESULT(0);
  });
  ASSERT_NE(a, 0u);
  ASSERT_NE(a, b);
  EXPECT_TRUE(PostMessage(a, WM_USER, 1, 10));
  EXPECT_TRUE(PostMessage(b, WM_USER + 1, 2, 20));
  EXPECT_TRUE(PostMessage(a, WM_TIMER, 3, 30));
  // Target 0 is nobody: the post is refused and does not count among the three pending ones.
  EXPECT_FALSE(PostMessage(0, WM_USER, 0, 0));
  EXPECT_EQ(PendingMessageCount(), 3u);
  EXPECT_TRUE(ProcessMessages());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].hwnd, a);
  EXPECT_EQ(seen[1].message, WM_USER + 1);
  EXPECT_EQ(seen[2].wParam, 3u);
  EXPECT_EQ(seen[2].lParam, 30);
  // False means that the round found nothing to deliver.
  EXPECT_FALSE(ProcessMessages());
  DeallocateHWnd(a);
  DeallocateHWnd(b);
}

TEST_F(MessagesTest, MessagesForARemovedTargetAreDropped) {
  int calls = 0;
  const MsgTarget a = AllocateHWnd([&](const TMsg&) {
    ++calls;
    return LRESULT(0);
  });
  PostMessage(a, WM_USER, 0, 0);
  DeallocateHWnd(a);
  EXPECT_FALSE(IsWindowTarget(a));
  PostMessage(a, WM_USER, 0, 0);  // arrives after the receiver is gone
  ProcessMessages();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
}

TEST_F(MessagesTest, PostsMadeDuringARoundWaitForTheNext) {
  int calls = 0;
  // Declared ahead of the call because the handler captures it by reference and reads it only once
  // a message arrives, when it has its value.
  MsgTarget self = 0;
  self = AllocateHWnd([&](const TMsg&) {
    ++calls;
    PostMessage(self, WM_USER, 0, 0);
    return LRESULT(0);
  });
  PostMessage(self, WM_USER, 0, 0);
  ProcessMessages();
  // The handler posts on every call, so a round that also took new posts would never end.
  EXPECT_EQ(calls, 1);
  ProcessMessages();
  EXPECT_EQ(calls, 2);
  DeallocateHWnd(self);
  ProcessMessages();
  EXPECT_EQ(calls, 2);
}

TEST_F(MessagesTest, PostsFromOtherThreadsAllArriveAndWakeTheWaiter) {
  int calls = 0;
  int wakes = 0;
  // Atomic because the posting threads call the wake function; the other two counters change on
  // this thread only.
  std::atomic<int> wakeCalls{0};
  const MsgTarget a = AllocateHWnd([&](const TMsg&) {
    ++calls;
    return LRESULT(0);
  });
  SetEventSource({[&] {
                    ++wakes;
                    return false;
                  },
                  [&] { ++wakeCalls; }, {}});
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([a] {
      for (int i = 0; i < 250; ++i) PostMessage(a, WM_USER, i, 0);
    });
  EXPECT_TRUE(WaitMessage(2000));
  // The wait may end at the very first post. Only after the join are all 4 * 250 messages queued
  // for the single round below.
  for (auto& t : threads) t.join();
  ProcessMessages();
  EXPECT_EQ(calls, 1000);
  EXPECT_EQ(wakeCalls.load(), 1000);
  EXPECT_EQ(wakes, 1);  // the event source was polled by the round
  DeallocateHWnd(a);
}

TEST_F(MessagesTest, WaitTimesOutWithoutPosts) { EXPECT_FALSE(WaitMessage(5)); }

TEST_F(MessagesTest, AWaitForPostsLeavesTheWindowAloneAndEndsAtAPost) {
  // The game's own wait: its timer's posts end it without the display server.
  int windowWaits = 0;
  SetEventSource({[] { return false; }, [] {}, [&](uint32_t) {
                    ++windowWaits;
                    return true;
                  }});
  EXPECT_FALSE(WaitPostedMessage(5));
  const MsgTarget a = AllocateHWnd([](const TMsg&) { return LRESULT(0); });
  std::thread poster([a] { PostMessage(a, WM_USER, 0, 0); });
  // The post may come before the wait starts or during it; both must end it, and the limit is only
  // an upper bound.
  EXPECT_TRUE(WaitPostedMessage(60'000));
  poster.join();
  EXPECT_EQ(windowWaits, 0);
  DeallocateHWnd(a);
}

TEST_F(MessagesTest, SendMessageRunsTheProcedureAtOnce) {
  const MsgTarget a = AllocateHWnd([](const TMsg& m) { return LRESULT(m.wParam * 2); });
  EXPECT_EQ(SendMessage(a, WM_USER, 21, 0), 42);
  EXPECT_EQ(PendingMessageCount(), 0u);
  DeallocateHWnd(a);
}

TEST_F(MessagesTest, AHandlerThatPumpsTakesTheQueuedMessagesInTheirOrder) {
  // A handler that pumps (the game pumps inside its frame) must not let later
  // posts overtake the ones queued before them: network messages apply in order.
  std::vector<WPARAM> seen;
  MsgTarget self = 0;
  self = AllocateHWnd([&](const TMsg& m) {
    seen.push_back(m.wParam);
    if (m.wParam == 1) {
      // Here 2 is still queued from the outer round and 3 goes behind it, so the inner round must
      // deliver 2 before 3. Handing out new posts first would give 1, 3, 2.
      PostMessage(self, WM_USER, 3, 0);
      ProcessMessages();
    }
    return LRESULT(0);
  });
  PostMessage(self, WM_USER, 1, 0);
  PostMessage(self, WM_USER, 2, 0);
  ProcessMessages();
  EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(PendingMessageCount(), 0u);

  // A handler that throws leaves the messages behind it queued, in order.
  seen.clear();
  const MsgTarget thrower = AllocateHWnd([&](const TMsg& m) -> LRESULT {
    seen.push_back(m.wParam);
    if (m.wParam == 4) throw std::runtime_error("handler failed");
    return 0;
  });
  PostMessage(thrower, WM_USER, 4, 0);
  PostMessage(thrower, WM_USER, 5, 0);
  PostMessage(thrower, WM_USER, 6, 0);
  EXPECT_THROW(ProcessMessages(), std::runtime_error);
  // The message whose handler threw is used up; 5 and 6 remain.
  EXPECT_EQ(PendingMessageCount(), 2u);
  ProcessMessages();
  EXPECT_EQ(seen, (std::vector<WPARAM>{4, 5, 6}));
  DeallocateHWnd(self);
  DeallocateHWnd(thrower);
}
