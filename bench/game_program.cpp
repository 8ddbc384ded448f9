// The game program: its start-up to the first presented frame (the program run
// headless with the virtual clock for one tick, so the figure also holds the
// process start and the shutdown), and one 20 ms tick of a running game with the
// frame it asks for, drawn from the sample data set at normal speed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/FrameState.h"
#include "graphics/MapClick.h"
#include "shell/GameBindings.h"
#include "shell/GameTick.h"
#include "shell/MainLoop.h"
#include "simulation/Calendar.h"
#include "tests/graphics/SampleDisplay.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataPictures.h"
#include "world/MapBuildings.h"
#include "world/NewGame.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// The pictures and the map of scenario 0 in a folder of their own.
struct TSampleHome {
  std::string Folder = [] {
    char pattern[] = "/tmp/zav-bench-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  TSampleHome() {
    ::setenv("ZAV_HOME", Folder.c_str(), 1);
    ::setenv("ZAV_CDROM", Folder.c_str(), 1);
    ::setenv("ZAV_WINDIR", Folder.c_str(), 1);
    WriteSamplePictures(Folder);
    std::filesystem::create_directories(Folder + "/MAP");
    WriteScenarioMap(Folder + "/MAP/World0.map", *GenerateSampleMap(0));
  }
  ~TSampleHome() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
};

TSampleHome& Home() {
  static TSampleHome home;
  return home;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  const std::string folder = Home().Folder;
  const std::string command = "printf '[STARTUP]\\nSourceDrv=Z:\\n' > " + folder +
                              "/QEN.INI && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_SPAWN_LOG=" + folder +
                              "/spawn ZAV_VIRTUAL_CLOCK=1 ZAV_MAX_TICKS=1 " ZAV_PATH;
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("the game did not start");
  state.SetLabel("whole process: start-up, one tick and frame, shutdown");
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

struct TRunningGame {
  TSampleHome& home = Home();
  TSampleDisplay display{2};
  TRunningGame() {
    BindGameOutcalls();
    TNewGameSetup setup;
    setup.MapName = "World0";
    setup.LastPlayerIndex = 3;
    setup.Seed = 7;
    StartNewGame(setup);
    PlaceMapBuildings();
    InitViewState();
    ViewState.GroundSet = ViewState.LoadedGroundSet = 2;
    SetViewScrollLimits(800, 600);
    CenterViewOnHome();
    GameSpeed = 3;
    GameStepClock = TStepClock{};
    FramePumpCount = 0;
    MainLoopIdle = [] {};
  }
};

void BM_TickWithFrame(benchmark::State& state) {
  static TRunningGame game;
  for (auto _ : state) {
    GameTick();
    MainLoopPass();
    benchmark::ClobberMemory();
  }
  state.SetLabel("GameTick and the main loop's frame, 4 players, speed 3");
}
BENCHMARK(BM_TickWithFrame)->Unit(benchmark::kMillisecond);

}  // namespace
