// Steps of a busy four-player game as zavsim plays it (scenario 20, the computer
// at level 3 on every seat, seed 7): 1,000 steps from its start, and 1,000 steps
// from its state at step 16,000, when the settlements are grown and the walks long.
// The late state is played once, saved, and loaded before each run. The folder
// holds the advisor's videos, so that a remark costs what it costs in the game.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/fixtures/TempFolder.h"
#include "shell/AdvisorVideo.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "tools/ZavDataSounds.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t StepsPerRun = 1000;
constexpr int32_t LateStep = 16000;
constexpr int32_t SpreadSteps = 4000;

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
    std::string error;
    if (!WriteSampleVideos(folder_.Path(), &error)) throw std::runtime_error(error);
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

// The value below which `share` of the sorted times lie.
double Percentile(const std::vector<double>& sorted, double share) {
  const size_t at = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void SetSpreadCounters(benchmark::State& state, const std::string& name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters[name + "_median_us"] = Percentile(times, 0.5);
  state.counters[name + "_p99_us"] = Percentile(times, 0.99);
  state.counters[name + "_worst_us"] = times.back();
}

// The time the calling thread has run, which a busy machine's other work does not stretch.
std::chrono::nanoseconds ThreadTime() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// One step at a time, 4,000 steps from the late state, as the game's tick runs
// them: the step, then the advisor's video at the tick's end (a remark's video
// and speech started, the next frame decoded; without a window the frame goes
// nowhere). The median, the 99th percentile and the worst in microseconds: of
// the step alone ("step_"), of the step with the video's share ("tick_"), both
// by the clock, and of the step by the thread's own running time ("step_cpu_"),
// which the other processes of a loaded machine leave alone; the same of the
// steps in which the advisor began to speak ("remark_cpu_", "remarks" of them).
void BM_LateGameStepSpread(benchmark::State& state) {
  THeadlessStart start = BusyGameStart();
  start.Scenario = -1;
  start.SavedGame = Folder().LateGame();
  using Clock = std::chrono::steady_clock;
  const auto micros = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::vector<double> steps, ticks, stepsCpu, remarkSteps;
  for (auto _ : state) {
    state.PauseTiming();
    Start(start);
    state.ResumeTiming();
    for (int32_t step = 0; step < SpreadSteps; ++step) {
      const bool quiet = GameState.AdvisorSpeaking == 0;
      const Clock::time_point begin = Clock::now();
      const std::chrono::nanoseconds cpuBegin = ThreadTime();
      RunHeadlessStep();
      const std::chrono::nanoseconds cpuStepped = ThreadTime();
      const Clock::time_point stepped = Clock::now();
      StepAdvisorVideo();
      const Clock::time_point end = Clock::now();
      steps.push_back(micros(stepped - begin));
      ticks.push_back(micros(end - begin));
      stepsCpu.push_back(micros(cpuStepped - cpuBegin));
      if (quiet && GameState.AdvisorSpeaking != 0) remarkSteps.push_back(micros(cpuStepped - cpuBegin));
    }
  }
  SetSpreadCounters(state, "step", std::move(steps));
  SetSpreadCounters(state, "tick", std::move(ticks));
  SetSpreadCounters(state, "step_cpu", std::move(stepsCpu));
  state.counters["remarks"] = static_cast<double>(remarkSteps.size());
  if (!remarkSteps.empty()) SetSpreadCounters(state, "remark_cpu", std::move(remarkSteps));
}
BENCHMARK(BM_LateGameStepSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
