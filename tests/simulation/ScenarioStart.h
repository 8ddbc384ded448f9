#pragma once
// A new game on a generated scenario, as the shell starts one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fixtures/MapFixture.h"
#include "tools/SampleMaps.h"
#include "world/NewGame.h"
#include "world/PanelLinks.h"
#include "world/Placement.h"
#include "world/Training.h"
#include "world/WorldData.h"

// What the shell's start-of-game population does with the map's start buildings.
inline void PlaceStartBuildingsOfTheMap() {
  for (const auto& b : GameState.StartBuildings)
    if (b.Owner != NoOwner) PlaceBuilding(b.X, b.Y, b.Owner, 0, b.Type);
  StartFreeTrainingAtType23();
}

// Writes the sample map of the number into the home, starts a four-player game on
// it at player 0 with the seed and places the start buildings. The outcall tables
// are bound by the caller first.
inline void StartSampleGame(const TTempHome& home, int32_t number, uint64_t seed) {
  const std::string name = "World" + std::to_string(number);
  home.WriteMap(name, *GenerateSampleMap(number));
  ResetPanelLinks();
  TNewGameSetup setup;
  setup.LocalPlayer = 0;
  setup.LastPlayerIndex = 3;
  setup.MapName = name;
  setup.Seed = seed;
  std::string error;
  ASSERT_TRUE(StartNewGame(setup, &error)) << error;
  PlaceStartBuildingsOfTheMap();
  GameState.GameRunning = 1;
}
