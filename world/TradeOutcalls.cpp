#include "world/TradeOutcalls.h"

TTradeOutcalls UnboundTradeOutcalls() {
  return TTradeOutcalls{
      .SyncHarbourSellOffers = [] {},
      .SyncHarbourBuyRequests = [] {},
      .SendTradeContracts = [](int32_t) {},
  };
}

TTradeOutcalls TradeOutcalls = UnboundTradeOutcalls();
