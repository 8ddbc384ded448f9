// The per-step passes of the seasons and the end: a month's sprinkle of 1001
// blocks between two ground sheets, and the end tests of four players whose goals
// scan every slot of the world.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "graphics/dx/DXDraws.h"
#include "shell/ResourceSurfaces.h"
#include "shell/SeasonBindings.h"
#include "simulation/EndTests.h"
#include "simulation/Weather.h"
#include "world/GameFlags.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

void BM_SeasonSprinkle(benchmark::State& state) {
  platform::SetVideoMemoryBudget(64u << 20);
  auto dd = std::make_unique<TDirectDraw>(nullptr);
  for (TDirectDrawSurface** sheet : {&GroundSheet, &SeasonGroundSheet}) {
    *sheet = new TDirectDrawSurface(dd.get());
    (*sheet)->SetSize(560, 1800);
  }
  BindSeasonSheets();
  std::memset(&GameState, 0, sizeof GameState);
  GameState.Month = 4;
  for (auto _ : state) DrawSeasonPass();
  GroundSheet = SeasonGroundSheet = nullptr;
}
BENCHMARK(BM_SeasonSprinkle);

void BM_EndTestsOfFourConquerors(benchmark::State& state) {
  std::memset(&GameState, 0, sizeof GameState);
  for (int32_t s = 0; s < BuildingSlots; ++s) Buildings[s].Owner = static_cast<uint16_t>(s % MaxPlayers);
  for (int32_t f = 0; f < FigureSlots; ++f) Figures[f].Owner = static_cast<uint16_t>(f % MaxPlayers);
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p] = TPlayerRecord{};
    Players[p].Inhabitants = 500;
    Players[p].Standing = 24;
    Players[p].BuildingCounts[btHaupthaus] = 1;
    GameState.GoalIds[p] = 40;
  }
  GameState.LastPlayerIndex = 3;
  NetworkGame = 0;
  for (auto _ : state) {
    GameResult = 0;
    RunEndTests();
  }
}
BENCHMARK(BM_EndTestsOfFourConquerors);

}  // namespace
