// A new game on a scenario map, as the game starts one: the map read from its
// file, the start buildings placed, then the rules of a month: a few steps of the
// world, the jobs of every day of the month once, and a month's end. Finds the
// values the loader lets through but the rules cannot take. An input is a list of
// changes to sample map 1 (fuzz/FilePatches.h).
//
// The rules that run on every step reach all they reach within the first steps;
// fifteen take in the training countdown (every 14 steps). The calendar stands
// still between steps here, so the day jobs and the month's end are called in
// the calendar's order; in a hundred steps, as before, they never ran, and most of
// the time went to the per-step countdowns.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/MapSeeds.h"
#include "fuzz/WorldState.h"
#include "shell/GameBindings.h"
#include "simulation/Calendar.h"
#include "simulation/DayJobs.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/MapBuildings.h"
#include "world/NewGame.h"

namespace {

constexpr int32_t Steps = 15;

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

// The map file follows the input with the bytes in which it differs from the last
// input's: writing all 0.6 MB anew (and truncating the file first) took longer
// than reading the map.
void WriteMapFile(std::span<const uint8_t> map) {
  static const int file = [] {
    const std::string path = FuzzScratchFolder() + "/MAP/World0.map";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    return fd;
  }();
  for (const auto& [at, n] : MapPatches(1).Touched())
    if (pwrite(file, map.data() + at, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) std::abort();
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) { WriteMapSeeds(seeds, 1); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> map = MapPatches(1).Apply({data, size});
  // The start loads the window's pictures straight into it: the same ones for every
  // map, so the window need not be made anew for them.
  World().Restore();
  WriteMapFile(map);
  TNewGameSetup setup;
  setup.LocalPlayer = 0;
  setup.LastPlayerIndex = 3;
  setup.MapName = "World0";
  setup.Seed = 4321;
  if (!StartNewGame(setup)) return 0;
  PlaceMapBuildings();
  GameState.GameRunning = 1;
  for (int32_t i = 0; i < Steps; ++i) RunSimulationTick();
  auto& g = GameState;
  for (int32_t day = 1; day < DaysPerMonth; ++day) {
    g.Day = g.LastDay = day;
    RunDayJob(day);
  }
  // The next step sees a new month (and day 0, which has no jobs).
  g.Day = 0;
  AdvanceMonth();
  RunSimulationTick();
  return 0;
}
