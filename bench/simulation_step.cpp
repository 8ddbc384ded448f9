// One simulation step on a busy four-player world: every building slot in use,
// a quarter of them under construction, every figure slot in use.
#include <benchmark/benchmark.h>

#include "bench/BusyWorld.h"
#include "simulation/SimulationStep.h"

namespace {

void BM_SimulationStep(benchmark::State& state) {
  BuildBusyWorld();
  for (auto _ : state) RunSimulationTick();
}
BENCHMARK(BM_SimulationStep);

// A step that also meets a new day and a new month.
void BM_SimulationStepWithMonthEnd(benchmark::State& state) {
  BuildBusyWorld();
  for (auto _ : state) {
    GameState.Day = (GameState.Day + 1) % 30;
    GameState.Month = (GameState.Month + 1) % 12;
    RunSimulationTick();
  }
}
BENCHMARK(BM_SimulationStepWithMonthEnd);

}  // namespace
