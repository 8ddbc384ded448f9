// Composing one full 800 x 600 map-view frame over a busy part of a generated map,
// drawn from the sample data set as the game loads it: ground with water, trees
// and rocks, a dense town of finished buildings with their phases, flags, smoke
// and shadows, and a crowd of figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/Drawing.h"
#include "graphics/MapView.h"
#include "graphics/PendingServices.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/ViewState.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXImageList.h"
#include "shell/BauSprDat.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/ScenarioMap.h"
#include "world/Slots.h"
#include "world/WorldData.h"

namespace {

class TPlainForm : public platform::WndProcHost {
 protected:
  void WndProc(platform::TMessage&) override {}
};

struct TBusyView {
  TPlainForm form;
  TDXDraw draw;
  std::string folder;

  TBusyView() {
    char pattern[] = "/tmp/zav-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    ::setenv("ZAV_HOME", folder.c_str(), 1);
    WriteSamplePictures(folder);
    platform::SetVideoMemoryBudget(64u << 20);
    ScreenWidth = 800;
    ScreenHeight = 600;
    draw.SetParent(&form);
    draw.SetBounds(0, 0, 800, 600);
    draw.Display().SetWidth(800);
    draw.Display().SetHeight(600);
    draw.Display().SetBitCount(16);
    ConnectWorkSurfaces(draw);
    SetResourceDisplay(&draw);
    for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(&draw);
    draw.Initialize();
    ReadBuildingSpriteFile();
    LoadInterfaceBitmaps(CreateMainForm());
    LoadGroundTiles(4);  // spring: chimneys smoke
    LoadTerrainSprites();
    LoadMountainAndCoastSprites();
    LoadBuildingSprites();
    LoadFigureSprites();
    LoadEffectSprites();
    LoadExtraSprites();
    LoadFrameSprites();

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
        b.X = uint16_t(x), b.Y = uint16_t(y), b.Workers = 1, b.Condition = 999, b.ConstructionStage = 0;
        SetMapObject(x, y, uint16_t(slot));
        for (int32_t dx = 0; dx < 3 && figure < FigureSlots; ++dx) {
          TFigureRecord& f = Figures[figure];
          f.Owner = uint16_t(col % 4), f.Type = uint16_t(figure % 24), f.X = x + dx, f.Y = y + 2;
          f.Direction = uint16_t(1 + figure % 8), f.AnimationFrame = uint16_t(figure % 10);
          SetMapFigure(x + dx, y + 2, uint16_t(figure++));
        }
      }
    FramePumpCount = 0;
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
