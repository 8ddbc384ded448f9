#pragma once
// The tables and panel values a new game starts from: building and training costs,
// market prices, per-good start values and the building slots' start values.
#include <array>
#include <cstdint>

#include "world/WorldTypes.h"

struct TBuildingCost {
  int32_t Cost;    // Taler; 0 = founded by a figure for free
  int32_t Upkeep;  // Taler per month and building
};
extern const std::array<TBuildingCost, BuildingTypeCount> BuildingCostTable;
extern const std::array<int32_t, LastPersonType + 1> TrainingCostTable;

// GameState.BuildingCosts := the table above.
void InitBuildingCostTable();
// GameState.TrainingCosts := the table above for person types 0..23; 0 for the rest.
void InitTrainingCostTable();
// Market prices 0..20 := Random(20) + 50 - Random(40) (11..69), drawn in that
// order; every player's per-good values to their start; every building slot's
// state 1, workers Random(2) + 1 and condition 999.
void InitGoodsAndBuildingValues();
