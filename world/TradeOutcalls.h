#pragma once
// What the harbour and contract rules hand to the network layer: the harbour's
// two tables, sent whole after a change, and a player's row of trade contracts,
// sent by the machine that runs the player; a harbour trade asked of the
// authority. The multiplayer layer binds them; unbound (a single game, tests),
// nothing is sent and a harbour trade is taken here at once.
#include <cstdint>

struct THarbourDeal;

struct TTradeOutcalls {
  void (*SyncHarbourSellOffers)();
  void (*SyncHarbourBuyRequests)();
  void (*SendTradeContracts)(int32_t player);
  // A harbour trade of the player this machine runs: taken here, or (a client)
  // asked of the host, a sale's goods set aside. True when taken or asked.
  bool (*RequestHarbourDeal)(const THarbourDeal& deal);
  // On the host: a trade taken, to every other machine.
  void (*AnnounceHarbourDeal)(const THarbourDeal& deal);
};

extern TTradeOutcalls TradeOutcalls;

// The entries as they stand before any binding.
TTradeOutcalls UnboundTradeOutcalls();
