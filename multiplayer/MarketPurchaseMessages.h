#pragma once
// A purchase from the market board (1044 to the host, 1045 to all; buyer, slot and
// the entry as the buyer saw it: seller, good, quantity, unit price). The host
// takes it only while the slot still holds exactly that offer and the buyer's money
// reaches; then money and board travel by their own messages, and this word tells
// the machine that runs the buyer to add the goods. Two buyers of one offer: the
// first to reach the host gets it, the second is refused.
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/OfferBoard.h"

template <typename Self>
struct TPurchaseFields {
  static constexpr size_t Size = 4 + 6 * 4;
  TMarketPurchase Purchase{};
  template <typename Fields, typename M>
  static void Layout(Fields& f, M& m) {
    f.I32(m.Purchase.Buyer);
    f.I32(m.Purchase.Slot);
    f.I32(m.Purchase.Seller);
    f.I32(m.Purchase.Good);
    f.I32(m.Purchase.Quantity);
    f.I32(m.Purchase.UnitPrice);
  }
  // Players, a slot of the board, a traded good, at least one unit, no negative price.
  bool Check() const;
};

struct TMarketPurchaseMade : TPurchaseFields<TMarketPurchaseMade> {
  static constexpr int32_t Code = NetMarketPurchase;
  void Apply() const;
};

struct TMarketPurchaseRequest : TPurchaseFields<TMarketPurchaseRequest> {
  static constexpr int32_t Code = NetMarketPurchaseToHost;
  TMarketPurchaseMade ToChange() const { return {{Purchase}}; }
  // The authority checks the offer against its own board before anything moves.
  bool ApplyOnHost() const;
  bool ApplyInSingleGame() const { return ApplyOnHost(); }
};

// The buyer's request by this machine's role.
bool RequestMarketPurchase(const TMarketPurchase& purchase);
// On the host: the purchase made, to every other machine.
void AnnounceMarketPurchase(const TMarketPurchase& purchase);
// The host's part of a client's request: a client buys for its own player only,
// never for the host's or another client's.
void ReceiveMarketPurchaseOnHost(int32_t senderId, const TMarketPurchaseRequest& request);
