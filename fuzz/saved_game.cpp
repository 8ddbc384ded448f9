// Saved games (.gam) read over a running world: an accepted image must load
// without a fault, and a refused one must leave the world exactly as it was.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/SavedGameWorld.h"

ZAV_FUZZ_FIXED_SIZE(SavedGameSize)

void WriteSeeds(TSeedWriter& seeds) {
  SavedGameWorld();
  seeds.Add("played.gam", SaveGameImage());
  RestoreSavedGameWorld();
  for (int32_t n : {0, 17}) {
    StartSampleGame(n);
    seeds.Add("World" + std::to_string(n) + ".gam", SaveGameImage());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SavedGameWorld();
  RestoreSavedGameWorld();
  const std::span<const uint8_t> image(data, size);
  std::string error;
  const bool checked = CheckSavedGameImage(image, &error);
  const bool loaded = LoadSavedGameImage(image, &error);
  if (checked != loaded) {
    std::fprintf(stderr, "the check said %d, the load %d (%s)\n", checked, loaded, error.c_str());
    std::abort();
  }
  if (const std::string changed = loaded ? std::string() : SavedGameWorldDifference(); !changed.empty()) {
    std::fprintf(stderr, "refused saved game changed the world at %s (%s)\n", changed.c_str(), error.c_str());
    std::abort();
  }
  return 0;
}
