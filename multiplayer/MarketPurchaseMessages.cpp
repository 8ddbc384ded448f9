/*
 * Carries a market purchase from the buyer's machine to the host and announces the result. The
 * host takes the offer through TakeMarketOffer, and machines that apply the announcement deliver
 * the goods through DeliverMarketPurchase.
 */
#include "multiplayer/MarketPurchaseMessages.h"

#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "world/WorldData.h"

template <typename Self>
bool TPurchaseFields<Self>::Check() const {
  const TMarketPurchase& p = Purchase;
  // Slot and Good stop one short of their limits. At least one unit must be bought, but a unit
  // price of 0 is accepted.
  return IsPlayerIndex(p.Buyer) && IsPlayerIndex(p.Seller) && p.Slot >= 0 && p.Slot < OfferSlots && p.Good >= 0 &&
         p.Good < MarketGoodsCount && p.Quantity >= 1 && p.UnitPrice >= 0;
}

template struct TPurchaseFields<TMarketPurchaseMade>;
template struct TPurchaseFields<TMarketPurchaseRequest>;

void TMarketPurchaseMade::Apply() const { DeliverMarketPurchase(Purchase); }

bool TMarketPurchaseRequest::ApplyOnHost() const { return TakeMarketOffer(Purchase, false); }

void ReceiveMarketPurchaseOnHost(int32_t senderId, const TMarketPurchaseRequest& request) {
  const int32_t sender = PlayerNumberOfId(senderId);
  // The buyer must be the seat the record came from, so a client cannot buy in another player's
  // name.
  if (!IsPlayerIndex(sender) || sender == GameState.LocalPlayer || request.Purchase.Buyer != sender)
    return RefuseRecord(senderId, TMarketPurchaseRequest::Code);
  if (request.Check()) request.ApplyOnHost();
}

bool RequestMarketPurchase(const TMarketPurchase& purchase) { return Issue(TMarketPurchaseRequest{{purchase}}); }

void AnnounceMarketPurchase(const TMarketPurchase& purchase) {
  if (CurrentNetRole() == TNetRole::Host) SendToAll(TMarketPurchaseMade{{purchase}});
}
