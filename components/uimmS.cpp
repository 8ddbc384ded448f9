/*
 * Turns the ticks of a multimedia timer into OnTimer calls through a window of its own. The
 * event's callback posts WM_TIMER with the event id, and WndProc compares that id with timerId_
 * before calling Timer. The setters end in UpdateTimer, which kills the running event and starts
 * another only with a handler, a nonzero interval and enabled_ set.
 */
#include "components/uimmS.h"

#include "platform/MmTimer.h"

TUiHiTimer::TUiHiTimer(TComponent* owner) : TUiComponent(owner) {
  platform::TTimeCaps caps;
  platform::timeGetDevCaps(caps);
  periodMin_ = caps.wPeriodMin;
  periodMax_ = caps.wPeriodMax;
  platform::timeBeginPeriod(periodMin_);
  window_ = platform::AllocateHWnd([this](const platform::TMsg& msg) { return WndProc(msg); });
}

// Without a handler and enabled_, UpdateTimer cannot start a new event. The window goes last
// because the callback posts to it.
TUiHiTimer::~TUiHiTimer() {
  onTimer_ = nullptr;
  enabled_ = false;
  platform::timeEndPeriod(periodMin_);
  UpdateTimer();  // only kills the event; its thread has ended when this returns
  platform::DeallocateHWnd(window_);
}

void TUiHiTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TUiHiTimer::SetInterval(uint16_t value) {
  if (value == interval_) return;
  if (value != 0 && (value < periodMin_ || value > periodMax_))
    interval_ = 1000;
  else
    interval_ = value;
  UpdateTimer();
}

void TUiHiTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TUiHiTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

void TUiHiTimer::UpdateTimer() {
  if (timerId_ != 0) platform::timeKillEvent(timerId_);
  timerId_ = 0;
  if (interval_ == 0 || !enabled_ || !onTimer_) return;
  // Copied so that the timer thread reads no member of this object.
  const platform::MsgTarget window = window_;
  timerId_ = platform::timeSetEvent(
      interval_, interval_, [window](uint32_t id) { platform::PostMessage(window, platform::WM_TIMER, id, 0); },
      platform::TIME_PERIODIC);
  busy_ = false;
  if (timerId_ == 0) {
    // Not left claiming to run without a timer.
    enabled_ = false;
    throw EOutOfResources("Nicht genügend Timer verfügbar");
  }
}

platform::LRESULT TUiHiTimer::WndProc(const platform::TMsg& msg) {
  if (msg.message != platform::WM_TIMER || timerId_ == 0 || msg.wParam != timerId_) return platform::DefWindowProc(msg);
  if (!busy_) {
    busy_ = true;
    try {
      Timer();
    } catch (...) {
      // Left set, this would drop the ticks that follow.
      busy_ = false;
      throw;
    }
    busy_ = false;
  }
  return 0;
}
