// A new game on a scenario map, as the game starts one: the map read from its
// file, the start buildings placed, then a hundred steps of the world. Finds the
// values the loader lets through but the rules cannot take. An input is a list of
// changes to sample map 1 (fuzz/FilePatches.h).
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/MapSeeds.h"
#include "fuzz/WorldState.h"
#include "shell/GameBindings.h"
#include "tools/FileBytes.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/MapBuildings.h"
#include "world/NewGame.h"

namespace {

constexpr int32_t Steps = 100;

const TWorldState& World() {
  static const TWorldState* world = [] {
    const std::string home = FuzzScratchFolder();
    std::filesystem::create_directories(home + "/MAP");
    setenv("ZAV_HOME", home.c_str(), 1);
    setenv("ZAV_WINDIR", home.c_str(), 1);
    BindGameOutcalls();  // the rules as the game runs them
    ResetPanelLinks();
    return new TWorldState;
  }();
  return *world;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) { WriteMapSeeds(seeds, 1); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> map = MapPatches(1).Apply({data, size});
  // The start loads the window's pictures straight into it: the same ones for every
  // map, so the window need not be made anew for them.
  World().Restore();
  if (!tools::SaveFileBytes(FuzzScratchFolder() + "/MAP/World0.map", map)) std::abort();
  TNewGameSetup setup;
  setup.LocalPlayer = 0;
  setup.LastPlayerIndex = 3;
  setup.MapName = "World0";
  setup.Seed = 4321;
  if (!StartNewGame(setup)) return 0;
  PlaceMapBuildings();
  GameState.GameRunning = 1;
  for (int32_t i = 0; i < Steps; ++i) RunSimulationTick();
  return 0;
}
