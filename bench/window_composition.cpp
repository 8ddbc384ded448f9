// The main window's interface composed over a frame: about 200 visible controls
// (the side panel's buttons and gauges from shared and own strips, labels with
// text, a few colour-keyed images, the panels and notebooks holding them) painted
// over a copy of an 800 x 600 picture, as every presentation does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "components/Forms.h"
#include "components/uiobj.h"
#include "components/uistdcS.h"
#include "platform/PixelFormat.h"

namespace {

void Strip(TBitmap& b, int32_t w, int32_t h, TColor colour) {
  b.SetSize(w, h);
  b.Canvas()->Brush.Color = colour;
  b.Canvas()->FillRect(platform::RECT{0, 0, w, h});
  b.Canvas()->Brush.Color = clBlack;
  b.Canvas()->FillRect(platform::RECT{2, 2, 6, 6});
}

struct TMainWindowLike {
  TForm form;
  TBitmap buttons, goods, coin;
  int32_t visible = 0;

  TMainWindowLike() {
    form.ShowsDisplay = true;
    form.SetBounds(0, 0, 800, 600);
    Strip(buttons, 40, 80, clGray);
    Strip(goods, 30, 26 * 21, clOlive());
    Strip(coin, 16, 16, clBlack);
    auto* shared = new TUiPicClip(&form);
    shared->Clip.SetBitmap(&buttons);
    shared->Clip.SetRows(2);
    auto* side = Panel(0, 48, 200, 490);
    auto* top = Panel(200, 0, 600, 48);
    auto* bottom = Panel(0, 538, 200, 62);
    for (int32_t i = 0; i < 5; ++i) Image(bottom, i * 40, 0, nullptr, shared);
    // Side panel: a grid of buttons, goods pictures with their stock labels.
    for (int32_t i = 0; i < 60; ++i) Image(side, 4 + i % 5 * 39, 4 + i / 5 * 20, nullptr, shared);
    for (int32_t i = 0; i < 40; ++i) {
      TUiImage* good = Image(side, 4 + i % 2 * 100, 250 + i / 2 * 12, &goods, nullptr);
      good->Clip.SetRows(21);
      good->SetCell(uint16_t(i % 21));
      Label(side, 40 + i % 2 * 100, 250 + i / 2 * 12, std::to_string(i * 37) + " t");
    }
    // Top bar: settings, trend arrows, the calendar.
    for (int32_t i = 0; i < 40; ++i) Image(top, 4 + i * 14, 4, nullptr, shared);
    for (int32_t i = 0; i < 10; ++i) {
      TUiImage* keyed = Image(top, 10 + i * 50, 28, &coin, nullptr);
      keyed->Transparent.SetColor(clBlack);
      keyed->Transparent.SetMode(tpRBTranspColor);
    }
    for (int32_t i = 0; i < 10; ++i) Label(top, 20 + i * 55, 30, "Mai 1450");
    form.Show();
  }
  static TColor clOlive() { return TColor(0x008080); }

  TUiPanel* Panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* p = new TUiPanel(&form);
    p->SetBounds(x, y, w, h);
    p->SetParent(&form);
    ++visible;
    return p;
  }
  TUiImage* Image(TWinControl* parent, int32_t x, int32_t y, TBitmap* own, TUiPicClip* shared) {
    auto* image = new TUiImage(&form);
    image->SetParent(parent);
    if (own != nullptr) image->Clip.SetBitmap(own);
    if (shared != nullptr) image->SetClipControl(shared);
    image->SetBounds(x, y, own != nullptr ? own->Width() : 38, shared != nullptr ? 40 : 12);
    ++visible;
    return image;
  }
  void Label(TWinControl* parent, int32_t x, int32_t y, const std::string& text) {
    auto* label = new TUiSimpleLabel(&form);
    label->SetParent(parent);
    label->SetBounds(x, y, 56, 12);
    label->SetCaption(text);
    ++visible;
  }
};

void BM_ComposeMainWindow(benchmark::State& state) {
  TMainWindowLike window;
  std::vector<uint16_t> frame(800 * 600, uint16_t(platform::DisplayFormat().Encode(platform::RGB(40, 120, 50))));
  std::vector<uint16_t> composed(frame.size());
  for (auto _ : state) {
    composed = frame;  // the copy of the display's picture every presentation makes
    Screen().Compose(composed.data(), 800, 600, 800);
    benchmark::DoNotOptimize(composed.data());
  }
  state.counters["controls"] = window.visible;
}
BENCHMARK(BM_ComposeMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
