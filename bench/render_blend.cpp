// Blended rectangles as the game draws them every frame: 28 x 20 shadows and a
// full-screen rectangle at alpha 128 onto the 800 x 600 16-bit back surface.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/dx/DXRender.h"

namespace {

// Times blending by two routes: Blend calls the renderer directly on pixel arrays it holds itself,
// SurfaceBlend goes through DirectDraw surfaces. Both move the destination rectangle after each
// draw and report pixels per second, so runs of the same size and alpha can be compared. The small
// benchmarks at the end of each part only choose size, alpha, keying and pixel format.
struct Surface16 {
  std::vector<uint16_t> Pixels;
  RenderSurface Surface{};
  // Surface is set up over the memory of Pixels, so Pixels must not be resized afterwards. The
  // pitch is in bytes, two per pixel.
  Surface16(uint32_t w, uint32_t h, bool is565) : Pixels(static_cast<size_t>(w) * h) {
    // A repeatable spread of values in place of one flat colour: pixel 0 is 0, pixel 1 is
    // 2654435761 >> 7 cut to 16 bits, 28403.
    for (size_t i = 0; i < Pixels.size(); ++i) Pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    if (is565)
      MakeRgbSurface(Surface, w, h, 16, Pixels.data(), static_cast<int32_t>(w * 2), 0xF800, 0x07E0, 0x001F, 0);
    else
      MakeRgbSurface(Surface, w, h, 16, Pixels.data(), static_cast<int32_t>(w * 2), 0x7C00, 0x03E0, 0x001F, 0);
  }
};

void Blend(benchmark::State& state, uint32_t w, uint32_t h, uint32_t alpha, bool keyed, bool is565) {
  Surface16 dest(800, 600, is565);
  Surface16 source(w, h, is565);
  // A shadow sprite: about a third of its pixels are the transparent colour 0.
  for (size_t i = 0; i < source.Pixels.size(); i += 3) source.Pixels[i] = 0;
  const RenderRect sourceRect{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
  int64_t pixels = 0;
  int32_t x = 0, y = 0;
  for (auto _ : state) {
    const RenderRect destRect{x, y, x + static_cast<int32_t>(w), y + static_cast<int32_t>(h)};
    // Alpha 255 selects BlendFirst, used by the keyed copy; the runs at 128 take BlendAlphaMix.
    DrawRectBlendStretched(dest.Surface, destRect, source.Surface, sourceRect, 0, keyed, alpha,
                           alpha >= 255 ? BlendFirst : BlendAlphaMix);
    pixels += static_cast<int64_t>(w) * h;
    // The modulus keeps the rectangle inside the surface. At width 28 x stays within 0 to 772:
    // after 740 comes 777 % 773 = 4. At width 800 the modulus is 1 and x stays 0.
    x = (x + 37) % static_cast<int32_t>(800 - w + 1);
    y = (y + 23) % static_cast<int32_t>(600 - h + 1);
  }
  benchmark::DoNotOptimize(dest.Pixels.data());
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

void BM_DrawAlphaShadow28x20(benchmark::State& state) { Blend(state, 28, 20, 128, true, true); }
void BM_DrawAlphaShadow28x20_555(benchmark::State& state) { Blend(state, 28, 20, 128, true, false); }
void BM_DrawAlphaFullScreen(benchmark::State& state) { Blend(state, 800, 600, 128, false, true); }
void BM_DrawKeyedCopyFullScreen(benchmark::State& state) { Blend(state, 800, 600, 255, true, true); }

}  // namespace

BENCHMARK(BM_DrawAlphaShadow28x20);
BENCHMARK(BM_DrawAlphaShadow28x20_555);
BENCHMARK(BM_DrawAlphaFullScreen);
BENCHMARK(BM_DrawKeyedCopyFullScreen);

// The same through TDirectDrawSurface.DrawAlpha: both surfaces locked per call.
#include "graphics/dx/DXDraws.h"

namespace {

void SurfaceBlend(benchmark::State& state, int32_t w, int32_t h) {
  TDirectDraw dd(nullptr);
  auto* back = new TDirectDrawSurface(&dd);
  back->SetSize(800, 600);
  auto* sprite = new TDirectDrawSurface(&dd);
  sprite->SetSize(w, h);
  // One nonzero value throughout, so unlike the source in Blend this sprite has no pixels of
  // colour 0.
  sprite->Fill(0x8410);
  const platform::RECT source{0, 0, w, h};
  int64_t pixels = 0;
  int32_t x = 0, y = 0;
  for (auto _ : state) {
    back->DrawAlpha(platform::RECT{x, y, x + w, y + h}, source, sprite, true, 128);
    pixels += static_cast<int64_t>(w) * h;
    x = (x + 37) % (800 - w + 1);
    y = (y + 23) % (600 - h + 1);
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

void BM_SurfaceDrawAlphaShadow28x20(benchmark::State& state) { SurfaceBlend(state, 28, 20); }
void BM_SurfaceDrawAlphaFullScreen(benchmark::State& state) { SurfaceBlend(state, 800, 600); }

}  // namespace

BENCHMARK(BM_SurfaceDrawAlphaShadow28x20);
BENCHMARK(BM_SurfaceDrawAlphaFullScreen);
