#include "multiplayer/MarketMessages.h"

#include <algorithm>

#include "multiplayer/NetRole.h"
#include "world/WorldData.h"

TMarketPrices TMarketPrices::Current() {
  TMarketPrices m;
  std::copy(std::begin(GameState.MarketPrices), std::end(GameState.MarketPrices), m.Prices.begin());
  return m;
}

bool TMarketPrices::Check() const {
  return std::all_of(Prices.begin(), Prices.end(), [](int32_t p) { return p >= 0; });
}

void TMarketPrices::Apply() const { std::copy(Prices.begin(), Prices.end(), std::begin(GameState.MarketPrices)); }

void SendMarketPrices() {
  if (CurrentNetRole() == TNetRole::Host) SendToAll(TMarketPrices::Current());
}
