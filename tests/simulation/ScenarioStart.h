#pragma once
// A new game on a generated scenario, as the shell starts one.
#include "world/Placement.h"
#include "world/Training.h"
#include "world/WorldData.h"

// What the shell's start-of-game population does with the map's start buildings.
inline void PlaceStartBuildingsOfTheMap() {
  for (const auto& b : GameState.StartBuildings)
    if (b.Owner != NoOwner) PlaceBuilding(b.X, b.Y, b.Owner, 0, b.Type);
  StartFreeTrainingAtType23();
}
