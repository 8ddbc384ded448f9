/*
 * Lets each price drift with demand and supply, and turns stocks, prices and balances into the
 * figures the market pages show. AdjustMarketPrices walks PriceRules, sums both sides over all
 * players, passes them to AdjustedPrice and sends the new prices in one go. The level functions
 * after it change nothing and use Stocks, Balance and MarketPrices as they stand.
 */
#include "world/MarketPrices.h"

#include <algorithm>
#include <array>

#include "world/NetOutcalls.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/WorldData.h"

namespace {

struct TPriceRule {
  int32_t Good;
  int32_t DemandDivisor;  // inhabitants per unit of demand
};

// The order is part of the rule: it fixes the order of the draws.
constexpr std::array<TPriceRule, MarketGoodsCount> PriceRules = {{
    {gKorn, 10},
    {gVieh, 20},
    {gFisch, 10},
    {gGold, 100},
    {gErz, 50},
    {gZinn, 70},
    {gKohle, 80},
    {gHolz, 40},
    {gStein, 60},
    {gPelze, 70},
    {gTon, 40},
    {gBuecher, 90},
    {gTopfwaren, 60},
    {gSchmiedewaren, 50},
    {gBier, 80},
    {gWaffen, 100},
    {gSanitaetswaren, 100},
    {gStoffe, 40},
    {gSeide, 70},
    {gWein, 70},
}};

constexpr int32_t DemandThreshold = 100;  // players with fewer inhabitants ask nothing

// Only the authority draws for the prices; the other machines get the results.
int32_t MarketRandom(int32_t n) { return AuthorityRandomInt(n); }

// 1 and one more for each of 500, 1,000 and 1,500 that the imbalance exceeds.
int32_t PriceStep(int64_t imbalance) {
  // An imbalance of 500 still gives 1, 501 gives 2 and 1,200 gives 3; the largest step is 4.
  return 1 + (imbalance > 500 ? 1 : 0) + (imbalance > 1000 ? 1 : 0) + (imbalance > 1500 ? 1 : 0);
}

// Equal demand and supply take the lowering branch. Each branch draws its chance even when the
// price then stays, and only a chance of 2 moves it. The raising branch draws again for the
// ceiling, so the number of draws depends on the branch taken.
int32_t AdjustedPrice(int32_t price, int64_t demand, int64_t supply) {
  if (demand > supply) {
    const int32_t chance = MarketRandom(4);
    int64_t raised = price;
    if (chance == 2) raised += PriceStep(demand - supply);
    int32_t result = SaturatedSum(raised);
    // The ceiling itself is drawn anew each time; a price above it is drawn again.
    const int32_t ceiling = MarketRandom(100) + 1000;
    // A ceiling of 1,040 lets 1,040 stand but has 1,041 replaced, and the redrawn price may be
    // higher or lower than the old one.
    if (ceiling < result) {
      const int32_t redrawn = MarketRandom(100);
      result = redrawn + 1000;
    }
    return result;
  }
  const int32_t chance = MarketRandom(4);
  int64_t lowered = price;
  if (chance == 2) lowered -= PriceStep(supply - demand);
  // From 7, a step of 3 would give 4, which the floor lifts to 6.
  return std::max(SaturatedSum(lowered), MarketPriceFloor);
}

}  // namespace

void AdjustMarketPrices() {
  if (!NetOutcalls.HasWorldAuthority()) return;
  for (const TPriceRule& rule : PriceRules) {
    int64_t demand = 0;
    int64_t supply = 0;
    for (const TPlayerRecord& p : Players) {
      // Exactly 100 inhabitants still ask nothing. The division is made per player, so each loses
      // a remainder: two players with 130 inhabitants give 2 + 2 at a divisor of 50, not 5.
      if (p.Inhabitants > DemandThreshold) demand += p.Inhabitants / rule.DemandDivisor;
      supply += p.Stocks[rule.Good];
    }
    int32_t& price = GameState.MarketPrices[rule.Good];
    price = AdjustedPrice(price, demand, supply);
  }
  PlayerEconomyOutcalls.SendMarketPrices();
}

int32_t OfferQuantityAtLevel(int32_t player, int32_t good, int32_t level) {
  if (!IsPlayerIndex(player) || good < 0 || good >= GoodsCount) return 0;
  const int32_t stock = Players[player].Stocks[good];
  if (level >= 0 && level <= 2 && stock < 1) return 0;
  switch (level) {
    case 0:
      return stock / 6;
    case 1:
      return stock / 4;
    case 2:
      // Divided before multiplying: 95 gives 63, and a stock below 10 gives 0.
      return (stock / 10) * 7;
    case 3:
      return stock;
    case 4: {
      // The stock less the balances of all players, in 64 bits until the sum is done. A stock of 0
      // is not turned away at this level.
      int64_t rest = stock;
      for (const TPlayerRecord& p : Players) rest -= p.Balance[good];
      return SaturatedSum(rest);
    }
    default:
      return 0;
  }
}

int32_t OfferPriceAtLevel(int32_t good, int32_t level) {
  if (good < 0 || good >= GoodsCount) return 0;
  // A price of 100 gives 28, 50, 100, 150 and 264 at levels 0 to 4. Levels 3 and 4 divide first,
  // so 101 also gives 150 at level 3.
  const int64_t p = GameState.MarketPrices[good];
  switch (level) {
    case 0:
      return SaturatedSum(2 * p / 7);
    case 1:
      return SaturatedSum(p / 2);
    case 2:
      return SaturatedSum(p);
    case 3:
      return SaturatedSum(p / 2 * 3);
    case 4:
      return SaturatedSum(p / 3 * 8);
    default:
      return 0;
  }
}

int32_t GoodStockLevel(int32_t good) {
  if (good < 0 || good >= GoodsCount || !IsPlayerIndex(GameState.LocalPlayer)) return 255;
  const TPlayerRecord& local = Players[GameState.LocalPlayer];
  if (local.Stocks[good] <= 0) return 255;
  const int32_t b = local.Balance[good];
  if (b >= 17) return 0;
  if (b >= 5) return 1;
  if (b >= -1) return 2;
  if (b >= -11) return 3;
  return 4;
}

// Stock plays no part here, and bad indexes give the middle level 2. The bounds differ from
// GoodStockLevel: a balance of 16 is level 0 here and level 1 there.
int32_t GoodTrendLevel(int32_t player, int32_t good) {
  if (!IsPlayerIndex(player) || good < 0 || good >= GoodsCount) return 2;
  const int32_t b = Players[player].Balance[good];
  if (b >= 15) return 0;
  if (b >= 3) return 1;
  if (b >= -3) return 2;
  if (b >= -15) return 3;
  return 4;
}
