// The price drift with scripted draws, and the level tables of the market pages.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fixtures/EconomyRecorder.h"
#include "world/MarketPrices.h"

namespace {

using fixture::TDraw;

// One market situation for the first good, with the draws it will get. A draw is written as its
// range and its result, so {4, 2} is a 2 drawn out of 0 to 3.
struct TDriftCase {
  const char* Name;
  int32_t Demand;  // "Korn" demand: the first good of the drift
  int32_t Supply;
  int32_t Price;
  std::vector<TDraw> Draws;
  int32_t NewPrice;
  int32_t KornDraws;  // draws the first good takes; every other good takes one
};

// Every other good has plenty in stock, so it only draws its chance.
void SetMarket(const TDriftCase& c) {
  fixture::ClearEconomyWorld();
  // Korn demand is a tenth of the inhabitants, hence the factor 10.
  Players[0].Inhabitants = c.Demand * 10;
  Players[1].Inhabitants = 100;  // not above 100: asks nothing
  // The supply is split over two players, so the drift has to add up the stocks; 501 becomes 250
  // and 251.
  Players[1].Stocks[gKorn] = c.Supply / 2;
  Players[2].Stocks[gKorn] = c.Supply - c.Supply / 2;
  // The loop starts at 1 to leave Korn out, whose supply would otherwise be swamped.
  for (int32_t g = 1; g < GoodsCount; ++g) Players[3].Stocks[g] = 1000000;
  for (auto& p : GameState.MarketPrices) p = 50;
  GameState.MarketPrices[gKorn] = c.Price;
}

class DriftTest : public testing::TestWithParam<TDriftCase> {};

TEST_P(DriftTest, PriceAndDrawsFollowTheBalance) {
  const TDriftCase& c = GetParam();
  SetMarket(c);
  fixture::RecordEconomyOutcalls();
  // The copies are taken after the draws are scripted, so the count below covers the drift alone.
  // The drift must use AuthorityRandom and leave WorldRandom untouched.
  ASSERT_TRUE(fixture::ScriptDraws(AuthorityRandom, c.Draws));
  const TRandomStream before = AuthorityRandom;
  const TRandomStream world = WorldRandom;

  AdjustMarketPrices();

  EXPECT_EQ(GameState.MarketPrices[gKorn], c.NewPrice);
  // Korn takes the draws of its case and each other market good takes one for its chance.
  EXPECT_EQ(fixture::DrawsBetween(before, AuthorityRandom), c.KornDraws + MarketGoodsCount - 1);
  EXPECT_EQ(WorldRandom.State(), world.State());
  EXPECT_EQ(GameState.MarketPrices[gNone20], 50);
  EXPECT_EQ(fixture::CountCalls("SendMarketPrices"), 1);
}

// The step is 1 and grows by 1 after each 500 of difference: a shortage of 500 lifts the price by
// 1, one of 501 by 2. A shortage also draws a ceiling of 1000 plus 0 to 99, even when the chance
// misses, and a price above it is drawn anew: 1099 + 1 = 1100 exceeds 1099, so it becomes 1000 +
// 0. A surplus draws no ceiling and stops at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriftTest,
    testing::Values(TDriftCase{"Shortage1Rises1", 11, 10, 100, {{4, 2}, {100, 50}}, 101, 2},
                    TDriftCase{"Shortage500Rises1", 510, 10, 100, {{4, 2}, {100, 50}}, 101, 2},
                    TDriftCase{"Shortage501Rises2", 511, 10, 100, {{4, 2}, {100, 50}}, 102, 2},
                    TDriftCase{"Shortage1001Rises3", 1011, 10, 100, {{4, 2}, {100, 50}}, 103, 2},
                    TDriftCase{"Shortage1501Rises4", 1511, 10, 100, {{4, 2}, {100, 50}}, 104, 2},
                    TDriftCase{"ShortageMissStaysButDrawsCeiling", 1511, 10, 100, {{4, 1}, {100, 50}}, 100, 2},
                    TDriftCase{"CeilingBelowPriceRedraws", 20, 10, 1050, {{4, 0}, {100, 20}, {100, 7}}, 1007, 3},
                    TDriftCase{"CeilingAbovePriceKeeps", 20, 10, 1050, {{4, 0}, {100, 60}}, 1050, 2},
                    TDriftCase{"RiseAboveCeilingRedraws", 20, 10, 1099, {{4, 2}, {100, 99}, {100, 0}}, 1000, 3},
                    TDriftCase{"EqualCountsAsSurplus", 10, 10, 100, {{4, 2}}, 99, 1},
                    TDriftCase{"Surplus501Falls2", 0, 501, 100, {{4, 2}}, 98, 1},
                    TDriftCase{"Surplus1501FallsToTheFloor", 0, 1501, 8, {{4, 2}}, 6, 1},
                    TDriftCase{"FloorStays", 0, 10, 6, {{4, 2}}, 6, 1},
                    TDriftCase{"SurplusMissStays", 0, 10, 100, {{4, 3}}, 100, 1}),
    [](const testing::TestParamInfo<TDriftCase>& info) { return info.param.Name; });

// Each good's demand is the inhabitants divided by its own divisor: with a supply
// of 1000, the inhabitants that make a demand of 1001 lift the price, one fewer
// (a demand of 1000, no shortage) lowers it.
TEST(DriftTest, EachGoodsDemandHasItsOwnDivisor) {
  const struct {
    int32_t Good, Divisor;
  } table[] = {
      {gKorn, 10},  {gVieh, 20},  {gFisch, 10},   {gGold, 100},    {gErz, 50},
      {gZinn, 70},  {gKohle, 80}, {gHolz, 40},    {gStein, 60},    {gPelze, 70},
      {gTon, 40},   {gBuecher, 90}, {gTopfwaren, 60}, {gSchmiedewaren, 50}, {gBier, 80},
      {gWaffen, 100}, {gSanitaetswaren, 100}, {gStoffe, 40}, {gSeide, 70}, {gWein, 70},
  };
  for (const auto& row : table) {
    for (const int32_t less : {0, 1}) {
      SCOPED_TRACE(testing::Message() << row.Good << (less ? " no shortage" : " shortage"));
      fixture::ClearEconomyWorld();
      fixture::RecordEconomyOutcalls();
      for (int32_t g = 0; g < GoodsCount; ++g) Players[3].Stocks[g] = g == row.Good ? 0 : 1000000;
      Players[1].Stocks[row.Good] = 1000;
      // Integer division decides: for Korn 10010 / 10 is 1001, a shortage of 1, while 10009 / 10
      // is 1000, which the supply covers.
      Players[0].Inhabitants = row.Divisor * 1001 - less;
      for (auto& price : GameState.MarketPrices) price = 100;
      AuthorityRandom.Seed(5);
      // One round may miss its chance, so forty are run. With steps of 1 the price stays between
      // 60 and 140, away from floor and ceiling.
      for (int32_t i = 0; i < 40; ++i) AdjustMarketPrices();
      if (less == 0) {
        EXPECT_GT(GameState.MarketPrices[row.Good], 100);
      } else {
        EXPECT_LT(GameState.MarketPrices[row.Good], 100);
      }
    }
  }
}

TEST(DriftTest, OnlyTheAuthorityDrifts) {
  SetMarket(TDriftCase{"", 1511, 10, 100, {}, 0, 0});
  // Without authority the drift must return before it draws or sends anything, though the shortage
  // is large.
  fixture::RecordEconomyOutcalls(false);
  const TRandomStream before = AuthorityRandom;
  AdjustMarketPrices();
  EXPECT_EQ(GameState.MarketPrices[gKorn], 100);
  EXPECT_EQ(AuthorityRandom.State(), before.State());
  EXPECT_TRUE(fixture::EconomyCalls.empty());
}

TEST(DriftTest, HugeNumbersNeitherOverflowNorLeaveTheRange) {
  SetMarket(TDriftCase{"", 0, 0, INT_MAX, {}, 0, 0});
  // The four populations together exceed 32 bits, and a rise from INT_MAX would overflow. The
  // price lies above the ceiling of 1005, so the second draw sets it to 1009.
  for (auto& p : Players) p.Inhabitants = INT_MAX;
  GameState.MarketPrices[gKorn] = INT_MAX;
  fixture::RecordEconomyOutcalls();
  ASSERT_TRUE(fixture::ScriptDraws(AuthorityRandom, {{4, 2}, {100, 5}, {100, 9}}));
  AdjustMarketPrices();
  EXPECT_EQ(GameState.MarketPrices[gKorn], 1009);
}

struct TQuantityCase {
  int32_t Stock;
  int32_t Levels[OfferLevels];
};

// The levels are a sixth, a quarter, seven tenths, the whole stock, and the stock less the
// balances, which are zero here. Level 2 divides first: 60 / 10 * 7 = 42, but 7 / 10 * 7 = 0. A
// negative stock gives 0 for the shares and passes through at levels 3 and 4.
TEST(OfferLevelsTest, QuantityAtEachLevel) {
  const TQuantityCase cases[] = {
      {0, {0, 0, 0, 0, 0}},       {1, {0, 0, 0, 1, 1}},    {7, {1, 1, 0, 7, 7}},
      {60, {10, 15, 42, 60, 60}}, {-5, {0, 0, 0, -5, -5}},
  };
  for (const auto& c : cases) {
    fixture::ClearEconomyWorld();
    Players[2].Stocks[gHolz] = c.Stock;
    for (int32_t level = 0; level < OfferLevels; ++level)
      EXPECT_EQ(OfferQuantityAtLevel(2, gHolz, level), c.Levels[level]) << c.Stock << " level " << level;
  }
}

TEST(OfferLevelsTest, LevelFourTakesAwayEveryPlayersBalance) {
  fixture::ClearEconomyWorld();
  Players[1].Stocks[gHolz] = 7;
  Players[0].Balance[gHolz] = 4;
  Players[3].Balance[gHolz] = 6;
  Players[2].Balance[gHolz] = -1;
  // 7 - (4 + 6 - 1) = -2: the result may be negative, so a caller has to limit it. A level, player
  // or good out of range gives 0.
  EXPECT_EQ(OfferQuantityAtLevel(1, gHolz, 4), -2);
  EXPECT_EQ(OfferQuantityAtLevel(1, gHolz, 5), 0);
  EXPECT_EQ(OfferQuantityAtLevel(4, gHolz, 3), 0);
  EXPECT_EQ(OfferQuantityAtLevel(1, GoodsCount, 3), 0);
}

// The order of rounding matters: level 0 multiplies first, 6 * 2 / 7 = 1, while level 3 halves
// first, 7 / 2 * 3 = 9. Results past INT_MAX are held at INT_MAX, and the doubling at level 0
// needs a wider type.
TEST(OfferLevelsTest, PriceAtEachLevel) {
  struct TCase {
    int32_t Price;
    int32_t Levels[OfferLevels];
  };
  const TCase cases[] = {
      {6, {1, 3, 6, 9, 16}},
      {7, {2, 3, 7, 9, 16}},
      {50, {14, 25, 50, 75, 128}},
      {INT_MAX, {613566756, 1073741823, INT_MAX, INT_MAX, INT_MAX}},
  };
  for (const auto& c : cases) {
    fixture::ClearEconomyWorld();
    GameState.MarketPrices[gStein] = c.Price;
    for (int32_t level = 0; level < OfferLevels; ++level)
      EXPECT_EQ(OfferPriceAtLevel(gStein, level), c.Levels[level]) << c.Price << " level " << level;
  }
  EXPECT_EQ(OfferPriceAtLevel(gStein, -1), 0);
  EXPECT_EQ(OfferPriceAtLevel(-1, 2), 0);
}

// Each pair sits on one side of a boundary: from 17 up is level 0, 5 to 16 level 1, -1 to 4 level
// 2, -11 to -2 level 3, below that 4. The balance counts just while the local player has stock;
// without any the result is 255.
TEST(GoodLevelsTest, StockLevelBoundaries) {
  const std::pair<int32_t, int32_t> cases[] = {{17, 0}, {16, 1},  {5, 1},   {4, 2},      {-1, 2},
                                               {-2, 3}, {-11, 3}, {-12, 4}, {INT_MIN, 4}};
  for (const auto& [balance, level] : cases) {
    fixture::ClearEconomyWorld();
    GameState.LocalPlayer = 1;
    Players[1].Stocks[gFisch] = 3;
    Players[1].Balance[gFisch] = balance;
    EXPECT_EQ(GoodStockLevel(gFisch), level) << balance;
    Players[1].Stocks[gFisch] = 0;
    EXPECT_EQ(GoodStockLevel(gFisch), 255) << balance;
  }
}

// The boundaries differ from those of the stock level: 15 and up is level 0, -16 and down level 4.
// The player is passed in, not taken from LocalPlayer.
TEST(GoodLevelsTest, TrendLevelBoundaries) {
  const std::pair<int32_t, int32_t> cases[] = {{15, 0}, {14, 1},  {3, 1},   {2, 2},      {-3, 2},
                                               {-4, 3}, {-15, 3}, {-16, 4}, {INT_MAX, 0}};
  for (const auto& [balance, level] : cases) {
    fixture::ClearEconomyWorld();
    Players[3].Balance[gBier] = balance;
    EXPECT_EQ(GoodTrendLevel(3, gBier), level) << balance;
  }
}

}  // namespace
