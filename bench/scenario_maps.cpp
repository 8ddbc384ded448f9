// Generating a sample map, and reading a map into the world (decode, checks, copy
// and post-processing), as a new game does it.
#include <benchmark/benchmark.h>

#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/ScenarioMap.h"
#include "world/WorldData.h"

static void BM_GenerateSampleMap(benchmark::State& state) {
  int32_t scenario = 0;
  for (auto _ : state) {
    auto map = GenerateSampleMap(scenario);
    benchmark::DoNotOptimize(map->Ground[0]);
    scenario = (scenario + 1) % SampleScenarioCount;
  }
}
BENCHMARK(BM_GenerateSampleMap)->Unit(benchmark::kMillisecond);

static void BM_LoadScenarioMap(benchmark::State& state) {
  const std::vector<uint8_t> bytes = EncodeScenarioMap(*GenerateSampleMap(0));
  GameState.LastPlayerIndex = 3;
  for (auto _ : state) {
    for (auto& f : Figures) f.Owner = NoOwner;
    for (auto& p : Players) p = TPlayerRecord{};
    const bool loaded = LoadScenarioMapBytes(bytes, nullptr);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadScenarioMap)->Unit(benchmark::kMillisecond);
