/*
 * Raises negative stocks and production figures to 0, for one player or for all.
 */
#include "world/PlayerStocks.h"

#include <algorithm>

#include "world/WorldData.h"

bool ClampStocksOf(int32_t player) {
  if (!IsPlayerIndex(player)) return false;
  bool changed = false;
  auto& p = Players[player];
  for (int32_t* values : {p.Stocks, p.Production})
    for (int32_t g = 0; g < GoodsCount; ++g) {
      // Tested before the clamp, which would hide the negative value.
      changed = changed || values[g] < 0;
      values[g] = std::max(values[g], 0);
    }
  return changed;
}

void ClampPlayerStocks() {
  for (int32_t p = 0; p < MaxPlayers; ++p) ClampStocksOf(p);
}
