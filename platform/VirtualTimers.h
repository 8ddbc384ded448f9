#pragma once
// Multimedia timers on a clock that moves only when told. Every event keeps its id,
// period and next due time; FireNext moves the clock to the earliest due event and
// fires it, so several timers of different periods fire in the order the timer
// threads would, and a run repeats exactly however fast the machine is. With
// instant waits on (Clock.h), the time it lets pass passes for the platform's
// clock too.
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/MmTimer.h"

namespace platform {

class TVirtualTimers : public TTimerBackend {
 public:
  uint32_t SetEvent(uint32_t delay, TTimerCallback callback, uint32_t flags) override;
  uint32_t KillEvent(uint32_t timerId) override;

  // Moves the clock to the earliest due event (the older one first among equals)
  // and fires it; false when no event runs.
  bool FireNext();
  // Lets `ms` pass, firing every event that falls due meanwhile, in order.
  void Pass(uint32_t ms);
  // Milliseconds passed on this clock.
  uint64_t Now() const;
  size_t EventCount() const;

 private:
  struct TEvent {
    uint32_t Period = 0;
    bool Periodic = false;
    uint64_t Due = 0;
    TTimerCallback Callback;
  };
  // The event due first up to `limit`, or 0; the caller holds the lock.
  uint32_t EarliestUpTo(uint64_t limit) const;
  // Fires event `id` at its due time (the clock moves there first).
  void Fire(uint32_t id);
  void MoveClockTo(uint64_t when);

  mutable std::mutex lock_;
  std::map<uint32_t, TEvent> events_;
  uint64_t now_ = 0;
  uint32_t lastId_ = 0;
};

}  // namespace platform
