// The map's life per frame and per tick: snow and rain moved and drawn at their
// full level over the view, the sharks, fish, birds and wild animals of a
// populated generated map stepped, and the ambient counters of a frame's cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/SampleSetFolder.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "shell/AmbientSounds.h"
#include "shell/MapPopulation.h"
#include "shell/WeatherFields.h"
#include "shell/Wildlife.h"
#include "tests/graphics/SampleDisplay.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/Figures.h"
#include "world/ScenarioMap.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// Times three parts of the map's life on one generated map that the benchmarks share. Each
// benchmark calls Map() ahead of its timed loop, so building the map stays out of the figures. The
// map is not reset in between: a pass goes on from the state the last one left.
struct TLivingMap {
  std::string folder = WriteSampleSetFolder();
  TSampleDisplay display{1};

  TLivingMap() {
    ApplyScenarioMap(*GenerateSampleMap(3));
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    SetViewScrollLimits(800, 600);
    InitSnowField();
    InitRainField();
    PopulateMap(true);
  }
  ~TLivingMap() {
    // With an error_code, remove_all reports a failed removal there and does not throw; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

TLivingMap& Map() {
  static TLivingMap map;
  return map;
}

void BM_SnowAndRainFrame(benchmark::State& state) {
  Map();
  for (auto _ : state) {
    MoveSnow();
    DrawSnow(31, 31);
    MoveRain();
    DrawRain(23, 23);
    benchmark::ClobberMemory();
  }
  state.SetLabel("32 x 32 flakes and 24 x 24 drops with splashes");
}
BENCHMARK(BM_SnowAndRainFrame)->Unit(benchmark::kMicrosecond);

void BM_MapLifeStepTick(benchmark::State& state) {
  Map();
  for (auto _ : state) {
    StepRouteObjects();
    StepRouteObjects();
    WanderAnimals();
    AnimateSpriteObjects();
    benchmark::ClobberMemory();
  }
  state.SetLabel("two ticks of birds, one step tick of water creatures and animals");
}
BENCHMARK(BM_MapLifeStepTick)->Unit(benchmark::kMicrosecond);

void BM_AmbientFrame(benchmark::State& state) {
  Map();
  // Both sinks ignore their argument and return false, so no sound goes out through them. They
  // stay set after the benchmark.
  AmbientSoundSink = {[](uint32_t) { return false; }, [](uint32_t) { return false; }};
  for (auto _ : state) {
    ResetAmbientCounters();
    // 23 x 29 = 667 cells, from (100, 100) to (122, 128), counted after the reset so that the
    // counts do not add up over the passes.
    for (int32_t x = 0; x < 23; ++x)
      for (int32_t y = 0; y < 29; ++y) CountVisibleCellTerrain(100 + x, 100 + y);
    PlayAmbientSounds();
    benchmark::ClobberMemory();
  }
  state.SetLabel("the cells of one view counted, then the sounds chosen");
}
BENCHMARK(BM_AmbientFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
