// The game's own main window with the sample set's pictures: composing a frame
// over the display's picture with a side-panel page, the option page and the top
// bar shown; switching the side-panel page as a tab handler does; and a bar press
// redrawing its five cells.
#include <benchmark/benchmark.h>

#include <vector>

#include "SampleSetFolder.h"
#include "components/Forms.h"
#include "platform/PixelFormat.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/OptionsPage.h"
#include "shell/PanelBitmaps.h"

namespace {

// The window made once, with every strip and panel picture of the sample set.
TMainForm& LoadedWindow() {
  static TMainForm* form = [] {
    WriteSampleSetFolder();
    TMainForm& f = CreateMainForm();
    for (const TInterfaceBitmap& b : InterfaceBitmaps) {
      if (b.Kind == TInterfaceTarget::Panel) continue;
      TComponent* c = f.FindComponent(b.Target);
      auto* strip = dynamic_cast<TUiPicClip*>(c);
      LoadStripPicture(strip ? strip->Clip : dynamic_cast<TUiImage*>(c)->Clip, b.File, b.Rows ? b.Rows : 1,
                       b.Columns ? b.Columns : 1);
    }
    LoadPanelBitmaps();
    for (const char* name : {"AABauObjPanel", "AABottomPanel", "AATopNotebook", "MapPanel"})
      f.Control(name).SetVisible(true);
    f.Show();
    return &f;
  }();
  return *form;
}

std::vector<uint16_t> Picture() {
  return std::vector<uint16_t>(800 * 600, uint16_t(platform::DisplayFormat().Encode(platform::RGB(40, 120, 50))));
}

void BM_ComposeGameWindow(benchmark::State& state) {
  TMainForm& form = LoadedWindow();
  form.AABauObjPanel->SetPageIndex(static_cast<int32_t>(state.range(0)));
  form.AAGebaeudeNoteBook->SetPageIndex(0);  // the training page, the fullest building page
  const std::vector<uint16_t> frame = Picture();
  std::vector<uint16_t> composed(frame.size());
  for (auto _ : state) {
    composed = frame;
    Screen().Compose(composed.data(), 800, 600, 800);
    benchmark::DoNotOptimize(composed.data());
  }
}
// The build menu, the options page and a building page.
BENCHMARK(BM_ComposeGameWindow)->Arg(0)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_SwitchSidePanelPage(benchmark::State& state) {
  TMainForm& form = LoadedWindow();
  const std::vector<uint16_t> frame = Picture();
  std::vector<uint16_t> composed(frame.size());
  int32_t page = 0;
  for (auto _ : state) {
    form.AABauObjPanel->SetPageIndex(page);
    page = (page + 1) % 18;
    composed = frame;
    Screen().Compose(composed.data(), 800, 600, 800);
    benchmark::DoNotOptimize(composed.data());
  }
}
BENCHMARK(BM_SwitchSidePanelPage)->Unit(benchmark::kMicrosecond);

void BM_RedrawOptionBars(benchmark::State& state) {
  LoadedWindow();
  for (auto _ : state) {
    ShowGameSpeedBar();
    ShowScrollSpeedBar();
    ShowMusicVolumeBar();
    ShowSoundVolumeBar();
    ShowDetailBar();
  }
}
BENCHMARK(BM_RedrawOptionBars)->Unit(benchmark::kMicrosecond);

}  // namespace
