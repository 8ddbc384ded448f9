/*
 * Adds up a score for each player from weighted counts and stepped points, and separately lets the
 * efficiency of ownerless building slots drift at random. ComputePlayerScores gathers the totals
 * in a local array while it walks the building and figure slots, adds goods, money and
 * inhabitants, and then stores each finished total in GameState. The scoring functions it calls
 * depend on their arguments alone.
 */
#include "simulation/PlayerScores.h"

#include <algorithm>
#include <array>

#include "world/Random.h"
#include "world/WorldData.h"

namespace {

constexpr std::array<int32_t, BuildingTypeCount> BuildingWeights = {
    3, 1, 1, 2, 4, 3, 2, 5, 3, 5,  // 0..9
    4, 5, 3, 7, 8, 8, 7, 5, 6, 5,  // 10..19
    4, 2, 9, 3, 3, 5, 4, 9, 9, 4,  // 20..29
    3, 4, 5, 2, 5, 5, 7, 3, 2, 9,  // 30..39
};
constexpr std::array<int32_t, LastPersonType + 1> FigureWeights = {
    3, 3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3,  // 0..11
    7, 3, 6, 5, 4, 3, 3, 3, 3, 4, 3, 4,  // 12..23
};

// Goods that are scarce by nature count at a tenth of the stock of the others.
constexpr bool IsPreciousGood(int32_t good) {
  return good == gGold || good == gBuecher || good == gWaffen || good == gSanitaetswaren || good == gStoffe;
}

struct TStep {
  int32_t Above;
  int32_t Points;
};

// The first threshold exceeded wins, so the steps must run from the highest down. The comparison
// is strict: 6000 of money earns 16 points, 6001 earns 28.
int32_t StepScore(int32_t value, const std::array<TStep, 6>& steps) {
  for (const auto& s : steps)
    if (value > s.Above) return s.Points;
  return 0;
}

}  // namespace

int32_t BuildingScoreWeight(int32_t type) {
  return IsBuildingType(type) ? BuildingWeights[static_cast<size_t>(type)] : 0;
}

int32_t FigureScoreWeight(int32_t type) {
  return type >= 0 && type <= LastPersonType ? FigureWeights[static_cast<size_t>(type)] : 0;
}

int32_t GoodScore(int32_t good, int32_t stock) {
  if (good < 1 || good > 19) return 0;
  const int32_t scale = IsPreciousGood(good) ? 1 : 10;
  constexpr std::array<TStep, 4> Steps = {{{200, 12}, {100, 8}, {50, 4}, {20, 2}}};
  // 600 units of an ordinary good pass 50 * 10 and give 4 points; 600 of a precious one pass 200
  // and give 12.
  for (const auto& s : Steps)
    if (stock > s.Above * scale) return s.Points;
  return 0;
}

int32_t MoneyScore(int32_t money) {
  return StepScore(money, {{{50000, 80}, {20000, 60}, {10000, 40}, {6000, 28}, {3000, 16}, {1000, 8}}});
}

int32_t InhabitantScore(int32_t inhabitants) {
  return StepScore(inhabitants, {{{10000, 80}, {5000, 60}, {2000, 40}, {1000, 28}, {500, 16}, {250, 8}}});
}

void ComputePlayerScores() {
  std::array<int32_t, MaxPlayers> scores{};
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const auto& b = Buildings[slot];
    if (IsPlayerIndex(b.Owner)) scores[b.Owner] += BuildingScoreWeight(b.Type);
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (IsPlayerIndex(fig.Owner)) scores[fig.Owner] += FigureScoreWeight(fig.Type);
  }
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const auto& r = Players[p];
    for (int32_t g = 1; g <= 19; ++g) scores[static_cast<size_t>(p)] += GoodScore(g, r.Stocks[g]);
    scores[static_cast<size_t>(p)] += MoneyScore(r.Money) + InhabitantScore(r.Inhabitants);
    GameState.PlayerScores[p] = scores[static_cast<size_t>(p)];
  }
}

void RandomWalkBuildingValue() {
  for (auto& b : Buildings) {
    if (b.Owner != NoOwner) continue;
    // The limits are tested only after a draw has hit, so the number of draws does not depend on
    // the efficiency. Rises come about twice as often as falls.
    if (Random(1600) == 1) {
      b.Efficiency = static_cast<uint8_t>(std::min<int32_t>(b.Efficiency + 1, MaxEfficiency));
    } else if (Random(3200) == 1) {
      // A free slot's value stops at 0; wrapping would show a full-width gauge.
      if (b.Efficiency > 0) --b.Efficiency;
    }
  }
}
