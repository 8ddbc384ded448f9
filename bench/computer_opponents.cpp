// A step of a game in its second year on a sample scenario, with and without
// three computer opponents: what their turns, re-tasking and boats cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/HeadlessRun.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"

namespace {

constexpr int32_t StepsPerYear = 6120;  // at speed 5, a calendar tick per step

void StartMidGame(uint32_t computerSeats) {
  static const std::string home = [] {
    const std::string folder = std::filesystem::temp_directory_path() / "zav-bench-computer";
    std::filesystem::create_directories(folder + "/MAP");
    WriteScenarioMap(folder + "/MAP/World3.map", *GenerateFoundingMap(3, 0b1110));
    ::setenv("ZAV_HOME", folder.c_str(), 1);
    return folder;
  }();
  THeadlessStart start;
  start.Scenario = 3;
  start.Seed = 7;
  start.ComputerSeats = computerSeats;
  std::string error;
  if (!StartHeadlessGame(start, &error)) std::abort();
  for (int32_t i = 0; i < StepsPerYear; ++i) RunHeadlessStep();
}

void BM_StepWithThreeComputerOpponents(benchmark::State& state) {
  StartMidGame(0b1110);
  for (auto _ : state) RunHeadlessStep();
}
BENCHMARK(BM_StepWithThreeComputerOpponents);

void BM_StepWithoutOpponents(benchmark::State& state) {
  StartMidGame(0);
  for (auto _ : state) RunHeadlessStep();
}
BENCHMARK(BM_StepWithoutOpponents);

// Two whole game years against three opponents, from the start.
void BM_TwoYearsAgainstThreeOpponents(benchmark::State& state) {
  for (auto _ : state) {
    StartMidGame(0b1110);
    for (int32_t i = 0; i < StepsPerYear; ++i) RunHeadlessStep();
  }
}
BENCHMARK(BM_TwoYearsAgainstThreeOpponents)->Unit(benchmark::kMillisecond);

}  // namespace
