// One movement pass over a full figure table: 400 figures walking their routes
// across an open 224 x 224 map.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "simulation/FigureMovement.h"
#include "world/FigureStepTables.h"
#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/WorldData.h"

namespace {

// Times MoveFigures on 400 walkers that SetUpWalkers places and routes. Save copies the figures,
// their map layer and their routes once; the timed loop calls Restore at intervals, with the clock
// stopped, so that the walkers keep walking.
struct TSnapshot {
  TFigureRecord figures[FigureSlots];
  TMapLayer16 figureLayer;
  TFigureRoute routes[FigureSlots];
};

void Save(TSnapshot& s) {
  std::memcpy(s.figures, Figures, sizeof Figures);
  s.figureLayer = FigureLayer;
  std::memcpy(s.routes, GameState.FigureRoute, sizeof s.routes);
}

// The three parts go back together, since a figure's position, its tile in the layer and its route
// must agree. The random generator is not rewound.
void Restore(const TSnapshot& s) {
  std::memcpy(Figures, s.figures, sizeof Figures);
  FigureLayer = s.figureLayer;
  std::memcpy(GameState.FigureRoute, s.routes, sizeof s.routes);
}

// 20 x 20 walkers, 10 tiles apart, each sent 20 tiles east; half of them fast.
void SetUpWalkers() {
  std::memset(&GameState, 0, sizeof GameState);
  std::memset(TerrainLayer.Cells, 255, sizeof TerrainLayer.Cells);
  std::memset(GroundLayer.Cells, 0, sizeof GroundLayer.Cells);
  std::memset(FigureLayer.Cells, 0, sizeof FigureLayer.Cells);
  std::memset(SectorLayer.Cells, 255, sizeof SectorLayer.Cells);
  for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
  // Owner 0 is a real player here, so a cleared record alone would still look owned; NoOwner marks
  // the slot as unowned.
  for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
  ClearAllRoutes();
  InitPersonAnimations();
  WorldRandom.Seed(7);
  int32_t n = 1;
  for (int32_t i = 0; i < 20; ++i)
    for (int32_t j = 0; j < 20; ++j, ++n) {
      auto& f = Figures[n];
      f.Owner = static_cast<uint16_t>(n % 4);
      f.Type = static_cast<uint16_t>(n % 2 == 0 ? ftBauer : ftKundschafter);
      f.Direction = 3;
      // The last column starts at 2 + 190 = 192 and heads for 212, still inside the map.
      f.X = 2 + 10 * i;
      f.Y = 5 + 10 * j;
      f.TargetX = f.X + 20;
      // The target row shifts by -1, 0 or 1: walker 3 gets -1, walker 4 gets 0.
      f.TargetY = f.Y + (n % 3) - 1;
      f.HitPoints = 999;
      SetMapFigure(f.X, f.Y, static_cast<uint16_t>(n));
      // FindRoute receives just the number, so position and target must be in the record first.
      FindRoute(n);
    }
}

void BM_MoveFigures400Walkers(benchmark::State& state) {
  SetUpWalkers();
  auto start = std::make_unique<TSnapshot>();
  Save(*start);
  int32_t passes = 0;
  for (auto _ : state) {
    // The first stretch has 99 passes; later ones have 100, because the pass right after a restore
    // is not counted.
    if (++passes == 100) {  // before the first routes run out
      state.PauseTiming();
      Restore(*start);
      passes = 0;
      state.ResumeTiming();
    }
    MoveFigures();
  }
}
BENCHMARK(BM_MoveFigures400Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace
