#pragma once
// What a market purchase hands to the network layer: the buyer's request, taken
// where the world's authority lies, and the authority's word that a purchase was
// made, so that the machine running the buyer adds the goods. The multiplayer layer
// binds them; unbound (a single game, tests), the purchase is taken here at once
// and there is nobody to tell.
#include "world/OfferBoard.h"

struct TMarketOutcalls {
  // True when the purchase was made here, or (a client) when the request left.
  bool (*RequestPurchase)(const TMarketPurchase& purchase);
  void (*AnnouncePurchase)(const TMarketPurchase& purchase);
};

extern TMarketOutcalls MarketOutcalls;

// The entries as they stand before any binding.
TMarketOutcalls UnboundMarketOutcalls();
