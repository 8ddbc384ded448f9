/*
 * Turns SDL2 events into Windows-style messages for one window, shows 16-bit pictures through an
 * SDL renderer and keeps the pointer's shape and position. The constructor hands callbacks to the
 * message pump: PumpEvents drains SDL's queue into HandleEvent, whose messages run through the
 * hooks down to WndProc, and then presents a pending frame. WaitForEvent parks an event in held_
 * for the next pump; a post from another thread ends the wait with a wake event. Show and SetMode
 * share shownStale_, which decides whether an unchanged picture is drawn again.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/DisplayLoss.h"
#include "platform/Exceptions.h"
#include "platform/Keyboard.h"
#include "platform/PixelFormat.h"
#include "platform/Present.h"
#include "platform/RendererChoice.h"
#include "platform/Text1252.h"

namespace platform {

namespace {

Window*& TheWindow() {
  static Window* w = nullptr;
  return w;
}

// The pointer's last place in picture coordinates, written by mouse events and SetCursorPos;
// GetCursorPos and the wheel message read it instead of asking SDL.
POINT& LastMouse() {
  static POINT p;
  return p;
}

// The event a post from any thread pushes to end a wait on the window's events; one
// at most waits in SDL's queue.
uint32_t WakeEventType() {
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

std::atomic<bool>& WakePushed() {
  static std::atomic<bool> pushed{false};
  return pushed;
}

void PushWake() {
  // The exchange lets one caller through until the wake is taken; a flag already set means another
  // push would add nothing.
  if (WakeEventType() == uint32_t(-1) || WakePushed().exchange(true)) return;
  SDL_Event e{};
  e.type = WakeEventType();
  // A push that failed or was filtered clears the flag, or later posts would believe a wake was
  // queued.
  if (SDL_PushEvent(&e) != 1) WakePushed() = false;
}

// True for the wake event, which then lets the next post push another.
bool TakeWake(const SDL_Event& e) {
  if (e.type != WakeEventType()) return false;
  WakePushed() = false;
  return true;
}

}  // namespace

Window* Window::Main() { return TheWindow(); }

Window::Window(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw Exception(std::string("Die Bildausgabe kann nicht starten: ") + SDL_GetError());
  EndOnDisplayLoss();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  const TRendererChoice choice = ChooseRenderer();
  if (!choice.Why.empty()) std::fprintf(stderr, "Zavrana: %s\n", choice.Why.c_str());
  // Not above the user's own SDL_FRAMEBUFFER_ACCELERATION.
  if (choice.PlainSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (window_) renderer_ = SDL_CreateRenderer(window_, choice.Index, choice.Flags);
  if (!renderer_ && window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window_ || !renderer_) {
    // The error text is copied first because the cleanup calls may replace it. Cleanup is done by
    // hand since a constructor that throws gets no destructor call.
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw Exception("Das Fenster kann nicht geöffnet werden: " + why);
  }
  // The picture keeps its aspect: bars fill what the window has beyond it.
  SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  target_ = AllocateHWnd([this](const TMsg& msg) -> LRESULT {
    TMessage m{msg.message, msg.wParam, msg.lParam, 0};
    Dispatch(m);
    return m.Result;
  });
  TheWindow() = this;
  WakeEventType();  // registered on the main thread, before any post can wake
  // A wake lost with an earlier window's queue would leave the flag set, and PushWake would stay
  // silent.
  WakePushed() = false;
  // The callbacks look the window up on each call rather than capture this, and answer false when
  // there is none.
  SetEventSource(TEventSource{[] {
                                Window* w = Window::Main();
                                return w != nullptr && w->PumpEvents();
                              },
                              PushWake,
                              [](uint32_t timeoutMs) {
                                Window* w = Window::Main();
                                return w != nullptr && w->WaitForEvent(timeoutMs);
                              }});
  SetScreenOutput(this);
}

Window::~Window() {
  // Outside callers are cut off first, so that they do not reach a window half taken down. The
  // texture then goes before the renderer that owns it, and the renderer before its window.
  SetScreenOutput(nullptr);
  ClearEventSource();
  DeallocateHWnd(target_);
  if (TheWindow() == this) TheWindow() = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) { Perform(msg, wParam, lParam); }

void Window::Show() {
  if (visible_) return;
  SDL_ShowWindow(window_);
  visible_ = true;
  // This lives on the stack and Send is synchronous: a handler must copy what it wants to keep.
  WINDOWPOS pos{this, 0, 0, logicalWidth_, logicalHeight_, SWP_SHOWWINDOW};
  Send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
}

void Window::Minimize() { SDL_MinimizeWindow(window_); }

void Window::WarpMouse(int32_t x, int32_t y) {
  int wx = x, wy = y;
  // The picture may be scaled: with 800 x 600 shown in a 1600 x 1200 window, (100, 50) warps to
  // (200, 100).
  SDL_RenderLogicalToWindow(renderer_, float(x), float(y), &wx, &wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, FromCp1252(title).c_str()); }

void Window::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SYSCOMMAND:
      // The low four bits are masked off, so 0xF063 still counts as SC_CLOSE (0xF060). Closing
      // goes out as a fresh WM_CLOSE, which lets the hooks see it before OnClose.
      if ((m.WParam & 0xFFF0) == SC_MINIMIZE) Minimize();
      if ((m.WParam & 0xFFF0) == SC_CLOSE) Send(WM_CLOSE, 0, 0);
      break;
    case WM_CLOSE:
      if (OnClose) OnClose();
      break;
    case WM_QUERYNEWPALETTE:
      m.Result = 0;
      break;
    default:
      break;
  }
}

uintptr_t Window::MouseKeys() const {
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  const SDL_Keymod mod = SDL_GetModState();
  uintptr_t k = 0;
  if (buttons & SDL_BUTTON_LMASK) k |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) k |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) k |= MK_MBUTTON;
  if (mod & KMOD_SHIFT) k |= MK_SHIFT;
  if (mod & KMOD_CTRL) k |= MK_CONTROL;
  return k;
}

void Window::HandleEvent(const SDL_Event& e) {
  if (TakeWake(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      Send(WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Send(WM_CLOSE, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          active_ = true;
          Send(WM_ACTIVATE, WA_ACTIVE, 0);
          Send(WM_SETFOCUS, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          active_ = false;
          // Keys released while another window has the focus send no event here and would
          // otherwise stay down.
          ClearKeyStates();
          Send(WM_ACTIVATE, WA_INACTIVE, 0);
          Send(WM_KILLFOCUS, 0, 0);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Send(WM_SIZE, 1 /* SIZE_MINIMIZED */, 0);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window lost its picture: a program that shows only what changed
          // shows it again.
          shownStale_ = true;
          // The stale flag must be set before this, or Show would find the picture equal to shown_
          // and skip drawing it.
          RequestPresent();
          PresentPendingFrame();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int vk = VirtualKeyFromSdl(e.key.keysym.sym);
      if (vk == 0) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (down)
        KeyPressed(vk);
      else
        KeyReleased(vk);
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      const uint32_t msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      // Repeat count 1; bit 30 = was down before; bit 31 = being released.
      const intptr_t lp = 1 | (e.key.repeat ? (1 << 30) : 0) | (down ? 0 : intptr_t(3) << 30);
      // A first press carries 1, a repeated one 0x40000001 and a release 0xC0000001.
      Send(msg, uintptr_t(vk), lp);
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string text = ToCp1252(e.text.text);
      // One message per byte. The cast keeps a byte such as 0xE4 at 228; a signed char would widen
      // to a huge wParam.
      for (char c : text) Send(WM_CHAR, uint8_t(c), 1);
      break;
    }
    case SDL_MOUSEMOTION:
      LastMouse() = POINT{e.motion.x, e.motion.y};
      Send(WM_MOUSEMOVE, MouseKeys(), MakeLParam(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      LastMouse() = POINT{e.button.x, e.button.y};
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The double-click message replaces the second button-down. A third quick click has clicks
      // == 3 and is a plain press again.
      const bool twice = down && e.button.clicks == 2;
      uint32_t msg = 0;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          msg = down ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
          break;
        case SDL_BUTTON_RIGHT:
          msg = down ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
          break;
        case SDL_BUTTON_MIDDLE:
          msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
          break;
        default:
          break;
      }
      if (msg) Send(msg, MouseKeys(), MakeLParam(e.button.x, e.button.y));
      break;
    }
    case SDL_MOUSEWHEEL:
      // The wheel step sits above the key flags in the low word: wheel.y of -1 gives -120, stored
      // as 0xFF88 in bits 16 to 31. The uint16_t cast keeps the sign out of higher bits.
      Send(WM_MOUSEWHEEL, MouseKeys() | (uintptr_t(uint16_t(int16_t(e.wheel.y * 120))) << 16),
           MakeLParam(LastMouse().x, LastMouse().y));
      break;
    default:
      break;
  }
}

bool Window::PumpEvents() {
  bool any = false;
  if (held_) {
    const SDL_Event e = *held_;
    // The slot is emptied before delivery, since a handler that pumps again would otherwise
    // deliver the same event twice.
    held_.reset();
    HandleEvent(e);
    any = true;
  }
  // A poll of the display server is a system call even when nothing came, and the
  // map drawing pumps after every tile: the server is asked at most once every
  // EventPollIntervalMs, and a round in between takes what SDL already holds
  // (events pushed by the program itself and by other threads among them).
  const auto now = std::chrono::steady_clock::now();
  if (eventPolls_ == 0 || now - lastPoll_ >= std::chrono::milliseconds(EventPollIntervalMs)) {
    lastPoll_ = now;
    ++eventPolls_;
    SDL_PumpEvents();
  }
  SDL_Event e;
  // SDL_PeepEvents only takes from the queue; SDL_PollEvent would pump the server itself and
  // defeat the interval.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(e);
    any = true;
  }
  PresentPendingFrame();
  return any;
}

bool Window::WaitForEvent(uint32_t timeoutMs) {
  if (held_) return false;  // the last one waits for a pump round
  // SDL counts whole milliseconds and may end a wait up to one early: what is left
  // of the time is waited again, so that a wait with nothing coming lasts its time.
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  SDL_Event e;
  int got = 0;
  // Rounding up matters: 0.3 ms left becomes a wait of 1 ms, while rounding down would give 0 and
  // end the loop early. A timeout of 0 skips the loop.
  for (auto left = milliseconds(timeoutMs); !got && left > 0ms;
       left = ceil<milliseconds>(deadline - steady_clock::now()))
    got = SDL_WaitEventTimeout(&e, int(std::min<int64_t>(left.count(), INT_MAX)));
  // SDL's wait pumps the server itself, so it counts as a poll and a pump round soon after need
  // not ask again.
  lastPoll_ = steady_clock::now();
  ++eventPolls_;
  // A wake has done its work by ending the wait and is dropped. True is returned after a timeout
  // too.
  if (got && !TakeWake(e)) held_ = std::make_unique<SDL_Event>(e);
  return true;
}

void Window::Show(const uint16_t* pixels, int width, int height) {
  const uint32_t format = DisplayFormat() == kFormat555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  // A texture's size and format are fixed, so a change of either needs a new one. If creation
  // fails, the next call tries again because texture_ is null.
  if (!texture_ || width != textureWidth_ || height != textureHeight_ || format != textureFormat_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width, textureHeight_ = height, textureFormat_ = format;
    shownStale_ = true;
    if (!texture_) return;
  }
  // A picture the window shows already (a pause presents the same one every pass)
  // is not converted and sent to the display server again.
  const size_t count = size_t(width) * size_t(height);
  if (!shownStale_ && shown_.size() == count && std::memcmp(shown_.data(), pixels, count * 2) == 0) {
    ++presents_;
    return;
  }
  shown_.assign(pixels, pixels + count);
  shownStale_ = false;
  SDL_UpdateTexture(texture_, nullptr, pixels, width * 2);
  // Clearing paints the bars beside the picture black, the draw colour set in the constructor.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presents_;
}

void Window::SetMode(bool fullScreen, int width, int height) {
  fullScreen_ = fullScreen;
  logicalWidth_ = width;
  logicalHeight_ = height;
  // Full screen keeps the desktop's resolution and lets the logical size do the scaling. Nothing
  // is drawn here; the stale flag makes the next Show draw even an unchanged picture.
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_RenderSetLogicalSize(renderer_, width, height);
  shownStale_ = true;
}

std::vector<uint32_t> Window::ReadPresentedFrame(int* width, int* height) const {
  // Read through the renderer at the logical size, as the player sees the picture.
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  std::vector<uint32_t> out(std::size_t(std::max(view.w, 0)) * std::size_t(std::max(view.h, 0)));
  if (out.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), view.w * 4) != 0)
    out.clear();
  if (width) *width = out.empty() ? 0 : view.w;
  if (height) *height = out.empty() ? 0 : view.h;
  // The format leaves the top byte undefined, so it is cleared to give plain 0x00RRGGBB values.
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// ---- Cursors ------------------------------------------------------------------------

struct CursorHandle {
  SDL_Cursor* cursor = nullptr;
  // Marks entries of LoadCursor's static table, which DestroyCursor must refuse because they were
  // not made with new.
  bool system = false;
};

namespace {
HCURSOR& CurrentCursor() {
  static HCURSOR current = nullptr;
  return current;
}
}  // namespace

HCURSOR LoadCursor(int id) {
  SDL_SystemCursor which = SDL_SYSTEM_CURSOR_ARROW;
  switch (id) {
    case IDC_IBEAM:
      which = SDL_SYSTEM_CURSOR_IBEAM;
      break;
    case IDC_WAIT:
      which = SDL_SYSTEM_CURSOR_WAIT;
      break;
    case IDC_CROSS:
      which = SDL_SYSTEM_CURSOR_CROSSHAIR;
      break;
    case IDC_SIZEALL:
      which = SDL_SYSTEM_CURSOR_SIZEALL;
      break;
    case IDC_NO:
      which = SDL_SYSTEM_CURSOR_NO;
      break;
    case IDC_HAND:
      which = SDL_SYSTEM_CURSOR_HAND;
      break;
    default:
      break;
  }
  // One slot per SDL shape, filled on first use, so loading the same id again returns the same
  // handle. Ids without a case share the arrow.
  static CursorHandle cursors[SDL_NUM_SYSTEM_CURSORS];
  CursorHandle& c = cursors[which];
  c.system = true;
  if (!c.cursor) c.cursor = SDL_CreateSystemCursor(which);
  return &c;
}

HCURSOR CreateCursorFromPixels(const uint16_t* pixels, int width, int height, int hotX, int hotY, uint16_t key) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const PixelFormat& f = DisplayFormat();
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the surface's pitch in bytes, which may exceed width * 4; the source
    // rows are packed.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      const uint16_t v = pixels[y * width + x];
      const COLORREF c = f.Decode(v);
      // The key is compared with the raw 16-bit value, before decoding. Other pixels become
      // opaque: pure red, 0x000000FF as COLORREF, turns into 0xFFFF0000.
      row[x] = v == key ? 0 : 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(s, hotX, hotY);
  SDL_FreeSurface(s);
  if (!cursor) return nullptr;
  return new CursorHandle{cursor, false};
}

HCURSOR CreateCursorFromArgb(const uint32_t* pixels, int width, int height, int hotX, int hotY) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels + size_t(y) * size_t(width), size_t(width) * 4);
  // A video driver without pointer pictures (the headless one) still gets the
  // cursor: the program registers and selects it, the pointer just keeps its look.
  SDL_Cursor* cursor = SDL_CreateColorCursor(s, hotX, hotY);
  SDL_FreeSurface(s);
  return new CursorHandle{cursor, false};
}

bool DestroyCursor(HCURSOR cursor) {
  if (!cursor || cursor->system) return false;
  // Forgotten before the delete, or GetCursor and the next SetCursor would hand out a dangling
  // handle.
  if (CurrentCursor() == cursor) CurrentCursor() = nullptr;
  if (cursor->cursor && SDL_GetCursor() == cursor->cursor) SDL_SetCursor(SDL_GetDefaultCursor());
  if (cursor->cursor) SDL_FreeCursor(cursor->cursor);
  delete cursor;
  return true;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = CurrentCursor();
  CurrentCursor() = cursor;
  // A null cursor is recorded as current but leaves the pointer's look alone; hiding it is
  // ShowCursor's work.
  if (cursor && cursor->cursor) SDL_SetCursor(cursor->cursor);
  return old;
}

HCURSOR GetCursor() { return CurrentCursor(); }

int ShowCursor(bool show) {
  static int count = 0;
  // Calls nest: two hides bring the count to -2, and the pointer returns only after two shows
  // bring it back to 0.
  count += show ? 1 : -1;
  SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return count;
}

bool SetCursorPos(int x, int y) {
  // Recorded at once, so GetCursorPos answers with the new place before any motion event arrives,
  // even when there is no window and the call returns false.
  LastMouse() = POINT{x, y};
  Window* w = Window::Main();
  if (!w) return false;
  w->WarpMouse(x, y);
  return true;
}

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  *point = LastMouse();
  return true;
}

}  // namespace platform
