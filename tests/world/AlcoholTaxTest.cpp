#include "world/AlcoholTax.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "world/EconomyOutcalls.h"
#include "world/WorldBindings.h"

namespace {

class AlcoholTaxTest : public fixture::WorldTest {};

TEST_F(AlcoholTaxTest, RateAndIncomeByLevel) {
  const struct {
    int32_t Level, Word14, Inns, Rate, Income;
  } table[] = {
      {0, 1, 1, 0, 0},  {1, 1, 1, 7, 0},   // 1 x 7 div 10
      {2, 1, 1, 15, 3}, {2, 5, 4, 15, 3},  // the number of inns does not matter
      {3, 1, 1, 24, 0},                    // level 3 sets the rate and brings nothing
      {2, 0, 1, 0, 0},  {2, -3, 1, 0, 0},  // word 14 not positive: no tax
      {2, 1, 0, 15, 0},                    // no inn: the rate, but no income
      {7, 1, 1, 0, 0},  {-1, 1, 1, 0, 0},  // a level from a bad file
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "level " << row.Level << ", word 14 " << row.Word14 << ", inns " << row.Inns);
    auto& p = Players[0];
    p.AlcoholTaxLevel = row.Level;
    p.Word14 = row.Word14;
    p.BuildingCounts[btGasthaus] = row.Inns;
    p.AlcoholTaxRate = -99;
    p.Money = 1000;
    CollectAlcoholTax();
    EXPECT_EQ(p.AlcoholTaxRate, row.Rate);
    EXPECT_EQ(p.Money, 1000 + row.Income);
  }
}

TEST_F(AlcoholTaxTest, OnlyTheLocalPlayerPaysAndTheDayJobsReachIt) {
  GameState.LocalPlayer = 2;
  for (auto& p : Players) {
    p.AlcoholTaxLevel = 2;
    p.Word14 = 1;
    p.BuildingCounts[btGasthaus] = 1;
    p.Money = 1000;
  }
  BindWorldOutcalls();
  EconomyOutcalls.CollectAlcoholTax();
  for (int32_t p = 0; p < MaxPlayers; ++p) EXPECT_EQ(Players[p].Money, p == 2 ? 1003 : 1000) << p;

  GameState.LocalPlayer = 9;  // no such player: nobody pays, nothing breaks
  CollectAlcoholTax();
  EXPECT_EQ(Players[2].Money, 1003);
}

}  // namespace
