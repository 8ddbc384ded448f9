/*
 * Runs timer events on a simulated clock. FireNext and Pass pick the earliest event under the
 * lock, then Fire reschedules or removes it, moves the clock to its due time and calls back. The
 * lock is released before PassTime and before each callback, because it is not recursive and
 * callbacks may come back into this class.
 */
#include "platform/VirtualTimers.h"

#include <limits>

#include "platform/Clock.h"

namespace platform {

uint32_t TVirtualTimers::SetEvent(uint32_t delay, TTimerCallback callback, uint32_t flags) {
  std::lock_guard guard(lock_);
  // A periodic event with delay 0 would stay due at the same instant and keep Pass looping
  // forever.
  if (delay == 0 || !callback) return 0;
  if (++lastId_ == 0) lastId_ = 1;  // ids are never 0 and, in practice, never reused
  events_[lastId_] = TEvent{delay, (flags & TIME_PERIODIC) != 0, now_ + delay, std::move(callback)};
  return lastId_;
}

uint32_t TVirtualTimers::KillEvent(uint32_t timerId) {
  std::lock_guard guard(lock_);
  // A one-shot event that has fired is already gone, so killing it gives TIMERR_NOCANDO.
  return events_.erase(timerId) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

// The map runs through the ids in ascending order and only a strictly earlier time replaces the
// choice, so the lower id wins a tie.
uint32_t TVirtualTimers::EarliestUpTo(uint64_t limit) const {
  uint32_t best = 0;
  uint64_t due = std::numeric_limits<uint64_t>::max();
  for (const auto& [id, event] : events_)
    if (event.Due <= limit && event.Due < due) best = id, due = event.Due;
  return best;
}

void TVirtualTimers::MoveClockTo(uint64_t when) {
  uint64_t step = 0;
  {
    std::lock_guard guard(lock_);
    // The clock never runs backwards; an event already overdue fires without moving it.
    if (when <= now_) return;
    step = when - now_;
    now_ = when;
  }
  if (InstantWaits()) PassTime(uint32_t(step));  // never a real sleep
}

void TVirtualTimers::Fire(uint32_t id) {
  TTimerCallback callback;
  uint64_t due = 0;
  {
    std::lock_guard guard(lock_);
    auto it = events_.find(id);
    // The event may have been killed between being chosen and getting here.
    if (it == events_.end()) return;
    due = it->second.Due;
    // A copy, since the entry may be erased below or by the callback itself.
    callback = it->second.Callback;
    if (it->second.Periodic)
      it->second.Due += it->second.Period;
    else
      events_.erase(it);
  }
  MoveClockTo(due);
  // Outside the lock: a callback may set or kill events.
  callback(id);
}

bool TVirtualTimers::FireNext() {
  uint32_t id = 0;
  {
    std::lock_guard guard(lock_);
    id = EarliestUpTo(std::numeric_limits<uint64_t>::max());
  }
  if (id == 0) return false;
  Fire(id);
  return true;
}

void TVirtualTimers::Pass(uint32_t ms) {
  uint64_t end = 0;
  {
    std::lock_guard guard(lock_);
    // The end is fixed first. Pass(25) from 0 with a period of 10 fires at 10 and 20 and leaves
    // the clock at 25. Events set by a callback fire as well if they fall due by then.
    end = now_ + ms;
  }
  for (;;) {
    uint32_t id = 0;
    {
      std::lock_guard guard(lock_);
      id = EarliestUpTo(end);
    }
    if (id == 0) break;
    Fire(id);
  }
  MoveClockTo(end);
}

uint64_t TVirtualTimers::Now() const {
  std::lock_guard guard(lock_);
  return now_;
}

size_t TVirtualTimers::EventCount() const {
  std::lock_guard guard(lock_);
  return events_.size();
}

}  // namespace platform
