#pragma once
// What a market purchase and a new offer hand to the network layer: the buyer's
// or seller's request, taken where the world's authority lies, and the
// authority's word that a purchase was made, so that the machine running the
// buyer adds the goods. The multiplayer layer binds them; unbound (a single game,
// tests), purchase and offer are taken here at once and there is nobody to tell.
#include "world/MarketOffers.h"
#include "world/OfferBoard.h"

struct TMarketOutcalls {
  // True when the purchase was made here, or (a client) when the request left.
  bool (*RequestPurchase)(const TMarketPurchase& purchase);
  void (*AnnouncePurchase)(const TMarketPurchase& purchase);
  // A new offer of the seller this machine runs: placed here, or (a client) asked
  // of the host with the goods set aside. True when placed or asked.
  bool (*RequestOffer)(const TMarketOffer& offer);
};

extern TMarketOutcalls MarketOutcalls;

// The entries as they stand before any binding.
TMarketOutcalls UnboundMarketOutcalls();
