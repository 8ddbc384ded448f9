// The per-step and day passes of the advisor and the players: the warnings with
// the countdown of every remark's cool-down, four idle market riders that each
// pick a building and look for its tile, the influence of a world full of citizen
// houses and churches, and the scores of four players.
#include <benchmark/benchmark.h>

#include <cstring>

#include "simulation/AdvisorWarnings.h"
#include "simulation/MarketRider.h"
#include "simulation/PlayerScores.h"
#include "simulation/SectorInfluence.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

// Every slot taken, the players in turn, the types given; each building on its
// own tile from the map's far end, so that a search for its tile runs long.
void FillWorld(int32_t typeA, int32_t typeB) {
  std::memset(&GameState, 0, sizeof GameState);
  for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p] = TPlayerRecord{};
    Players[p].Inhabitants = 800;
    Players[p].Money = 4000;
  }
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    auto& b = Buildings[s];
    b = TBauSpritesInfoIndex{};
    b.Owner = static_cast<uint16_t>(s % MaxPlayers);
    b.Type = static_cast<uint16_t>(s % 2 ? typeA : typeB);
    b.State = static_cast<uint16_t>(s % 4);
    b.X = static_cast<uint16_t>(MapSize - 1 - s % 100);
    b.Y = static_cast<uint16_t>(MapSize - 1 - s / 100);
    SetMapBuilding(b.X, b.Y, static_cast<uint16_t>(s));
    ++Players[b.Owner].BuildingCounts[b.Type];
  }
  WorldRandom.Seed(5);
  PresentationRandom.Seed(6);
}

void BM_AdvisorWarningsStep(benchmark::State& state) {
  FillWorld(btBauernhof, btKirche);
  GameFrameCounter = 1000;
  AdvisorRemarksOn = 1;
  for (auto& c : GameState.AdvisorCooldowns) c = 1 << 30;  // every remark silent, every entry counting
  for (auto _ : state) IssueAdvisorWarnings();
}
BENCHMARK(BM_AdvisorWarningsStep);

void BM_FourIdleMarketRiders(benchmark::State& state) {
  FillWorld(btMarkt, btStall);
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    auto& f = Figures[p + 1];
    f = TFigureRecord{};
    f.Owner = static_cast<uint16_t>(p);
    f.Type = ftReiter;
  }
  SendMarketRiders();  // binds the riders; they never leave their tile, so every step picks anew
  for (auto _ : state) SendMarketRiders();
}
BENCHMARK(BM_FourIdleMarketRiders);

void BM_SectorInfluenceDay(benchmark::State& state) {
  FillWorld(btBuergerhaus, btKirche);
  for (auto& cell : SectorLayer.Cells) cell = 130;
  for (auto& p : Players)
    for (int32_t s = 0; s < 4; ++s) p.ChurchSettings[s] = s;
  GameState.AnnexThreshold = 1 << 30;
  for (auto _ : state) {
    std::memset(GameState.SectorInfluence, 0, sizeof GameState.SectorInfluence);  // no growth without end
    RunSectorInfluence();
  }
}
BENCHMARK(BM_SectorInfluenceDay);

void BM_PlayerScores(benchmark::State& state) {
  FillWorld(btBauernhof, btKathedrale);
  for (int32_t f = 1; f < FigureSlots; ++f) {
    Figures[f] = TFigureRecord{};
    Figures[f].Owner = static_cast<uint16_t>(f % MaxPlayers);
    Figures[f].Type = static_cast<uint16_t>(f % FigureTypeCount);
  }
  for (auto _ : state) ComputePlayerScores();
}
BENCHMARK(BM_PlayerScores);

}  // namespace
