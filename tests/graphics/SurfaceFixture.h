#pragma once
// Surfaces for the drawing tests: a DirectDraw object in memory, an 800 x 600
// frame surface, and pictures whose every pixel says where it came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/Drawing.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/dx/DXDraws.h"

// Pixels of the surface inside the rectangle that differ from `value`.
inline int32_t CountPixelsOtherThan(TDirectDrawSurface* surface, const platform::RECT& r, uint32_t value) {
  int32_t n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) n += surface->Pixels(x, y) != value;
  return n;
}

class SurfaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetVideoMemoryBudget(64u << 20);
    dd = std::make_unique<TDirectDraw>(nullptr);
    ScreenWidth = 800;
    ScreenHeight = 600;
    FrameSurface = Make(800, 600);
    FrameSurface->Fill(0);
  }
  void TearDown() override {
    FrameSurface = nullptr;
    GroundSheet = nullptr;
    dd.reset();
  }

  // A surface owned by the DirectDraw object, colour key 0.
  TDirectDrawSurface* Make(int32_t w, int32_t h) {
    auto* s = new TDirectDrawSurface(dd.get());
    s->SetSize(w, h);
    return s;
  }
  // Pixel (x, y) of the picture holds 1 + x + 64 y: never the key, and says where it lies.
  static uint32_t Coded(int32_t x, int32_t y) { return static_cast<uint32_t>(1 + x + 64 * y); }
  TDirectDrawSurface* MakeCoded(int32_t w, int32_t h) {
    TDirectDrawSurface* s = Make(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) s->SetPixels(x, y, Coded(x, y));
    return s;
  }
  TDirectDrawSurface* MakeSolid(int32_t w, int32_t h, uint32_t value) {
    TDirectDrawSurface* s = Make(w, h);
    s->Fill(value);
    return s;
  }
  uint32_t At(int32_t x, int32_t y) { return FrameSurface->Pixels(x, y); }
  // Pixels of the frame inside the rectangle that differ from `value`.
  int32_t CountOther(const platform::RECT& r, uint32_t value) { return CountPixelsOtherThan(FrameSurface, r, value); }
  int32_t CountNonZero(const platform::RECT& r) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += At(x, y) != 0;
    return n;
  }

  std::unique_ptr<TDirectDraw> dd;
};
