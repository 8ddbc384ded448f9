/*
 * Copies market prices and player stocks between the world's tables and their messages. Prices go
 * out from the host alone, while stocks start at the machine whose local player owns them, and a
 * client's pass the host's sender test first.
 */
#include "multiplayer/MarketMessages.h"

#include <algorithm>

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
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

TPlayerStocks TPlayerStocks::Current(int32_t player) {
  TPlayerStocks m;
  m.Player = player;
  // A bad index leaves the stocks at zero but stays in Player, so Check refuses the record.
  if (IsPlayerIndex(player))
    std::copy(std::begin(Players[player].Stocks), std::end(Players[player].Stocks), m.Stocks.begin());
  return m;
}

bool TPlayerStocks::Check() const {
  // One negative stock refuses the whole record, while zero passes. The index test here is what
  // lets Apply use Player on the table without testing it again.
  return IsPlayerIndex(Player) && std::all_of(Stocks.begin(), Stocks.end(), [](int32_t s) { return s >= 0; });
}

void TPlayerStocks::Apply() const {
  // The owner's own stocks have moved on since it sent them.
  if (Player == GameState.LocalPlayer) return;
  std::copy(Stocks.begin(), Stocks.end(), std::begin(Players[Player].Stocks));
}

void SendPlayerStocks(int32_t player) {
  if (CurrentNetRole() == TNetRole::Single || player != GameState.LocalPlayer) return;
  const TPlayerStocks stocks = TPlayerStocks::Current(player);
  Issue(TPlayerStocksRequest{stocks.Player, stocks.Stocks});
}

void ReceivePlayerStocksOnHost(int32_t senderId, const TPlayerStocksRequest& request) {
  const int32_t sender = PlayerNumberOfId(senderId);
  // The seat is looked up from the sender's id and must match the record: stocks for player 1 sent
  // from seat 2 are refused.
  if (!IsPlayerIndex(sender) || sender == GameState.LocalPlayer || request.Player != sender)
    return RefuseRecord(senderId, TPlayerStocksRequest::Code);
  ApplyRequestOnHost(request);
}
