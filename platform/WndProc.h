#pragma once
// A window's replaceable message procedure. Hooks save the current procedure, put
// their own in its place and call the saved one when they choose, so they stack;
// taking them off in reverse order restores the original.
#include <cstdint>
#include <functional>

namespace platform {

struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};
using TWndMethod = std::function<void(TMessage&)>;

class WndProcHost {
 public:
  WndProcHost() : proc_([this](TMessage& m) { WndProc(m); }) {}
  virtual ~WndProcHost() = default;
  WndProcHost(const WndProcHost&) = delete;
  WndProcHost& operator=(const WndProcHost&) = delete;

  const TWndMethod& GetWindowProc() const { return proc_; }
  void SetWindowProc(TWndMethod proc) { proc_ = std::move(proc); }
  // Runs a message through the current procedure (the newest hook first).
  intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    TMessage m{msg, wParam, lParam, 0};
    Dispatch(m);
    return m.Result;
  }
  void Dispatch(TMessage& m) {
    TWndMethod proc = proc_;  // a hook may replace the procedure while it runs
    proc(m);
  }

 protected:
  // The window's own handling, under every hook.
  virtual void WndProc(TMessage& m) { m.Result = 0; }

 private:
  TWndMethod proc_;
};

// Messages of the window layer beyond the queue's own set.
inline constexpr uint32_t WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006,
                          WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_PAINT = 0x000F, WM_ACTIVATEAPP = 0x001C,
                          WM_WINDOWPOSCHANGED = 0x0047, WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105,
                          WM_SYSCOMMAND = 0x0112, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDBLCLK = 0x0206,
                          WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MOUSEWHEEL = 0x020A,
                          WM_QUERYNEWPALETTE = 0x030F, WM_PALETTECHANGED = 0x0311;
inline constexpr uint32_t SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_CLOSE = 0xF060, SC_RESTORE = 0xF120;
inline constexpr uint32_t SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080;
inline constexpr uint32_t WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
inline constexpr uint32_t MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10;

}  // namespace platform
