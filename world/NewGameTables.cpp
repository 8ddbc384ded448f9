/*
 * Holds the fixed cost tables and writes a new game's starting costs, prices and slot values into
 * the world state. The two cost functions only copy; InitGoodsAndBuildingValues also draws from
 * the world's random stream, so its place and loop order affect every later draw.
 */
#include "world/NewGameTables.h"

#include "world/Random.h"
#include "world/WorldData.h"

const std::array<TBuildingCost, BuildingTypeCount> BuildingCostTable = {{
    {1000, 10}, {0, 5},     {0, 8},     {300, 3},   {500, 45},  {1200, 12}, {0, 6},     {0, 9},
    {1300, 13}, {0, 12},    {0, 8},     {0, 8},     {400, 4},   {900, 9},   {1400, 14}, {0, 12},
    {1250, 12}, {1400, 14}, {950, 9},   {0, 9},     {650, 6},   {600, 6},   {2000, 20}, {1800, 18},
    {0, 10},    {1500, 15}, {1450, 14}, {5000, 50}, {3500, 35}, {1750, 17}, {0, 4},     {0, 6},
    {1150, 11}, {1250, 12}, {0, 9},     {0, 8},     {1450, 14}, {850, 8},   {900, 9},   {2450, 24},
}};

const std::array<int32_t, LastPersonType + 1> TrainingCostTable = {600, 400,  500,  650,  900, 550,  750,  850,
                                                                   950, 1100, 1500, 1050, 650, 0,    900,  1000,
                                                                   850, 850,  900,  550,  700, 1250, 1050, 0};

void InitBuildingCostTable() {
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    GameState.BuildingCosts[t][0] = BuildingCostTable[t].Cost;
    GameState.BuildingCosts[t][1] = BuildingCostTable[t].Upkeep;
  }
}

void InitTrainingCostTable() {
  // There may be more figure types than priced person types, so the bound is tested before the
  // table is read.
  for (int32_t k = 0; k < FigureTypeCount; ++k)
    GameState.TrainingCosts[k] = k <= LastPersonType ? TrainingCostTable[k] : 0;
}

void InitGoodsAndBuildingValues() {
  for (int32_t g = 0; g < GoodsCount; ++g) {
    // Drawn in two statements because C++ leaves the order of calls within one expression open.
    // Draws of 5 and 30 give 25.
    const int32_t up = Random(20);
    const int32_t down = Random(40);
    GameState.MarketPrices[g] = up + 50 - down;
    for (auto& p : Players) {
      p.Production[g] = 0;
      p.StorageCapacity[g] = 0;
      p.StockGauge[g] = 0;
      p.Balance[g] = 0;
      p.GoodValues[g] = 4;
      // Replaces the 1 that ResetPlayerRecord stored, since StartNewGame calls this later.
      p.GoodFlags[g] = 0;
    }
  }
  for (auto& b : Buildings) {
    b.State = 1;
    // Free slots draw too, so the number of draws does not depend on what is built.
    b.OutputRate = Random(2) + 1;
    b.Condition = 999;
  }
}
