/*
 * Gives every entry a callable function from program start, so the rules can call them before any
 * layer binds its own.
 */
#include "world/TradeOutcalls.h"

#include "world/HarbourTrade.h"

TTradeOutcalls UnboundTradeOutcalls() {
  return TTradeOutcalls{
      .SyncHarbourSellOffers = [] {},
      .SyncHarbourBuyRequests = [] {},
      .SendTradeContracts = [](int32_t) {},
      .RequestHarbourDeal = [](const THarbourDeal& deal) { return TakeHarbourDeal(deal) == TTradeVerdict::Taken; },
      .AnnounceHarbourDeal = [](const THarbourDeal&) {},
  };
}

TTradeOutcalls TradeOutcalls = UnboundTradeOutcalls();
