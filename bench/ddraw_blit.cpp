// The copies the game makes every frame on an 800 x 600 screen: a colour-keyed BltFast
// of a whole screen (sprites on the frame surface, the frame onto the primary) and a
// colour fill.
#include <benchmark/benchmark.h>

#include "platform/DDraw.h"

using namespace platform;

namespace {

struct Screen {
  IDirectDraw* dd = nullptr;
  IDirectDrawSurface* src = nullptr;
  IDirectDrawSurface* dst = nullptr;
  Screen() {
    DirectDrawCreate(nullptr, &dd, nullptr);
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.dwWidth = 800;
    d.dwHeight = 600;
    dd->CreateSurface(&d, &src, nullptr);
    dd->CreateSurface(&d, &dst, nullptr);
    // A sprite-like picture: a quarter of the pixels are the key colour.
    DDSURFACEDESC l;
    src->Lock(nullptr, &l, DDLOCK_WAIT, nullptr);
    auto* p = static_cast<uint16_t*>(l.lpSurface);
    for (uint32_t i = 0; i < 800 * 600; ++i) p[i] = (i * 7919u) % 4 == 0 ? 0 : uint16_t(i * 31 + 1);
    src->Unlock(l.lpSurface);
    DDCOLORKEY key{0, 0};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
  }
  ~Screen() {
    src->Release();
    dst->Release();
    dd->Release();
  }
};

void BM_BltFastKeyedFullScreen(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.dst->BltFast(0, 0, s.src, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_BltFastKeyedFullScreen);

void BM_BltFastPlainFullScreen(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.dst->BltFast(0, 0, s.src, nullptr, DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_BltFastPlainFullScreen);

void BM_ColorFillFullScreen(benchmark::State& state) {
  Screen s;
  DDBLTFX fx;
  fx.dwFillColor = 0x1234;
  for (auto _ : state) {
    s.dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_ColorFillFullScreen);

}  // namespace
