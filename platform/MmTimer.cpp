/*
 * Runs each timer on its own thread, which shares a TEvent with the registry. timeSetEvent enters
 * the event and starts Run; timeKillEvent takes it out, raises its stop flag and waits for the
 * thread. While a backend is set, both calls go to it instead.
 */
#include "platform/MmTimer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct TEvent {
  std::mutex lock;
  std::condition_variable stopSignal;
  bool stop = false;
  std::thread thread;
};

struct TRegistry {
  std::mutex lock;
  std::map<uint32_t, std::shared_ptr<TEvent>> events;
  uint32_t nextId = 1;
  TTimerBackend* backend = nullptr;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

// Holds its own reference to the event, which keeps the lock and signal alive when the callback
// kills its own timer.
void Run(std::shared_ptr<TEvent> event, uint32_t id, uint32_t delay, TTimerCallback callback, bool periodic) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(delay);
  for (;;) {
    {
      std::unique_lock guard(event->lock);
      if (event->stopSignal.wait_until(guard, deadline, [&] { return event->stop; })) return;
    }
    // Called with no lock held, so the callback may itself set or kill timers.
    callback(id);
    if (!periodic) return;
    deadline += std::chrono::milliseconds(delay);
    // After a long stall, pick up from now instead of firing a burst to catch up.
    const auto now = Clock::now();
    // With a delay of 10 and the next deadline at 110, a callback ending at 115 leaves 110 and
    // fires at once; one ending at 125 moves the deadline to 135.
    if (deadline + std::chrono::milliseconds(delay) < now) deadline = now + std::chrono::milliseconds(delay);
  }
}

}  // namespace

uint32_t timeGetDevCaps(TTimeCaps& caps) {
  caps = TTimeCaps{};
  return TIMERR_NOERROR;
}

uint32_t timeBeginPeriod(uint32_t) { return TIMERR_NOERROR; }
uint32_t timeEndPeriod(uint32_t) { return TIMERR_NOERROR; }

uint32_t timeSetEvent(uint32_t delay, uint32_t, TTimerCallback callback, uint32_t flags) {
  auto& registry = Registry();
  if (delay == 0 || !callback) return 0;
  {
    std::lock_guard guard(registry.lock);
    // The backend runs under the registry lock, so it must not call back into these functions from
    // here.
    if (registry.backend != nullptr) return registry.backend->SetEvent(delay, std::move(callback), flags);
  }
  auto event = std::make_shared<TEvent>();
  uint32_t id = 0;
  {
    std::lock_guard guard(registry.lock);
    id = registry.nextId++;
    if (registry.nextId == 0) registry.nextId = 1;
    registry.events[id] = event;
  }
  try {
    event->thread = std::thread(Run, event, id, delay, std::move(callback), (flags & TIME_PERIODIC) != 0);
  } catch (...) {
    std::lock_guard guard(registry.lock);
    registry.events.erase(id);
    return 0;
  }
  return id;
}

uint32_t timeKillEvent(uint32_t timerId) {
  auto& registry = Registry();
  std::shared_ptr<TEvent> event;
  {
    std::lock_guard guard(registry.lock);
    if (registry.backend != nullptr) return registry.backend->KillEvent(timerId);
    const auto it = registry.events.find(timerId);
    if (it == registry.events.end()) return TIMERR_NOCANDO;
    event = it->second;
    registry.events.erase(it);
  }
  {
    std::lock_guard guard(event->lock);
    // Set under the event's lock, so the thread cannot miss it between testing the flag and going
    // to sleep.
    event->stop = true;
  }
  event->stopSignal.notify_all();
  if (event->thread.joinable()) {
    // A thread cannot join itself, so a kill from the callback detaches, and Run ends once the
    // callback returns.
    if (event->thread.get_id() == std::this_thread::get_id())
      event->thread.detach();
    else
      event->thread.join();
  }
  return TIMERR_NOERROR;
}

void SetTimerBackend(TTimerBackend* backend) {
  auto& registry = Registry();
  std::lock_guard guard(registry.lock);
  registry.backend = backend;
}

}  // namespace platform
