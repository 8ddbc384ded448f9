#pragma once
// A world for the goal and end tests: four players taking part, each holding one
// figure so that nobody counts as eliminated, and no trade record in use.
#include <cstring>

#include "fixtures/WorldFixture.h"
#include "simulation/SimulationStep.h"
#include "world/GameFlags.h"

namespace goals {

inline int32_t NextBuildingSlot = 1;
inline int32_t NextFigureSlot = 1;

inline void AddBuilding(int32_t p, int32_t type, int32_t x = 10, int32_t y = 10) {
  auto& b = Buildings[NextBuildingSlot++];
  b.Owner = static_cast<uint16_t>(p);
  b.Type = static_cast<uint16_t>(type);
  b.X = static_cast<uint16_t>(x);
  b.Y = static_cast<uint16_t>(y);
  b.OutputRate = 1;
  ++Players[p].BuildingCounts[type];
}

inline void AddFigure(int32_t p, int32_t type) {
  auto& f = Figures[NextFigureSlot++];
  f.Owner = static_cast<uint16_t>(p);
  f.Type = static_cast<uint16_t>(type);
  ++Players[p].FigureCounts[type];
}

// Takes every holding from the player.
inline void Eliminate(int32_t p) {
  for (auto& f : Figures)
    if (f.Owner == p) f.Owner = NoOwner;
  for (auto& b : Buildings)
    if (b.Owner == p) b.Owner = NoOwner;
}

class GoalWorldTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    NetworkGame = 0;
    IsHost = 0;
    GameResult = 0;
    GameFrameCounter = 0;
    NextBuildingSlot = NextFigureSlot = 1;
    GameState.LastPlayerIndex = 3;
    std::memset(GameState.TradeContracts, 0, sizeof GameState.TradeContracts);
    for (auto& player : GameState.TradeContracts)
      for (auto& record : player) record[0] = 255;
    for (int32_t p = 0; p < MaxPlayers; ++p) {
      AddFigure(p, ftBauer);
      GameState.HomeSector[p] = p;
    }
  }
  void TearDown() override {
    GameResult = 0;
    NetworkGame = 0;
    IsHost = 0;
    GameFrameCounter = 0;
  }
};

}  // namespace goals
