// The mini map rebuilt over the whole map (sector mode, every cell explored, on a
// generated map with sectors), and one composition of the overview: four map-view
// renders shrunk into its quarters, the frame, and the pictures copied.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/SampleSetFolder.h"
#include "graphics/ColourConstants.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MiniMap.h"
#include "graphics/Overview.h"
#include "graphics/PixelFormat16.h"
#include "shell/GameBindings.h"
#include "tests/graphics/SampleDisplay.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/MapLayers.h"
#include "world/ScenarioMap.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// Times the mini map's rebuild and the overview's composition on one map and display, made at the
// first call of Maps() and kept until the program ends. The constructor loads the map, then sets
// visibility, pixel masks and colours, and only then makes the mini map's pictures from the
// display's DirectDraw object.
struct TMapsOnDisplay {
  std::string folder = WriteSampleSetFolder();
  TSampleDisplay display{2};

  TMapsOnDisplay() {
    ApplyScenarioMap(*GenerateSampleMap(3));
    ViewState.GroundSet = 2;
    SetViewScrollLimits(800, 600);
    for (int32_t y = 0; y < MapSize; ++y)
      for (int32_t x = 0; x < MapSize; ++x) SetMapVisibility(x, y, static_cast<uint8_t>(GameState.LocalPlayer));
    // The masks of 5-6-5 pixels: 5 bits of red, 6 of green, 5 of blue.
    AnalysePixelMasks(0xF800, 0x07E0, 0x001F);
    ComputeColorWords();
    FramePumpCount = 0;
    BindGameOutcalls();
    ViewDXDraw = &display.Draw();
    MakeMiniMapPictures(display.Draw().DDraw());
    MiniMap.SectorMapMode = 1;
  }
  ~TMapsOnDisplay() {
    // The global pointer refers to the member display, which is destroyed right after this body,
    // so it must not outlive it.
    ViewDXDraw = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

TMapsOnDisplay& Maps() {
  static TMapsOnDisplay maps;
  return maps;
}

void BM_MiniMapRebuild(benchmark::State& state) {
  Maps();
  for (auto _ : state) {
    // The corners are inclusive: with 224 cells a side the last is 223.
    UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
    benchmark::ClobberMemory();
  }
  state.SetLabel("224 x 224 cells, sector mode");
}
BENCHMARK(BM_MiniMapRebuild)->Unit(benchmark::kMillisecond);

void BM_OverviewComposition(benchmark::State& state) {
  Maps();
  for (auto _ : state) {
    // Asked for in each pass, ahead of the composition that is to carry it out.
    RenderOverviewOnNextFrame();
    ComposeFrameAndMaps(80, 90);
    benchmark::ClobberMemory();
  }
  state.SetLabel("four shrunk renders and the frame");
}
BENCHMARK(BM_OverviewComposition)->Unit(benchmark::kMillisecond);

}  // namespace
