/*
 * Builds the default call table, in which a new offer succeeds only on the verdict Taken, so that
 * AddMarketOffer has something to call before any binding.
 */
#include "world/MarketOutcalls.h"

TMarketOutcalls UnboundMarketOutcalls() {
  return TMarketOutcalls{
      .RequestPurchase = [](const TMarketPurchase& purchase) { return TakeMarketOffer(purchase, false); },
      .AnnouncePurchase = [](const TMarketPurchase&) {},
      .RequestOffer = [](const TMarketOffer& offer) { return PlaceMarketOffer(offer) == TTradeVerdict::Taken; },
  };
}

TMarketOutcalls MarketOutcalls = UnboundMarketOutcalls();
