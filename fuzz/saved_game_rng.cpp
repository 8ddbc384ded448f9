// The side file of a saved game (.rng): restored only when it is whole and belongs
// to the image (the image hash it names is read alike when a load chooses its side
// file); a refused file leaves the streams and the step clock as they were.
// The scenario the starter lists for it is the one a load takes.
// The older versions carry no checksum, so their seeds reach the values' checks.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/SavedGameWorld.h"
#include "simulation/SavedGameStreams.h"
#include "tools/OlderSideFiles.h"
#include "world/GameFlags.h"

ZAV_FUZZ_FIXED_SIZE(StreamsFileSize)

void WriteSeeds(TSeedWriter& seeds) {
  SavedGameWorld();
  seeds.Add("played.rng", EncodeStreamsFile(LiveWorldHash()));
  seeds.Add("other-image.rng", EncodeStreamsFile(LiveWorldHash() ^ 1));
  seeds.Add("version5.rng", EncodeOlderStreamsFile(LiveWorldHash(), 5));
  seeds.Add("version4.rng", EncodeOlderStreamsFile(LiveWorldHash(), 4));
  seeds.Add("version3.rng", EncodeOlderStreamsFile(LiveWorldHash(), 3));
  seeds.Add("version2.rng", EncodeOlderStreamsFile(LiveWorldHash(), 2));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint64_t hash = [] {
    SavedGameWorld();
    return LiveWorldHash();
  }();
  RestoreSavedGameWorld();
  // A file taken sets the scenario and the level; the next input starts from the same.
  ScenarioSelected = 0;
  DifficultyLevel = 1;
  std::string error;
  const std::span<const uint8_t> bytes(data, size);
  // A load takes a side file, in place or a killed save's temporary one, by the
  // image hash it names: a file restored must name that hash.
  const auto named = StreamsFileImageHash(bytes, nullptr);
  // The starter's list names the scenario a file tells: only a whole file's, in range,
  // and the one a load of it would take.
  const auto listed = StreamsFileScenario(bytes);
  if (listed && (!named || *listed < 0 || *listed > LastScenarioNumber)) std::abort();
  if (RestoreStreamsFile(bytes, hash, &error)) {
    if (named != hash) std::abort();
    if (listed && *listed != ScenarioSelected) std::abort();
    return 0;
  }
  if (const std::string changed = SavedGameWorldDifference(); !changed.empty()) {
    std::fprintf(stderr, "refused side file changed the world at %s (%s)\n", changed.c_str(), error.c_str());
    std::abort();
  }
  return 0;
}
