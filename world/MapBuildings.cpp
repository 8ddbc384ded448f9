/*
 * Empties the building slots, places the scenario's start buildings, then starts the free training
 * and records hit points.
 */
#include "world/MapBuildings.h"

#include "world/Placement.h"
#include "world/Training.h"
#include "world/WorldData.h"

void PlaceMapBuildings() {
  for (auto& b : Buildings) b.Owner = NoOwner;
  // Free placements: the map's buildings cost their owner nothing.
  for (const auto& b : GameState.StartBuildings)
    if (b.Owner != NoOwner) PlaceBuilding(b.X, b.Y, b.Owner, 0, b.Type);
  // Follows the placements, so the start buildings already stand.
  StartFreeTrainingAtType23();
  for (int32_t f = 1; f < FigureSlots; ++f) GameState.FigureMaxHitPoints[f] = Figures[f].HitPoints;
}
