#pragma once
// Multimedia timers: a periodic callback on a timer thread. Each running event
// has its own thread sleeping to absolute deadlines, so the period does not drift.
// Event ids are never reused, so an id from a killed event never matches a new one.
#include <cstdint>
#include <functional>

namespace platform {

struct TTimeCaps {
  uint32_t wPeriodMin = 1;
  uint32_t wPeriodMax = 1000000;
};
constexpr uint32_t TIMERR_NOERROR = 0;
constexpr uint32_t TIMERR_NOCANDO = 97;
constexpr uint32_t TIME_ONESHOT = 0;
constexpr uint32_t TIME_PERIODIC = 1;

using TTimerCallback = std::function<void(uint32_t timerId)>;

uint32_t timeGetDevCaps(TTimeCaps& caps);
uint32_t timeBeginPeriod(uint32_t period);
uint32_t timeEndPeriod(uint32_t period);
// Starts an event firing after `delay` ms (then every `delay` ms when periodic).
// Returns its id, 0 for a delay of 0 or when no thread can be started.
uint32_t timeSetEvent(uint32_t delay, uint32_t resolution, TTimerCallback callback, uint32_t flags);
// Stops the event; once it returns, the callback no longer runs (unless called
// from the callback itself, which then ends after it returns).
uint32_t timeKillEvent(uint32_t timerId);

// Tests replace the threads by a backend they drive by hand.
class TTimerBackend {
 public:
  virtual ~TTimerBackend() = default;
  virtual uint32_t SetEvent(uint32_t delay, TTimerCallback callback, uint32_t flags) = 0;
  virtual uint32_t KillEvent(uint32_t timerId) = 0;
};
// nullptr restores the threads. The backend must outlive its use.
void SetTimerBackend(TTimerBackend* backend);

}  // namespace platform
