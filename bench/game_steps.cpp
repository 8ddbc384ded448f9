// Steps of a busy four-player game as zavsim plays it (scenario 20, the computer
// at level 3 on every seat, seed 7): 1,000 steps from its start, and 1,000 steps
// from its state at step 16,000, when the settlements are grown and the walks long.
// The late state is played once, saved, and loaded before each run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "../tests/fixtures/TempFolder.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"

namespace {

constexpr int32_t StepsPerRun = 1000;
constexpr int32_t LateStep = 16000;

THeadlessStart BusyGameStart() {
  THeadlessStart start;
  start.Scenario = 20;
  start.Seed = 7;
  start.Difficulty = 3;
  start.ComputerSeats = 0b1111;
  return start;
}

void Start(const THeadlessStart& start) {
  std::string error;
  if (!StartHeadlessGame(start, &error)) throw std::runtime_error(error);
}

class TBusyGameFolder {
 public:
  TBusyGameFolder() : home_("ZAV_HOME", folder_.Path()), windows_("ZAV_WINDIR", folder_.Path()) {
    std::filesystem::create_directories(folder_.Path() + "/MAP");
    std::filesystem::create_directories(folder_.Path() + "/GAMES");
    WriteScenarioMap(folder_.Path() + "/MAP/World20.map", *GenerateSampleMap(20));
  }
  // The game at step 16,000, played and saved on first use.
  const std::string& LateGame() {
    if (!late_.empty()) return late_;
    Start(BusyGameStart());
    for (int32_t step = 0; step < LateStep; ++step) RunHeadlessStep();
    const std::string slot = folder_.Path() + "/GAMES/LATE";
    std::string error;
    if (!SaveGameFile(slot, &error)) throw std::runtime_error(error);
    late_ = slot;
    return late_;
  }

 private:
  TTempFolder folder_;
  TScopedEnv home_, windows_;
  std::string late_;
};

TBusyGameFolder& Folder() {
  static TBusyGameFolder folder;
  return folder;
}

// Runs StepsPerRun steps per iteration from the start the function sets up.
void RunSteps(benchmark::State& state, const THeadlessStart& start) {
  for (auto _ : state) {
    state.PauseTiming();
    Start(start);
    state.ResumeTiming();
    for (int32_t step = 0; step < StepsPerRun; ++step) RunHeadlessStep();
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * StepsPerRun,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EarlyGameStep(benchmark::State& state) {
  Folder();
  RunSteps(state, BusyGameStart());
}
BENCHMARK(BM_EarlyGameStep)->Unit(benchmark::kMillisecond);

void BM_LateGameStep(benchmark::State& state) {
  THeadlessStart start = BusyGameStart();
  start.Scenario = -1;
  start.SavedGame = Folder().LateGame();
  RunSteps(state, start);
}
BENCHMARK(BM_LateGameStep)->Unit(benchmark::kMillisecond);

}  // namespace
