#pragma once
// A picture of the display's format to compose the shown forms over, read back
// pixel by pixel; and window input fed as SDL events through the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/Forms.h"
#include "platform/Keyboard.h"
#include "platform/PixelFormat.h"
#include "platform/Window.h"

// A colour as the display's format holds it.
inline uint32_t Px(platform::COLORREF c) { return platform::DisplayFormat().Encode(c); }

struct TComposed {
  std::vector<uint16_t> pixels;
  int32_t width = 0, height = 0;

  TComposed(int32_t w, int32_t h, platform::COLORREF background) : pixels(size_t(w) * size_t(h)), width(w), height(h) {
    const auto v = uint16_t(platform::DisplayFormat().Encode(background));
    std::fill(pixels.begin(), pixels.end(), v);
    Screen().Compose(pixels.data(), w, h, w);
  }
  // The pixel as the display holds it; compare with Px.
  uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Input through the platform's window: the screen hooks its messages. The keys it
// pressed go up with it (the key state is the process's), as when a window loses
// the focus, so that a later test does not find Enter still down.
class TWindowInput {
 public:
  TWindowInput() : window_(std::make_unique<platform::Window>("Test")) { Screen().Attach(*window_); }
  ~TWindowInput() {
    Screen().Detach();
    platform::ClearKeyStates();
  }

  void Move(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    window_->HandleEvent(e);
  }
  void Button(int32_t x, int32_t y, bool down, uint8_t clicks = 1, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    window_->HandleEvent(e);
  }
  void Click(int32_t x, int32_t y) {
    Move(x, y);
    Button(x, y, true);
    Button(x, y, false);
  }
  void Key(SDL_Keycode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    window_->HandleEvent(e);
  }
  void Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    window_->HandleEvent(e);
  }
  platform::Window& Window() { return *window_; }

 private:
  std::unique_ptr<platform::Window> window_;
};
