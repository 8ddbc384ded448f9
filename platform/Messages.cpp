#include "platform/Messages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform {
namespace {

struct TQueued {
  TMsg msg;
  uint64_t number;  // in the order of posting
};

struct TQueue {
  std::mutex lock;
  std::condition_variable posted;
  std::deque<TQueued> messages;
  uint64_t nextNumber = 0;
  // The event source's hooks that a waiter reads: copied under the lock, called
  // outside it.
  std::function<void()> wake;
  std::function<bool(uint32_t)> wait;
  std::thread::id waiter;  // the thread that may sleep on the window's events
};

TQueue& Queue() {
  static TQueue queue;
  return queue;
}

// Targets and the event source's poll are touched by the main thread only.
struct TTargets {
  std::unordered_map<MsgTarget, std::shared_ptr<WindowProc>> procs;
  MsgTarget next = 1;
};

TTargets& Targets() {
  static TTargets targets;
  return targets;
}

std::function<bool()>& EventPoll() {
  static std::function<bool()> poll;
  return poll;
}

std::function<void()>& PumpClock() {
  static std::function<void()> clock;
  return clock;
}

// A copy keeps the procedure alive while it runs, even when it deallocates itself.
std::shared_ptr<WindowProc> FindProc(MsgTarget hwnd) {
  auto& procs = Targets().procs;
  const auto it = procs.find(hwnd);
  return it == procs.end() ? nullptr : it->second;
}

}  // namespace

MsgTarget AllocateHWnd(WindowProc proc) {
  auto& targets = Targets();
  MsgTarget hwnd = targets.next++;
  if (hwnd == 0) hwnd = targets.next++;
  targets.procs[hwnd] = std::make_shared<WindowProc>(std::move(proc));
  return hwnd;
}

void DeallocateHWnd(MsgTarget hwnd) {
  if (hwnd == 0) return;
  Targets().procs.erase(hwnd);
  DiscardMessages(hwnd);
}

bool IsWindowTarget(MsgTarget hwnd) { return Targets().procs.count(hwnd) != 0; }

bool PostMessage(MsgTarget hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0) return false;
  auto& queue = Queue();
  std::function<void()> wake;
  {
    std::lock_guard guard(queue.lock);
    queue.messages.push_back(TQueued{TMsg{hwnd, message, wParam, lParam}, queue.nextNumber++});
    wake = queue.wake;
  }
  queue.posted.notify_all();
  if (wake) wake();
  return true;
}

LRESULT SendMessage(MsgTarget hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
  const auto proc = FindProc(hwnd);
  if (!proc || !*proc) return 0;
  return (*proc)(TMsg{hwnd, message, wParam, lParam});
}

LRESULT DefWindowProc(const TMsg&) { return 0; }

bool ProcessMessages() {
  bool ran = false;
  // Copied, so that a clock that takes itself away runs to its end.
  if (auto clock = PumpClock()) {
    clock();
    ran = true;
  }
  // Copied so that a source that unregisters itself keeps running to its end.
  if (auto poll = EventPoll()) ran = poll() || ran;
  // Messages are taken one at a time from the front of the queue, so that a
  // handler that pumps takes the messages queued behind its own first and in their
  // order, and a handler that throws leaves the rest queued.
  auto& queue = Queue();
  uint64_t end = 0;
  {
    std::lock_guard guard(queue.lock);
    end = queue.nextNumber;
  }
  for (;;) {
    TMsg msg;
    {
      std::lock_guard guard(queue.lock);
      if (queue.messages.empty() || queue.messages.front().number >= end) break;
      msg = queue.messages.front().msg;
      queue.messages.pop_front();
    }
    const auto proc = FindProc(msg.hwnd);
    if (!proc || !*proc) continue;  // its receiver is gone
    (*proc)(msg);
    ran = true;
  }
  return ran;
}

bool WaitMessage(uint32_t timeoutMs) {
  auto& queue = Queue();
  std::unique_lock guard(queue.lock);
  if (!queue.messages.empty()) return true;
  // A post after this look wakes the source's wait through `wake`.
  if (queue.wait && queue.waiter == std::this_thread::get_id()) {
    const auto wait = queue.wait;  // a copy: the wait may end the source
    guard.unlock();
    const bool waited = wait(timeoutMs);
    guard.lock();
    if (waited) return !queue.messages.empty();
  }
  return queue.posted.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return !queue.messages.empty(); });
}

bool WaitPostedMessage(uint32_t timeoutMs) {
  auto& queue = Queue();
  std::unique_lock guard(queue.lock);
  return queue.posted.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return !queue.messages.empty(); });
}

size_t PendingMessageCount() {
  auto& queue = Queue();
  std::lock_guard guard(queue.lock);
  return queue.messages.size();
}

void DiscardMessages(MsgTarget hwnd) {
  auto& queue = Queue();
  std::lock_guard guard(queue.lock);
  if (hwnd == 0) {
    queue.messages.clear();
    return;
  }
  std::erase_if(queue.messages, [hwnd](const TQueued& m) { return m.msg.hwnd == hwnd; });
}

void SetEventSource(TEventSource source) {
  EventPoll() = std::move(source.poll);
  auto& queue = Queue();
  std::lock_guard guard(queue.lock);
  queue.wake = std::move(source.wake);
  queue.wait = std::move(source.wait);
  queue.waiter = std::this_thread::get_id();
}

void ClearEventSource() { SetEventSource({}); }

void SetPumpClock(std::function<void()> clock) { PumpClock() = std::move(clock); }

}  // namespace platform
