// Scenario maps (.map) read into a running world: an accepted map must load
// without a fault into a world that a saved game of it brings back, and a refused
// one must leave the world exactly as it was.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/WorldState.h"
#include "shell/GameBindings.h"
#include "simulation/SavedGame.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/ScenarioMap.h"

ZAV_FUZZ_FIXED_SIZE(ScenarioMapFileSize)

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

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("blank.map", EncodeScenarioMap(*NewBlankScenarioMap()));
  for (int32_t n : {0, 3, 17})
    seeds.Add("World" + std::to_string(n) + ".map", EncodeScenarioMap(*GenerateSampleMap(n)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TWorldState& world = World();
  world.Restore();
  std::string error;
  if (!LoadScenarioMapBytes(std::span<const uint8_t>(data, size), &error)) {
    if (const std::string changed = world.FirstDifference(); !changed.empty()) {
      std::fprintf(stderr, "refused map changed the world at %s (%s)\n", changed.c_str(), error.c_str());
      std::abort();
    }
    return 0;
  }
  // What the map reader lets in must not make the game's saved games unreadable.
  if (!CheckSavedGameImage(SaveGameImage(), &error)) {
    std::fprintf(stderr, "a saved game of the loaded map is refused: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
