#pragma once
// A busy four-player world for the step benchmarks: every building slot in use,
// a quarter of them under construction, every figure slot in use.
#include <cstring>

#include "shell/GameBindings.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/WorldData.h"

inline void BuildBusyWorld() {
  std::memset(&GameState, 0, sizeof GameState);
  BindGameOutcalls();  // the step as the game runs it
  ResetPanelLinks();
  WorldRandom.Seed(7);
  for (auto& j : GameState.TrainingJobs) j.Owner = NoOwner;
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    auto& b = Buildings[s];
    b = TBauSpritesInfoIndex{};
    b.Owner = static_cast<uint16_t>(s % MaxPlayers);
    b.Type = static_cast<uint16_t>(s % BuildingTypeCount);
    b.X = static_cast<uint16_t>((s * 7) % 200 + 10);
    b.Y = static_cast<uint16_t>((s * 13) % 200 + 10);
    b.Condition = 999;
    b.ConstructionTimeLeft = s % 4 == 0 ? 1000000 : 0;
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    auto& fig = Figures[f];
    fig = TFigureRecord{};
    fig.Owner = static_cast<uint16_t>(f % MaxPlayers);
    fig.Type = static_cast<uint16_t>(f % 24);
    fig.X = fig.TargetX = (f * 3) % 224;
    fig.Y = fig.TargetY = (f * 5) % 224;
    fig.HitPoints = 999;
  }
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p] = TPlayerRecord{};
    Players[p].Money = 1000000;
    Players[p].Inhabitants = 500;
  }
  GameState.GameRunning = 1;
  GameState.WeatherEnabled = 1;
  GameState.TrainingTickCountdown = 14;
  GameState.LocalPlayer = 0;
  GameState.LastDay = GameState.Day;
  GameState.LastMonth = GameState.Month;
}
