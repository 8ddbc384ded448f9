#pragma once
// The small plain types shared by the window, drawing and DirectDraw layers:
// rectangles with exclusive right/bottom edges, points, colours as 0x00BBGGRR.
#include <cstdint>

namespace platform {

using HRESULT = int32_t;
using COLORREF = uint32_t;

class Window;
// A window handle is the window object itself (one top-level window per program).
using HWND = Window*;

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

inline RECT MakeRect(int32_t l, int32_t t, int32_t r, int32_t b) { return RECT{l, t, r, b}; }
inline RECT Bounds(int32_t x, int32_t y, int32_t w, int32_t h) { return RECT{x, y, x + w, y + h}; }
// a x b / c rounded to the nearest, halves away from zero; -1 when c is 0 or the
// result does not fit.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The common part of two rectangles; empty (all zero) when they do not meet.
RECT IntersectRects(const RECT& a, const RECT& b);

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t(c >> 16); }

// Palette entry (red, green, blue, flags) and colour-table entry (blue, green, red, 0).
struct PALETTEENTRY {
  uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
struct RGBQUAD {
  uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
  friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(RGBQUAD) == 4);

}  // namespace platform
