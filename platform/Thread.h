#pragma once
// Thread services the game's worker threads use: events a thread can wait on,
// and a synchronous call that runs a function on the main thread (through its
// message queue) while the worker waits.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Messages.h"

namespace platform {

inline constexpr uint32_t INFINITE = 0xFFFFFFFF;

enum class TWaitResult { Signaled, Timeout, Closed };

// An event: auto-reset (one waiter passes per Set) or manual-reset. Close wakes
// every waiter with Closed; waits after it return Closed at once. Shared by
// pointer, so a waiter never holds freed memory.
class TEvent {
 public:
  explicit TEvent(bool manualReset = false, bool initialState = false)
      : manual_(manualReset), signaled_(initialState) {}
  void Set();
  void Reset();
  void Close();
  TWaitResult Wait(uint32_t timeoutMs = INFINITE);

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool manual_;
  bool signaled_;
  bool closed_ = false;
};
using HEVENT = std::shared_ptr<TEvent>;
inline HEVENT CreateEvent(bool manualReset, bool initialState) {
  return std::make_shared<TEvent>(manualReset, initialState);
}

// A channel through which one worker thread runs functions on the main thread.
// Create and destroy it on the main thread, which must keep pumping messages.
class TSyncChannel {
 public:
  TSyncChannel();
  ~TSyncChannel();
  TSyncChannel(const TSyncChannel&) = delete;
  TSyncChannel& operator=(const TSyncChannel&) = delete;

  // Worker thread: runs fn on the main thread and returns once it has run (true)
  // or once the channel was cancelled first (false, fn does not run). An
  // exception thrown by fn is thrown again here.
  bool Call(const std::function<void()>& fn);
  // Any thread: the pending call and every later one return false. A call that
  // is already running on the main thread finishes there.
  void Cancel();

 private:
  struct TState;
  std::shared_ptr<TState> state_;
  MsgTarget target_ = 0;
};

}  // namespace platform
