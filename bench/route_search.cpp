// The dearest route searches on a full 224 x 224 map: every order runs two walks,
// each clearing the route marks and testing up to 1001 positions.
#include <benchmark/benchmark.h>

#include <cstring>

#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t Figure = 1;

void ResetWorld() {
  std::memset(&GameState, 0, sizeof GameState);
  std::memset(GroundLayer.Cells, 0, sizeof GroundLayer.Cells);
  std::memset(FigureLayer.Cells, 0, sizeof FigureLayer.Cells);
  for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
  for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
  WorldRandom.Seed(42);
}

void PlaceFigure(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  auto& f = Figures[Figure];
  f.Owner = 0;
  f.X = x;
  f.Y = y;
  f.TargetX = tx;
  f.TargetY = ty;
  SetMapFigure(x, y, Figure);
}

// A maze of long east-west corridors, 1 wall row between them, linked at
// alternating ends: the way to a target below runs through every corridor.
void BuildSerpentine() {
  std::memset(TerrainLayer.Cells, 40, sizeof TerrainLayer.Cells);
  for (int32_t row = 2; row <= 220; row += 2) {
    for (int32_t x = 2; x <= 220; ++x) SetMapTerrain(x, row, 255);
    const bool linkEast = (row / 2) % 2 == 1;
    if (row + 2 <= 220) SetMapTerrain(linkEast ? 220 : 2, row + 1, 255);
  }
}

// Open ground with the target walled in: both walks wander until their 400 steps
// run out, escape steps included once they box themselves in.
void BuildWalledTarget() {
  std::memset(TerrainLayer.Cells, 255, sizeof TerrainLayer.Cells);
  for (int32_t x = 100; x <= 104; ++x)
    for (int32_t y = 100; y <= 104; ++y)
      if (x == 100 || x == 104 || y == 100 || y == 104) SetMapTerrain(x, y, 40);
}

// A figure that cannot take a single step: every iteration tests all neighbours
// and draws for an escape, 1001 times per walk.
void BuildBoxedIn() {
  std::memset(TerrainLayer.Cells, 40, sizeof TerrainLayer.Cells);
  SetMapTerrain(50, 50, 255);
}

// Plans the same order again and again from the map the builder drew.
void RunOrder(benchmark::State& state, void (*build)(), int32_t x, int32_t y, int32_t tx, int32_t ty) {
  ResetWorld();
  build();
  PlaceFigure(x, y, tx, ty);
  for (auto _ : state) {
    FindRoute(Figure);
    benchmark::DoNotOptimize(GameState.RouteResult[1].Length);
  }
}

// Three corridors down: about 440 steps, just too far for a route.
void BM_RouteSerpentineMaze(benchmark::State& state) { RunOrder(state, BuildSerpentine, 2, 2, 2, 8); }
BENCHMARK(BM_RouteSerpentineMaze)->Unit(benchmark::kMicrosecond);

void BM_RouteUnreachableTarget(benchmark::State& state) { RunOrder(state, BuildWalledTarget, 20, 102, 102, 102); }
BENCHMARK(BM_RouteUnreachableTarget)->Unit(benchmark::kMicrosecond);

void BM_RouteBoxedIn(benchmark::State& state) { RunOrder(state, BuildBoxedIn, 50, 50, 150, 150); }
BENCHMARK(BM_RouteBoxedIn)->Unit(benchmark::kMicrosecond);

void BM_RouteToBuildingAcrossTheMap(benchmark::State& state) {
  ResetWorld();
  std::memset(TerrainLayer.Cells, 255, sizeof TerrainLayer.Cells);
  for (int32_t x = 200; x < 208; ++x)
    for (int32_t y = 200; y < 210; ++y) {
      SetMapTerrain(x, y, 2);
      SetMapBuilding(x, y, 5);
    }
  PlaceFigure(5, 5, 203, 203);
  Figures[Figure].HeadingForBuildingFlag = 1;
  Figures[Figure].TargetBuilding = 5;
  for (auto _ : state) {
    Figures[Figure].TargetX = Figures[Figure].TargetY = 203;
    FindRouteToBuilding(Figure);
    benchmark::DoNotOptimize(GameState.RouteResult[0].Length);
  }
}
BENCHMARK(BM_RouteToBuildingAcrossTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace
