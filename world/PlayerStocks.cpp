#include "world/PlayerStocks.h"

#include <algorithm>

#include "world/WorldData.h"

void ClampPlayerStocks() {
  for (auto& p : Players) {
    for (auto& s : p.Stocks) s = std::max(s, 0);
    for (auto& f : p.Production) f = std::max(f, 0);
  }
}
