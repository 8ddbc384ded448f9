// Saving and loading a full game, and headless steps of a busy one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "../tests/fixtures/TempFolder.h"
#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/Figures.h"
#include "world/WorldData.h"

namespace {

// Scenario 3 with every player's seat crowded: up to 400 people, idle ones
// sent walking every 4 steps, all 511 building slots' worth of rules running.
class TBusyGame {
 public:
  // Creates both folders and writes the map before the headless game starts.
  TBusyGame() : home_("ZAV_HOME", folder_.Path()), windows_("ZAV_WINDIR", folder_.Path()) {
    std::filesystem::create_directories(folder_.Path() + "/MAP");
    std::filesystem::create_directories(folder_.Path() + "/GAMES");
    WriteScenarioMap(folder_.Path() + "/MAP/World3.map", *GenerateSampleMap(3));
    THeadlessStart start;
    start.Scenario = 3;
    start.Seed = 7;
    start.WanderEvery = 4;
    std::string error;
    if (!StartHeadlessGame(start, &error)) throw std::runtime_error(error);
    for (int32_t p = 0; p < MaxPlayers; ++p) Crowd(p);
    // Runs before any timed loop, so these steps are not measured.
    for (int i = 0; i < 200; ++i) RunHeadlessStep();
  }
  std::string Slot() const { return folder_.Path() + "/GAMES/SAVED1"; }

 private:
  static void Crowd(int32_t player) {
    const int32_t x0 = GameState.StartTiles[player][0], y0 = GameState.StartTiles[player][1];
    // 16 offsets each way, 2 tiles apart, make 256 creation calls per player. The + 30 keeps the
    // sum within 0 to 60, since % of a negative number would be negative: -15 and -15 give 0, 15
    // and 15 give 60 % 23 = 14.
    for (int32_t dx = -15; dx <= 15; dx += 2)
      for (int32_t dy = -15; dy <= 15; dy += 2) CreateFigure(x0 + dx, y0 + dy, player, (dx + dy + 30) % 23);
  }

  // Members are built in this order, so the folder has its path before the two variables below
  // take it, and it outlives them on destruction.
  TTempFolder folder_;
  TScopedEnv home_, windows_;
};

// Built on the first call and shared by the benchmarks here, so steps run by one carry over into
// the next.
TBusyGame& Busy() {
  static TBusyGame game;
  return game;
}

void BM_SaveGameFile(benchmark::State& state) {
  const std::string slot = Busy().Slot();
  for (auto _ : state) {
    std::string error;
    if (!SaveGameFile(slot, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMillisecond);

void BM_LoadGameFile(benchmark::State& state) {
  const std::string slot = Busy().Slot();
  std::string error;
  // Writes the slot first, so there is a game to load even when the save benchmark was filtered
  // out.
  if (!SaveGameFile(slot, &error)) state.SkipWithError(error.c_str());
  for (auto _ : state)
    if (!LoadGameFile(slot, &error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_LoadGameFile)->Unit(benchmark::kMillisecond);

void BM_WorldHash(benchmark::State& state) {
  Busy();
  for (auto _ : state) benchmark::DoNotOptimize(LiveWorldHash());
}
BENCHMARK(BM_WorldHash)->Unit(benchmark::kMillisecond);

// One headless step; at normal speed the game takes one step every 80 ms.
void BM_HeadlessStep(benchmark::State& state) {
  Busy();
  // Counted once before the loop, so the figures counter gives the number at the start, not after
  // the steps.
  int32_t people = 0;
  for (const auto& f : Figures)
    if (f.Owner != NoOwner) ++people;
  for (auto _ : state) RunHeadlessStep();
  state.SetItemsProcessed(state.iterations());
  state.counters["figures"] = people;
  // Game seconds per measured second: 1000 steps stand for 80 s of play, so 2 s of measured time
  // gives 40.
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.080, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessStep);

}  // namespace
