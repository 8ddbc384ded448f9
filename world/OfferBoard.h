#pragma once
// The market's shared offer board, buy side: taking a whole offer (or taking one's
// own back), emptying and packing entries, and the buy page's order and pages.
//
// A purchase is checked where the world's authority lies (the host, or the
// machine of a single game): the entry must still hold exactly the seller, good,
// quantity and price the buyer saw, and the buyer's money must reach. Only then do
// money, board and goods move, each once: money through the network-aware charge
// and credit, the board sent whole, the goods on the machine that runs the buyer.
//
// The buy page shows the board through an order of its indices; the shared board
// itself is never reordered, so every machine keeps the same slots.
#include <cstdint>

#include "world/GameState.h"
#include "world/WorldTypes.h"

constexpr int32_t BuyModes = 4;
constexpr int32_t OffersPerBuyPage = 9;
constexpr int32_t BuyPagesShown = 12;  // so at most 108 offers stand on some page

// What a buyer takes: the slot and the entry as the buyer saw it.
struct TMarketPurchase {
  int32_t Buyer = 0;
  int32_t Slot = 0;
  int32_t Seller = 0;
  int32_t Good = 0;
  int32_t Quantity = 0;
  int32_t UnitPrice = 0;
  bool operator==(const TMarketPurchase&) const = default;
};

// One rule for every reader: an offer has a player as seller, a traded good, at
// least one unit and a price of at least 0. Anything else is an empty entry.
bool IsMarketOffer(const TOfferEntry& entry);
// Quantity x unit price, in 64 bits: a large quantity at a high price runs past 32.
int64_t OfferTotal(const TOfferEntry& entry);

// The purchase of the offer in `slot` as it stands now (nothing for an empty entry
// or a slot out of range).
bool PurchaseOfSlot(int32_t buyer, int32_t slot, TMarketPurchase& purchase);

// The player takes the offer in `slot` whole, or takes back an own offer without
// payment. A person buying is told "Sie haben zu wenig Geld" when the money does not
// reach; a computer buyer (single game only) just passes. Refused (false) for a slot
// out of range, an empty entry, or a buyer whose machine is not this one.
bool BuyMarketOffer(int32_t player, int32_t slot, bool byComputer);

// The authority's part: checks the purchase against the board and the buyer's money
// and, when it holds, moves money, board and goods once. `notify` lets the advisor
// tell the local player that an own good sold (computer purchases).
bool TakeMarketOffer(const TMarketPurchase& purchase, bool notify);
// The buyer's machine receives the goods of a purchase the authority made.
void DeliverMarketPurchase(const TMarketPurchase& purchase);

// Empties one entry; with `notify`, a sale of the local player's good is told by the
// advisor. The board then goes to the other machines.
void ClearOffer(int32_t slot, bool notify);
// Packs the offers to the front in their order; every entry moved takes its new
// index, and every entry behind the last offer is empty. Sends nothing.
void CompactOfferBoard();

// The board indices of the offers in the order of buy mode 0..3; returns the count.
//  0: ascending total, the lower index first on equal totals;
//  1: goods by the sum of the four players' balances (lower good on ties), within a
//     good the highest index first;
//  2: first the goods the local player lacks (negative balance), by good, within a
//     good the highest index first; then the rest as in 0;
//  3: by good, within a good the highest index first.
int32_t OrderBuyView(int32_t mode, int32_t (&view)[OfferSlots]);

// The last buy page (0..11) for the offers on the board; a page above it is lowered.
int32_t CountBuyPages();
// The next page, after the last page 0; the previous page, before page 0 the last.
void NextBuyPage();
void PreviousBuyPage();
