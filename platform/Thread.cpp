/*
 * Provides waitable events and a way for a worker to run a function on the main thread.
 * TSyncChannel::Call stores the function under a number and posts that number to a message target;
 * the main thread's message pump leads to TState::Run, which runs the function and wakes the
 * worker. Lock and condition variable guard the state shared by both sides, and no lock is held
 * while the function runs.
 */
#include "platform/Thread.h"

#include <chrono>
#include <utility>

namespace platform {

// The flag changes under the lock, so a waiter cannot miss it between its test and falling asleep.
// With no waiter present the signal stays set for the next Wait.
void TEvent::Set() {
  {
    std::lock_guard guard(lock_);
    signaled_ = true;
  }
  if (manual_)
    changed_.notify_all();
  else
    changed_.notify_one();
}

void TEvent::Reset() {
  std::lock_guard guard(lock_);
  signaled_ = false;
}

void TEvent::Close() {
  {
    std::lock_guard guard(lock_);
    closed_ = true;
  }
  changed_.notify_all();
}

TWaitResult TEvent::Wait(uint32_t timeoutMs) {
  std::unique_lock guard(lock_);
  // Testing the flags again after each wake-up filters out spurious ones. With a timeout of 0 this
  // merely polls.
  auto ready = [this] { return signaled_ || closed_; };
  if (timeoutMs == INFINITE)
    changed_.wait(guard, ready);
  else if (!changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready))
    return TWaitResult::Timeout;
  // Closed wins over a signal that is still set.
  if (closed_) return TWaitResult::Closed;
  // Using up the signal under the lock is what lets just one waiter pass per Set.
  if (!manual_) signaled_ = false;
  return TWaitResult::Signaled;
}

namespace {
constexpr uint32_t WM_SYNCCALL = WM_USER + 0x7E01;
}

struct TSyncChannel::TState {
  std::mutex lock;
  std::condition_variable done;
  std::function<void()> pending;  // a copy: the main thread may run it after the worker left
  uint64_t posted = 0;            // number of the call posted last
  uint64_t finished = 0;
  std::exception_ptr error;
  bool cancelled = false;

  // Main thread, from the posted message.
  void Run(uint64_t number) {
    std::function<void()> fn;
    {
      std::lock_guard guard(lock);
      // The number weeds out a late message whose call has been given up or followed by a newer
      // one.
      if (cancelled || number != posted || !pending) return;
      fn = std::move(pending);
      pending = nullptr;
    }
    std::exception_ptr caught;
    try {
      // The function runs unlocked so that Cancel can get through meanwhile. Exceptions are caught
      // here because they belong to the worker, not to the message pump.
      fn();
    } catch (...) {
      caught = std::current_exception();
    }
    {
      std::lock_guard guard(lock);
      error = caught;
      finished = number;
    }
    done.notify_all();
  }
};

TSyncChannel::TSyncChannel() : state_(std::make_shared<TState>()) {
  // The handler holds only a weak pointer: it does not keep the state alive, and a message
  // arriving after the state is gone does nothing.
  std::weak_ptr<TState> weak = state_;
  target_ = AllocateHWnd([weak](const TMsg& msg) -> LRESULT {
    if (msg.message != WM_SYNCCALL) return DefWindowProc(msg);
    if (auto state = weak.lock()) state->Run(static_cast<uint64_t>(msg.wParam));
    return 0;
  });
}

TSyncChannel::~TSyncChannel() {
  // Wakes a waiting worker before the target that would have served it disappears.
  Cancel();
  DeallocateHWnd(target_);
}

bool TSyncChannel::Call(const std::function<void()>& fn) {
  std::unique_lock guard(state_->lock);
  if (state_->cancelled) return false;
  const uint64_t number = ++state_->posted;
  state_->pending = fn;
  state_->error = nullptr;
  // Posted with the lock held; Run cannot pick the function up until the wait below releases it.
  PostMessage(target_, WM_SYNCCALL, static_cast<WPARAM>(number), 0);
  state_->done.wait(guard, [&] { return state_->cancelled || state_->finished == number; });
  // Compares numbers rather than `cancelled`, so a call that finished just before a Cancel still
  // counts as done.
  if (state_->finished != number) {
    state_->pending = nullptr;
    return false;
  }
  // The exchange empties the slot, so the channel does not hold on to the exception.
  if (state_->error) std::rethrow_exception(std::exchange(state_->error, nullptr));
  return true;
}

void TSyncChannel::Cancel() {
  {
    std::lock_guard guard(state_->lock);
    state_->cancelled = true;
    state_->pending = nullptr;
  }
  state_->done.notify_all();
}

}  // namespace platform
