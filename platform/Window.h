#pragma once
// The program's one top-level window on SDL2: an 800 x 600 client area shown scaled
// to the window with its aspect kept (or full screen on the desktop), the screen's
// picture presented through a streaming texture, and its input turned into window
// messages that run through the window's hook chain. Headless with the dummy video
// driver, where a presented frame can still be read back.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/ScreenOutput.h"
#include "platform/WinTypes.h"
#include "platform/WndProc.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// What WM_WINDOWPOSCHANGED carries (its LParam points at one).
struct WINDOWPOS {
  HWND hwnd = nullptr;
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t flags = 0;
};

inline LPARAM MakeLParam(int32_t lo, int32_t hi) {
  return LPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}
inline int32_t LoWordSigned(LPARAM v) { return int16_t(uint16_t(v)); }
inline int32_t HiWordSigned(LPARAM v) { return int16_t(uint16_t(uint32_t(v) >> 16)); }

class Window : public WndProcHost, public ScreenOutput {
 public:
  // Makes the window (hidden until Show) and hooks it into the message pump.
  // Raises Exception when the video system cannot start.
  explicit Window(const std::string& title);
  ~Window() override;

  // The window while one exists.
  static Window* Main();

  // Posted messages to this target run through the hook chain like window events.
  MsgTarget Target() const { return target_; }
  void Show();  // sends WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW
  void Minimize();
  // Moves the pointer to a point of the picture (client coordinates).
  void WarpMouse(int32_t x, int32_t y);
  void SetTitle(const std::string& title);
  bool Visible() const { return visible_; }
  bool Active() const { return active_; }
  bool FullScreen() const { return fullScreen_; }
  // The client area is our screen: its origin is the screen's origin.
  POINT ClientToScreen(POINT p) const { return p; }
  int32_t ClientWidth() const { return logicalWidth_; }
  int32_t ClientHeight() const { return logicalHeight_; }

  // Delivers pending SDL events as messages and presents a written screen; the
  // message pump calls this once a round. The display server is polled at most
  // once every EventPollIntervalMs. True when an event was delivered.
  bool PumpEvents();
  static constexpr int EventPollIntervalMs = 4;
  // Polls of the display server so far (pump rounds that asked it, and waits).
  int64_t EventPolls() const { return eventPolls_; }
  // Sleeps until a window event comes, a post wakes it or timeoutMs has passed;
  // the event waits for the next pump round. False when it cannot wait (an event
  // taken by the last wait is still to be delivered).
  bool WaitForEvent(uint32_t timeoutMs);
  // One SDL event as the window's messages (tests feed their own events here).
  void HandleEvent(const SDL_Event& event);

  // The frame last presented, as 0x00RRGGBB pixels of the client area.
  std::vector<uint32_t> ReadPresentedFrame(int* width, int* height) const;
  int32_t PresentCount() const { return presents_; }

  // ScreenOutput
  void Show(const uint16_t* pixels, int width, int height) override;
  void SetMode(bool fullScreen, int width, int height) override;

  std::function<void()> OnClose;  // WM_CLOSE reached the window's own handling

 protected:
  void WndProc(TMessage& m) override;

 private:
  void Send(uint32_t msg, uintptr_t wParam, intptr_t lParam);
  uintptr_t MouseKeys() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  uint32_t textureFormat_ = 0;
  MsgTarget target_ = 0;
  bool visible_ = false, active_ = false, fullScreen_ = false;
  int32_t logicalWidth_ = 800, logicalHeight_ = 600;
  int32_t presents_ = 0;
  int64_t eventPolls_ = 0;
  std::chrono::steady_clock::time_point lastPoll_;
  std::unique_ptr<SDL_Event> held_;  // taken by a wait, delivered by the next pump
  std::vector<uint16_t> shown_;       // the picture the window shows
  bool shownStale_ = true;            // the window lost it (exposed, resized, new mode)
};

// ---- Cursors ------------------------------------------------------------------------
struct CursorHandle;
using HCURSOR = CursorHandle*;
inline constexpr int IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515, IDC_SIZEALL = 32646,
                     IDC_NO = 32648, IDC_HAND = 32649;
// A system cursor (kept for the program's life).
HCURSOR LoadCursor(int id);
// A cursor from 16-bit pixels of the display's format; pixels equal to `key` are
// transparent. Freed with DestroyCursor.
HCURSOR CreateCursorFromPixels(const uint16_t* pixels, int width, int height, int hotX, int hotY, uint16_t key);
// A cursor from 0xAARRGGBB pixels, rows from the top (alpha 0 is transparent).
// Freed with DestroyCursor. Under a video driver that shows no pointer pictures
// the cursor exists and can be set; the pointer keeps its look.
HCURSOR CreateCursorFromArgb(const uint32_t* pixels, int width, int height, int hotX, int hotY);
bool DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);
// The cursor last set.
HCURSOR GetCursor();
// Shows (true) or hides the pointer; returns the new display count as Windows does.
int ShowCursor(bool show);
// Positions in client (= screen) coordinates of the 800 x 600 picture.
bool SetCursorPos(int x, int y);
bool GetCursorPos(POINT* point);

}  // namespace platform
