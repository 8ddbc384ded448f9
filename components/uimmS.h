#pragma once
// A timer component whose OnTimer runs on the thread that owns it (the main
// thread, from its message pump) with the period of a multimedia timer.
//
// The timer thread only posts a message; the message names the timer event it
// came from, and only the current event's messages fire. So switching the timer
// off (or changing its interval) also drops ticks already queued.
// Ticks posted while OnTimer runs are queued and delivered afterwards, one by
// one; only a tick that arrives inside OnTimer itself (a handler that pumps
// messages) is dropped rather than nested.
#include <cstdint>

#include "components/uiclass.h"
#include "platform/Exceptions.h"  // EOutOfResources

class TUiHiTimer : public TUiComponent {
 public:
  explicit TUiHiTimer(TComponent* owner = nullptr);
  ~TUiHiTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint16_t Interval() const { return interval_; }
  // 0 stops the timer (Enabled is kept); a value outside the system's period
  // range becomes 1000.
  void SetInterval(uint16_t value);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Runs OnTimer with this component as sender.
  virtual void Timer();

  uint32_t TimerId() const { return timerId_; }
  bool Busy() const { return busy_; }
  platform::MsgTarget Window() const { return window_; }

 private:
  void UpdateTimer();
  platform::LRESULT WndProc(const platform::TMsg& msg);

  bool enabled_ = false;
  bool busy_ = false;
  uint16_t interval_ = 1000;
  uint32_t timerId_ = 0;
  uint32_t periodMin_ = 1;
  uint32_t periodMax_ = 1000000;
  TNotifyEvent onTimer_;
  platform::MsgTarget window_ = 0;
};
