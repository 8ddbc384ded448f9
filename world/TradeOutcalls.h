#pragma once
// What the harbour and contract rules hand to the network layer: the harbour's
// two tables, sent whole after a change, and a player's row of trade contracts,
// sent by the machine that runs the player. The multiplayer layer binds them;
// unbound (a single game, tests), nothing is sent.
#include <cstdint>

struct TTradeOutcalls {
  void (*SyncHarbourSellOffers)();
  void (*SyncHarbourBuyRequests)();
  void (*SendTradeContracts)(int32_t player);
};

extern TTradeOutcalls TradeOutcalls;

// The entries as they stand before any binding.
TTradeOutcalls UnboundTradeOutcalls();
