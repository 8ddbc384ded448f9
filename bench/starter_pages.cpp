// The starter's window over the sample pictures: reading every page picture and
// strip, composing the single-player page, and composing one step of the credits
// roll (the strip copied over the background) as the wait loop does each round.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/SampleSetFolder.h"
#include "components/Forms.h"
#include "platform/PixelFormat.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterForm.h"
#include "starter/StarterState.h"

namespace {

using namespace starter;

struct TStarterWindow {
  TStarterWindow() {
    static const std::string folder = WriteSampleSetFolder();
    ResetStarterState();
    form.LoadPagePictures();
    form.Show();
  }
  ~TStarterWindow() { form.Hide(); }
  TStarterForm form;
};

std::vector<uint16_t> Compose() {
  std::vector<uint16_t> composed(800 * 600, 0);
  Screen().Compose(composed.data(), 800, 600, 800);
  return composed;
}

void BM_LoadStarterPictures(benchmark::State& state) {
  TStarterWindow window;
  for (auto _ : state) window.form.LoadPagePictures();
}
BENCHMARK(BM_LoadStarterPictures)->Unit(benchmark::kMillisecond);

void BM_ComposeSinglePlayerPage(benchmark::State& state) {
  TStarterWindow window;
  StartSinglePlayerSetup();
  window.form.ShowPage(TStarterPage::SinglePlayer);
  for (auto _ : state) {
    window.form.Refresh();
    benchmark::DoNotOptimize(Compose().data());
  }
}
BENCHMARK(BM_ComposeSinglePlayerPage)->Unit(benchmark::kMicrosecond);

void BM_ComposeCreditsStep(benchmark::State& state) {
  TStarterWindow window;
  window.form.StartCredits();
  window.form.AdvanceCredits(10000);
  for (auto _ : state) {
    window.form.Invalidate();
    benchmark::DoNotOptimize(Compose().data());
  }
}
BENCHMARK(BM_ComposeCreditsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
