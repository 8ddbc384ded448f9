#pragma once
// A rate with a burst: what a member may send, or have passed on, over time.
// It fills at `perSecond` up to `burst` and each taking spends from it; a bound
// of 0 is no bound.
#include <algorithm>
#include <chrono>

namespace platform {
namespace dplay {

class TBudget {
 public:
  using TClock = std::chrono::steady_clock;
  // False when `amount` is more than is left now; nothing is spent then.
  bool Take(TClock::time_point now, double amount, double perSecond, double burst) {
    if (perSecond <= 0) return true;
    if (!started_) {
      left_ = burst;
      started_ = true;
    } else {
      left_ = std::min(burst, left_ + std::chrono::duration<double>(now - last_).count() * perSecond);
    }
    last_ = now;
    if (amount > left_) return false;
    left_ -= amount;
    return true;
  }

 private:
  double left_ = 0;
  TClock::time_point last_{};
  bool started_ = false;
};

}  // namespace dplay
}  // namespace platform
