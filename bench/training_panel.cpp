// The training panel on the main window (made without a display): a click that
// starts a training and the right click that cancels it, the panel restored over
// a full job table, and the countdown of 501 running jobs writing their labels.
#include <benchmark/benchmark.h>

#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "shell/TrainingPanel.h"
#include "simulation/PeriodicJobs.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t School = 5;

void PrepareWorld() {
  BindPanelLinks();
  CreateMainForm();
  for (TTrainingJob& j : GameState.TrainingJobs) j = TTrainingJob{}, j.Owner = NoOwner;
  for (int32_t k = 0; k < FigureTypeCount; ++k) GameState.TrainingUnlocked[k][0] = 1;
  GameState.LocalPlayer = 0;
  GameState.SelectedBuilding = School, GameState.SelectedBuildingX = 40, GameState.SelectedBuildingY = 50;
  Buildings[School].Owner = 0, Buildings[School].ConstructionStage = 0;
  Players[0].Money = 1'000'000;
  RestoreTrainingPanel();
}

// Runs of the whole table, each job of a trained person type with a long time left.
void FillJobs() {
  for (int32_t i = 0; i < TrainingJobSlots; ++i) {
    const int32_t type = TrainingButtonTable[size_t(i) % TrainingButtonTable.size()].Type;
    GameState.TrainingJobs[i] = {1'000'000, 40, 55, uint16_t(type), 0, School};
  }
}

void BM_StartAndCancelATraining(benchmark::State& state) {
  PrepareWorld();
  for (auto _ : state) {
    PressTrainingButton(ftHolzfaeller, mbLeft);
    PressTrainingButton(ftHolzfaeller, mbRight);
  }
  benchmark::DoNotOptimize(GameState.TrainingJobs[0]);
}
BENCHMARK(BM_StartAndCancelATraining);

void BM_RestoreThePanelOverAFullJobTable(benchmark::State& state) {
  PrepareWorld();
  FillJobs();
  for (auto _ : state) RestoreTrainingPanel();
}
BENCHMARK(BM_RestoreThePanelOverAFullJobTable);

void BM_CountDownAFullJobTable(benchmark::State& state) {
  PrepareWorld();
  FillJobs();
  for (auto _ : state) CountDownTrainingJobs();
}
BENCHMARK(BM_CountDownAFullJobTable);

}  // namespace
