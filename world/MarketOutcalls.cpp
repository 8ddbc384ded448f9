#include "world/MarketOutcalls.h"

TMarketOutcalls UnboundMarketOutcalls() {
  return TMarketOutcalls{
      .RequestPurchase = [](const TMarketPurchase& purchase) { return TakeMarketOffer(purchase, false); },
      .AnnouncePurchase = [](const TMarketPurchase&) {},
  };
}

TMarketOutcalls MarketOutcalls = UnboundMarketOutcalls();
