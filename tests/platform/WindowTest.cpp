/*
 * Drives a Window through SDL, by default on the dummy video driver, and looks at what comes out:
 * messages, presented frames, key states and the pointer. The fixture puts its own window
 * procedure in front of the window's, records the messages and passes them on. SDL events and
 * posted messages arrive through ProcessMessages, which also presents the primary surface once it
 * has been written to. Some tests skip the queue and hand an event straight to HandleEvent.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/DDraw.h"
#include "platform/Keyboard.h"
#include "platform/Messages.h"
#include "platform/Present.h"
#include "fixtures/TestTime.h"

using namespace platform;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 0 keeps a driver already set in the environment. SDL reads the variable when its video
    // starts, so this comes before the window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window_ = std::make_unique<Window>("Zavrana");
    hook_ = window_->GetWindowProc();
    window_->SetWindowProc([this](TMessage& m) {
      seen_.push_back(m);
      // LParam points at the sender's structure, which may be gone once the message is handled.
      // The flags are therefore copied now and not read later from seen_.
      if (m.Msg == WM_WINDOWPOSCHANGED) posFlags_ = reinterpret_cast<const WINDOWPOS*>(m.LParam)->flags;
      hook_(m);
    });
  }
  void TearDown() override {
    // The window's own procedure goes back first, so messages sent during destruction no longer
    // reach the recorder.
    window_->SetWindowProc(hook_);
    window_.reset();
  }
  bool Saw(uint32_t msg) const {
    for (const auto& m : seen_)
      if (m.Msg == msg) return true;
    return false;
  }

  std::unique_ptr<Window> window_;
  TWndMethod hook_;
  std::vector<TMessage> seen_;
  uint32_t posFlags_ = 0;
};

TEST_F(WindowTest, PresentsThePrimarySurfaceOncePerRound) {
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  ASSERT_EQ(dd->SetCooperativeLevel(window_.get(), DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC d;
  // Only the caps are marked as filled in: a primary surface takes its size from the display, 800
  // by 600 here.
  d.dwFlags = DDSD_CAPS;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);
  EXPECT_EQ(primary->Width(), 800u);
  EXPECT_EQ(primary->Height(), 600u);
  window_->Show();

  DDBLTFX fx;
  // The fill value is a raw pixel, so the colour has to be encoded in the display's format first.
  fx.dwFillColor = DisplayFormat().Encode(RGB(255, 0, 0));
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  // The right and bottom edges lie outside the box: it covers x 100 to 109 and y 200 to 204. So
  // (109, 204) is read back green below and (110, 205) red.
  RECT box{100, 200, 110, 205};
  fx.dwFillColor = DisplayFormat().Encode(RGB(0, 255, 0));
  ASSERT_EQ(primary->Blt(&box, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  const int32_t before = window_->PresentCount();
  ProcessMessages();
  // Two blits but one present, as the writes of a round are shown together.
  EXPECT_EQ(window_->PresentCount(), before + 1);
  ProcessMessages();  // nothing written since: nothing presented
  EXPECT_EQ(window_->PresentCount(), before + 1);

  int w = 0, h = 0;
  const std::vector<uint32_t> frame = window_->ReadPresentedFrame(&w, &h);
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  // The shown colours, taken back into 16 bits, are the ones written.
  auto back = [&](int x, int y) {
    const uint32_t p = frame[std::size_t(y) * 800 + std::size_t(x)];
    // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut off what is
    // above. Encoding again makes the comparison blind to low bits that 16 bits cannot hold.
    return DisplayFormat().Encode(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
  };
  const uint32_t red = DisplayFormat().Encode(RGB(255, 0, 0)), green = DisplayFormat().Encode(RGB(0, 255, 0));
  EXPECT_EQ(back(0, 0), red);
  EXPECT_EQ(back(100, 200), green);
  EXPECT_EQ(back(109, 204), green);
  EXPECT_EQ(back(110, 205), red);
  EXPECT_EQ(back(799, 599), red);
  // The same picture can be read without any window.
  int sw = 0;
  // Rows follow one another, 800 pixels each: 200 * 800 + 100 = 160100 is the green box's first
  // pixel.
  EXPECT_EQ(ReadScreen(&sw)[200 * 800 + 100], DisplayFormat().Encode(RGB(0, 255, 0)));
  primary->Release();
  dd->Release();
}

TEST_F(WindowTest, ShowingTellsTheHooks) {
  window_->Show();
  ASSERT_TRUE(Saw(WM_WINDOWPOSCHANGED));
  EXPECT_TRUE(posFlags_ & SWP_SHOWWINDOW);
}

TEST_F(WindowTest, InputBecomesMessages) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = 321;
  e.button.y = 123;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ProcessMessages();
  ASSERT_TRUE(Saw(WM_LBUTTONDOWN));
  for (const auto& m : seen_)
    if (m.Msg == WM_LBUTTONDOWN) {
      EXPECT_EQ(LoWordSigned(m.LParam), 321);
      EXPECT_EQ(HiWordSigned(m.LParam), 123);
    }
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  // One event has two effects: the hooks see WM_KEYDOWN, and the key table that GetAsyncKeyState
  // reads is marked as down.
  window_->HandleEvent(k);
  EXPECT_TRUE(Saw(WM_KEYDOWN));
  EXPECT_TRUE(GetAsyncKeyState(VK_ESCAPE) & 0x8000);
  k.type = SDL_KEYUP;
  window_->HandleEvent(k);
  EXPECT_FALSE(GetAsyncKeyState(VK_ESCAPE) & 0x8000);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "\xC3\xBC");  // ü
  // Emptied so that the count below proves the two UTF-8 bytes make a single WM_CHAR, carrying the
  // Windows-1252 code 0xFC.
  seen_.clear();
  window_->HandleEvent(t);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].Msg, WM_CHAR);
  EXPECT_EQ(seen_[0].WParam, 0xFCu);
  SDL_Event q{};
  q.type = SDL_QUIT;
  int closes = 0;
  window_->OnClose = [&] { ++closes; };
  window_->HandleEvent(q);
  EXPECT_EQ(closes, 1);
}

TEST_F(WindowTest, PostedMessagesRunThroughTheHooks) {
  PostMessage(window_->Target(), WM_USER + 7, 1, 2);
  ProcessMessages();
  EXPECT_TRUE(Saw(WM_USER + 7));
}

TEST_F(WindowTest, ExclusiveModeGoesFullScreenAndReleaseComesBack) {
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  ASSERT_EQ(dd->SetCooperativeLevel(window_.get(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(800, 600, 16), DD_OK);
  EXPECT_TRUE(window_->FullScreen());
  // Nothing sets the cooperative level or the mode back, so the release alone has to end full
  // screen.
  dd->Release();
  EXPECT_FALSE(window_->FullScreen());
}

TEST_F(WindowTest, CursorsAndPointerPosition) {
  EXPECT_NE(LoadCursor(IDC_ARROW), nullptr);
  const uint16_t pixels[4] = {0, 0xFFFF, 0xFFFF, 0};
  HCURSOR c = CreateCursorFromPixels(pixels, 2, 2, 0, 0, 0);
  if (c) {  // the dummy driver may have no cursor support
    SetCursor(c);
    // The arrow is set first so that the cursor being destroyed is no longer the one in use.
    SetCursor(LoadCursor(IDC_ARROW));
    EXPECT_TRUE(DestroyCursor(c));
  }
  EXPECT_TRUE(SetCursorPos(400, 300));
  POINT p;
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 300);
}

// A wait for messages sleeps on the window's events too: an event, or a post from
// another thread, ends it long before its time, and the event taken by the wait
// comes in the next round before the ones behind it.
TEST_F(WindowTest, AWaitEndsAtAWindowEventOrAPostAndTheEventsKeepTheirOrder) {
  using namespace std::chrono;
  // Events left over from making the window would end the wait below at once.
  ProcessMessages();
  seen_.clear();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.clicks = 1;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  auto start = steady_clock::now();
  // True is for posted messages. An event gives false just as a timeout does, so only the elapsed
  // time tells the two apart.
  EXPECT_FALSE(WaitMessage(uint32_t(Scaled(20s).count())));  // an event, no posted message
  EXPECT_LT(steady_clock::now() - start, Scaled(10s));
  e.type = SDL_MOUSEBUTTONUP;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ProcessMessages();
  std::vector<uint32_t> order;
  for (const TMessage& m : seen_)
    if (m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONUP) order.push_back(m.Msg);
  EXPECT_EQ(order, (std::vector<uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONUP}));

  int calls = 0;
  const MsgTarget target = AllocateHWnd([&](const TMsg&) { return LRESULT(++calls); });
  std::thread poster([target] {
    // Gives the main thread time to be asleep in WaitMessage, so that the post has to wake it.
    std::this_thread::sleep_for(50ms);
    PostMessage(target, WM_USER, 0, 0);
  });
  start = steady_clock::now();
  EXPECT_TRUE(WaitMessage(uint32_t(Scaled(20s).count())));
  EXPECT_LT(steady_clock::now() - start, Scaled(10s));
  // The poster must be done before the target is deallocated, or it could post to one that is
  // gone.
  poster.join();
  ProcessMessages();
  EXPECT_EQ(calls, 1);
  DeallocateHWnd(target);

  start = steady_clock::now();  // nothing comes: the whole time
  EXPECT_FALSE(WaitMessage(30));
  EXPECT_GE(steady_clock::now() - start, 29ms);
}

}  // namespace
