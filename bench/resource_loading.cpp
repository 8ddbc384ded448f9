// The start-up loaders on the sample data set, headless: the figure sheets, the
// effect sprites and the building pictures (the bulk of the start-up load), and one
// picture collection turned into surfaces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXImageList.h"
#include "shell/BauSprDat.h"
#include "shell/ResourceLoaders.h"
#include "tools/ZavDataPictures.h"
#include "world/DataPaths.h"

namespace {

class TBenchForm : public platform::WndProcHost {
 protected:
  void WndProc(platform::TMessage&) override {}
};

struct TLoadedDisplay {
  std::string folder;
  TBenchForm form;
  TDXDraw draw;
  TLoadedDisplay() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    folder = (std::filesystem::temp_directory_path() / "zav-bench-pictures").string();
    WriteSamplePictures(folder);
    ::setenv("ZAV_HOME", folder.c_str(), 1);
    platform::SetVideoMemoryBudget(256u << 20);
    draw.SetParent(&form);
    draw.SetBounds(0, 0, 800, 600);
    ConnectWorkSurfaces(draw);
    SetResourceDisplay(&draw);
    draw.Initialize();
    ReadBuildingSpriteFile();
  }
};

TLoadedDisplay& Display() {
  static TLoadedDisplay display;
  return display;
}

void BM_SpriteLoaders(benchmark::State& state) {
  Display();
  for (auto _ : state) {
    LoadFigureSprites();
    LoadEffectSprites();
    LoadBuildingSprites();
  }
}
BENCHMARK(BM_SpriteLoaders)->Unit(benchmark::kMillisecond);

void BM_BuildingShadowCollection(benchmark::State& state) {
  TLoadedDisplay& d = Display();
  TDXImageList list;
  list.SetDXDraw(&d.draw);
  for (auto _ : state) list.Items().LoadFromFile(GetGraphicsPath("BauSprSh.dxg"));
  list.SetDXDraw(nullptr);
}
BENCHMARK(BM_BuildingShadowCollection)->Unit(benchmark::kMillisecond);

}  // namespace
