// Scenario maps (.map) read into a running world: a map must load without a fault
// into a world that a saved game of it brings back. An input is a list of changes
// to sample map 3 (fuzz/FilePatches.h); every such map has the file's size, which
// is all the reader refuses.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/LiveWorldSaves.h"
#include "fuzz/MapSeeds.h"
#include "fuzz/WorldState.h"
#include "shell/GameBindings.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/ScenarioMap.h"

namespace {

// A world in play: a sample map loaded for four players.
const TWorldState& World() {
  static const TWorldState* world = [] {
    BindGameOutcalls();
    GameState.LastPlayerIndex = 3;
    std::string error;
    if (!LoadScenarioMapBytes(EncodeScenarioMap(*GenerateSampleMap(5)), &error)) {
      std::fprintf(stderr, "sample map refused: %s\n", error.c_str());
      std::abort();
    }
    return new TWorldState;
  }();
  return *world;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) { WriteMapSeeds(seeds, 3); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TWorldState& world = World();
  const std::span<const uint8_t> map = MapPatches(3).Apply({data, size});
  world.Restore();
  std::string error;
  if (!LoadScenarioMapBytes(map, &error)) {
    std::fprintf(stderr, "map of the file's size refused: %s\n", error.c_str());
    std::abort();
  }
  // What the map reader lets in must not make the game's saved games unreadable.
  if (!LiveWorldSaves(&error)) {
    std::fprintf(stderr, "a saved game of the loaded map is refused: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
