// A whole-map pass through the accessors, as annexing and the mini map do it.
#include <benchmark/benchmark.h>

#include "world/MapLayers.h"

static void BM_WholeMapSectorPass(benchmark::State& state) {
  for (auto _ : state) {
    int32_t changed = 0;
    for (int32_t x = 0; x < MapSize; ++x)
      for (int32_t y = 0; y < MapSize; ++y)
        if (GetMapSector(x, y) == 3) {
          SetMapSector(x, y, 1);
          ++changed;
        }
    benchmark::DoNotOptimize(changed);
  }
}
BENCHMARK(BM_WholeMapSectorPass);
