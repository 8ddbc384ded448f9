// The economy's periodic passes on a busy four-player world: every building slot
// in use by a producing type, deposits and soil on the whole map.
#include <benchmark/benchmark.h>

#include <cstring>

#include "simulation/Production.h"
#include "simulation/Unlocks.h"
#include "world/MapLayers.h"
#include "world/MarketPrices.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

// Times four periodic economy passes, each on a world that BuildEconomy sets up once before the
// timed loop. Changes a pass makes carry over into the next iteration; only the delivery benchmark
// puts the stocks back between passes.
constexpr int32_t ProducingTypes[] = {1, 2, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 19, 24, 25, 30, 31, 32, 34, 35};

void BuildEconomy() {
  std::memset(&GameState, 0, sizeof GameState);
  ResetPanelLinks();
  // Fixed seeds let each benchmark start from the same random sequences.
  WorldRandom.Seed(7);
  AuthorityRandom.Seed(8);
  for (int32_t i = 0; i < MapCells; ++i) {
    // The first of a cell's three bytes cycles through 2 to 7: cell 7 gets 2 + 1 = 3.
    TripleByteLayer.Bytes[i * 3] = static_cast<uint8_t>(2 + i % 6);
    TripleByteLayer.Bytes[i * 3 + 1] = 200;
    TripleByteLayer.Bytes[i * 3 + 2] = 100;
  }
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    auto& b = Buildings[s];
    b = TBauSpritesInfoIndex{};
    // Most slots the local player's, so the pass has the most to do.
    b.Owner = static_cast<uint16_t>(s % 8 < 5 ? 0 : s % MaxPlayers);
    // The 20 must equal the length of ProducingTypes; slot 23 takes entry 3, type 6.
    b.Type = static_cast<uint16_t>(ProducingTypes[s % 20]);
    b.X = static_cast<uint16_t>((s * 7) % 200 + 10);
    b.Y = static_cast<uint16_t>((s * 13) % 200 + 10);
    b.State = 1 + s % 3;
    b.OutputRate = 2;
  }
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p] = TPlayerRecord{};
    Players[p].Inhabitants = 800;
    for (auto& stock : Players[p].Stocks) stock = 400;
    // Not tallied from the slots above: player 2 simply gets a count of 2 for type 10.
    Players[p].BuildingCounts[p * 5] = 2;
  }
  for (auto& price : GameState.MarketPrices) price = 50;
}

void BM_ProductionPass(benchmark::State& state) {
  BuildEconomy();
  for (auto _ : state) RunBuildingProduction();
}
BENCHMARK(BM_ProductionPass);

void BM_DeliverProduction(benchmark::State& state) {
  BuildEconomy();
  for (auto _ : state) {
    DeliverProduction();
    // Every delivery thus starts from stocks of 400; the refill is inside the timed loop and adds
    // to the result.
    for (auto& p : Players)
      for (auto& stock : p.Stocks) stock = 400;
  }
}
BENCHMARK(BM_DeliverProduction);

void BM_AdjustMarketPrices(benchmark::State& state) {
  BuildEconomy();
  for (auto _ : state) AdjustMarketPrices();
}
BENCHMARK(BM_AdjustMarketPrices);

void BM_CheckPlayerMilestones(benchmark::State& state) {
  BuildEconomy();
  for (auto _ : state) CheckPlayerMilestones();
}
BENCHMARK(BM_CheckPlayerMilestones);

}  // namespace
