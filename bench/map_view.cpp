// Composing one full 800 x 600 map-view frame over a busy part of a generated map,
// drawn from the sample data set as the game loads it: ground with water, trees
// and rocks, a dense town of finished buildings with their phases, flags, smoke
// and shadows, and a crowd of figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/SampleSetFolder.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "shell/GameBindings.h"
#include "tests/graphics/SampleDisplay.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/ScenarioMap.h"
#include "world/Slots.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

struct TBusyView {
  std::string folder = WriteSampleSetFolder();
  TSampleDisplay display{4};  // spring: chimneys smoke

  TBusyView() {
    ApplyScenarioMap(*GenerateSampleMap(3));
    for (auto& b : Buildings) b = TBauSpritesInfoIndex{}, b.Owner = NoOwner;
    ViewState.GroundSet = 4;
    SetViewScrollLimits(800, 600);
    const int32_t sx = GameState.StartTiles[0][0], sy = GameState.StartTiles[0][1];
    SetViewScroll((sx - 10) * TileWidth + 9, (sy - 14) * TileHeight + 7);
    UpdateViewOrigin();
    // A town of 8 x 6 buildings, finished and staffed, each with three figures in front.
    int32_t figure = 1;
    for (int32_t row = 0; row < 6; ++row)
      for (int32_t col = 0; col < 8; ++col) {
        const int32_t x = ViewState.OriginX + 1 + col * 3, y = ViewState.OriginY + 4 + row * 5;
        const int32_t type = (row * 8 + col) % BuildingTypeCount;
        const int32_t slot = ClaimBuildingSlot(col % 4, type);
        TBauSpritesInfoIndex& b = Buildings[slot];
        b.X = uint16_t(x), b.Y = uint16_t(y), b.OutputRate = 1, b.Condition = 999, b.ConstructionStage = 0;
        SetMapObject(x, y, uint16_t(slot));
        for (int32_t dx = 0; dx < 3 && figure < FigureSlots; ++dx) {
          TFigureRecord& f = Figures[figure];
          f.Owner = uint16_t(col % 4), f.Type = uint16_t(figure % 24), f.X = x + dx, f.Y = y + 2;
          f.Direction = uint16_t(1 + figure % 8), f.AnimationFrame = uint16_t(figure % 10);
          SetMapFigure(x + dx, y + 2, uint16_t(figure++));
        }
      }
    FramePumpCount = 0;
    BindGameOutcalls();  // the frame as the game draws it
  }
  ~TBusyView() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

void BM_MapViewFrame(benchmark::State& state) {
  static TBusyView view;
  for (auto _ : state) {
    DrawMapViewFrame();
    benchmark::ClobberMemory();
  }
  state.SetLabel("800 x 600, 48 buildings, 144 figures, shadows");
}
BENCHMARK(BM_MapViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
