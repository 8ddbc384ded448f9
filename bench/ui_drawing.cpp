// The component library's drawing procedures on a control-sized canvas: a gradient of
// many colours, a tiled picture with a transparent colour, a caption with effects and a
// standard border.
#include <benchmark/benchmark.h>

#include "components/uigraph.h"
#include "components/uiprocs.h"

using platform::RECT;

namespace {

// A 200 x 60 drawing surface whose arrow operator leads straight to the bitmap's canvas, so
// c->Font sets that canvas's font.
struct Canvas {
  TBitmap bitmap;
  Canvas() { bitmap.SetSize(200, 60); }
  TCanvas* operator->() { return bitmap.Canvas(); }
  TCanvas* get() { return bitmap.Canvas(); }
};

void BM_GradientFill(benchmark::State& state) {
  Canvas c;
  TUiGradient g;
  g.SetColorCount(uint8_t(state.range(1)));
  for (auto _ : state)
    GradientFill(c.get(), RECT{0, 0, 200, 60}, TUiGradientStyle(state.range(0)), &g.Colors(), nullptr, 0, 0);
}
// Each pair is the gradient style, then the colour count, which is cast to uint8_t and so must
// stay below 256.
BENCHMARK(BM_GradientFill)->Args({gstVertical, 64})->Args({gstElliptic, 64})->Args({gstElliptic, 236});

void BM_TransparentTiles(benchmark::State& state) {
  Canvas c;
  TBitmap tile;
  tile.SetSize(16, 16);
  tile.Canvas()->Brush.Color = clFuchsia;
  tile.Canvas()->FillRect(RECT{0, 0, 16, 16});
  tile.Canvas()->Brush.Color = clLime;
  tile.Canvas()->Ellipse(2, 2, 14, 14);
  // The fuchsia left around the ellipse matches the colour passed as transparent. 200 / 16 = 12.5
  // and 60 / 16 = 3.75, so whole tiles cannot cover the canvas exactly.
  for (auto _ : state) DrawBitmapFlags(c.get(), RECT{0, 0, 200, 60}, &tile, pfTile | pfTransparent, clFuchsia);
}
BENCHMARK(BM_TransparentTiles);

void BM_EffectCaption(benchmark::State& state) {
  Canvas c;
  c->Font.Name = "Arial";
  c->Font.Height = -16;
  TUi3DCaption caption;
  caption.SetStyle(tdRaisedShadow);
  for (auto _ : state) DrawFxText(c.get(), "Spiel speichern", &caption, RECT{0, 0, 200, 60}, 0, fxEnabled);
}
BENCHMARK(BM_EffectCaption);

void BM_StandardBorder(benchmark::State& state) {
  Canvas c;
  for (auto _ : state) {
    // Made anew each round, so a change StandardBorder makes to it cannot carry into the next.
    RECT r{0, 0, 200, 60};
    StandardBorder(c.get(), r, lsLowered);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_StandardBorder);

}  // namespace
