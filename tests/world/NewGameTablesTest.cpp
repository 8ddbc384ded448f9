/*
 * Checks what the start of a new game writes into the global world records: fixed costs for
 * buildings and training, then market prices and start values for goods and buildings that are
 * partly drawn from WorldRandom. Each test runs the initialiser it checks, so the tests do not
 * depend on their order.
 */
#include "world/NewGameTables.h"

#include <gtest/gtest.h>

#include "world/Random.h"
#include "world/WorldData.h"

namespace {

TEST(NewGameTablesTest, BuildingCosts) {
  InitBuildingCostTable();
  int32_t free = 0;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    free += GameState.BuildingCosts[t][0] == 0;
    EXPECT_GT(GameState.BuildingCosts[t][1], 0) << t;
  }
  // The exact count and the list together mean that no other type costs nothing.
  EXPECT_EQ(free, 14);  // the types that figures found
  for (int32_t t : {btPelzjaegerhuette, btBauernhof, btHolzfaellerhuette, btErzbergwerk, btSteinbruch, btBuergerhaus,
                    btZinnbergwerk, btKirche, btGoldschuerfanlage, btFischerhuette, btWeingut, btSeidenplantage,
                    btKohlebergwerk, btTongrube})
    EXPECT_EQ(GameState.BuildingCosts[t][0], 0) << t;
  struct TCost {
    int32_t Type, Cost, Upkeep;
  };
  // Upkeep in these samples is a hundredth of the cost, rounded down, as in 2450 to 24;
  // btHaupthaus is the exception with 45.
  for (const TCost c : {TCost{btKathedrale, 5000, 50}, TCost{btHaupthaus, 500, 45}, TCost{btAusbildungshaus, 1000, 10},
                        TCost{btArena, 2450, 24}, TCost{btHafen, 3500, 35}, TCost{btWasserreservoir, 850, 8}}) {
    EXPECT_EQ(GameState.BuildingCosts[c.Type][0], c.Cost) << c.Type;
    EXPECT_EQ(GameState.BuildingCosts[c.Type][1], c.Upkeep) << c.Type;
  }
}

TEST(NewGameTablesTest, TrainingCosts) {
  // Filled with -1 first, so a 0 read later was written by the initialiser and is not left over.
  for (auto& c : GameState.TrainingCosts) c = -1;
  InitTrainingCostTable();
  EXPECT_EQ(GameState.TrainingCosts[ftBauer], 600);
  EXPECT_EQ(GameState.TrainingCosts[ftSicherheitsposten], 650);
  EXPECT_EQ(GameState.TrainingCosts[ftGoldschuerfer], 1500);
  EXPECT_EQ(GameState.TrainingCosts[ftReiter], 0);
  EXPECT_EQ(GameState.TrainingCosts[ftSaboteur], 1250);
  EXPECT_EQ(GameState.TrainingCosts[ftPrinz], 0);
  for (int32_t k = ftFischerboot; k < FigureTypeCount; ++k) EXPECT_EQ(GameState.TrainingCosts[k], 0);
}

TEST(NewGameTablesTest, MarketPricesStayWithin11To69) {
  int32_t lowest = 1000, highest = -1000;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    WorldRandom.Seed(seed);
    InitGoodsAndBuildingValues();
    for (const int32_t price : GameState.MarketPrices) {
      lowest = std::min(lowest, price);
      highest = std::max(highest, price);
    }
  }
  // The first two checks are the hard limits. The next two demand that 300 seeds come near both
  // ends, so a price stuck in the middle fails.
  EXPECT_GE(lowest, 11);
  EXPECT_LE(highest, 69);
  EXPECT_LT(lowest, 20);
  EXPECT_GT(highest, 60);
}

TEST(NewGameTablesTest, PerGoodAndBuildingStartValues) {
  for (auto& p : Players) {
    p = TPlayerRecord{};
    // Stale values in each field show that the initialiser really resets it.
    for (int32_t g = 0; g < GoodsCount; ++g)
      p.Production[g] = p.StorageCapacity[g] = p.StockGauge[g] = p.Balance[g] = 9, p.GoodFlags[g] = 1;
  }
  Buildings[5].Owner = 2;
  WorldRandom.Seed(3);
  InitGoodsAndBuildingValues();
  for (const auto& p : Players) {
    for (int32_t g = 0; g < GoodsCount; ++g) {
      EXPECT_EQ(p.Production[g], 0);
      EXPECT_EQ(p.StorageCapacity[g], 0);
      EXPECT_EQ(p.StockGauge[g], 0);
      EXPECT_EQ(p.Balance[g], 0);
      EXPECT_EQ(p.GoodValues[g], 4);
      EXPECT_EQ(p.GoodFlags[g], 0);
    }
  }
  int32_t twos = 0;
  for (const auto& b : Buildings) {
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.Condition, 999);
    EXPECT_TRUE(b.OutputRate == 1 || b.OutputRate == 2);
    twos += b.OutputRate == 2;
  }
  // The limits lie 106 to either side of 256, loose enough for a random split between the two
  // rates but not for a lopsided one.
  EXPECT_GT(twos, 150);
  EXPECT_LT(twos, 362);
  EXPECT_EQ(Buildings[5].Owner, 2);  // owners are left to the start buildings
}

}  // namespace
