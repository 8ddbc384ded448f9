// The building info pages: a standard page's refresh (three gauges, the intensity
// picture, two labels and the goods picture) and the church page's, with the main
// window built but no pictures loaded; and a level button's click in a single game.
#include <benchmark/benchmark.h>

#include "multiplayer/MultiplayerBindings.h"
#include "shell/BuildingPageButtons.h"
#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "world/WorldData.h"

namespace {

void Prepare(int32_t type) {
  BindPanelLinks();
  BindNetOutcalls();
  CreateMainForm();
  TBauSpritesInfoIndex& b = Buildings[9];
  b.X = b.Y = 40;
  b.Owner = 0;
  b.Type = static_cast<uint16_t>(type);
  b.State = 2;
  b.OutputRate = 6;
  GameState.LocalPlayer = 0;
  GameState.SelectedBuilding = 9;
  GameState.AnnexThreshold = 2250;
}

void BM_RefreshStandardPage(benchmark::State& state) {
  Prepare(btSchmiede);
  for (auto _ : state) {
    Players[0].StockGauge[13] = static_cast<int32_t>(state.iterations() % 38);
    UpdateBuildingInfoPanel(btSchmiede);
  }
  FreeMainForm();
}
BENCHMARK(BM_RefreshStandardPage);

void BM_RefreshChurchPage(benchmark::State& state) {
  Prepare(btKirche);
  for (auto _ : state) UpdateBuildingInfoPanel(btKirche);
  FreeMainForm();
}
BENCHMARK(BM_RefreshChurchPage);

void BM_ClickLevelButton(benchmark::State& state) {
  Prepare(btSchmiede);
  for (auto _ : state) benchmark::DoNotOptimize(ClickLevelButton("PowerImage8"));
  FreeMainForm();
}
BENCHMARK(BM_ClickLevelButton);

}  // namespace
