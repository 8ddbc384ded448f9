/*
 * Carries a trade from the asking machine to the host and a refusal back. In a single game and on
 * the host a request goes through Issue; a client sends it to the host, first setting aside the
 * goods it would give away. The host's receive functions match the sender to the trading player,
 * check the fields, try the trade and answer a verdict other than Taken with a refusal.
 */
#include "multiplayer/TradeRequestMessages.h"

#include "multiplayer/MarketMessages.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "world/HarbourTrade.h"
#include "world/WorldData.h"

namespace {

bool IsMarketGood(int32_t good) { return good >= 0 && good < MarketGoodsCount; }

// The host checks a stock against what it knows of it: it learns the stock just
// before the goods go aside, and the stock after them just behind the request.
template <typename Request>
bool AskWithGoodsAside(int32_t player, int32_t good, int32_t quantity, const Request& request) {
  SendPlayerStocks(player);
  // When the goods can't be set aside nothing is asked of the host, though the first stock message
  // has already gone out.
  if (!SetTradeGoodsAside(player, good, quantity)) return false;
  SendToHost(request);
  SendPlayerStocks(player);
  return true;
}

void Refuse(int32_t senderId, int32_t player, TTradeKind kind, int32_t good, int32_t quantity, TTradeVerdict why) {
  SendTo(senderId, TTradeRefused{player, static_cast<int32_t>(kind), good, quantity, static_cast<int32_t>(why)});
}

}  // namespace

template <int32_t MessageCode>
bool THarbourDealOf<MessageCode>::Check() const {
  const THarbourDeal& d = Deal;
  // A player can't be its own partner; OverseasTrader is let through separately.
  const bool partner = (IsPlayerIndex(d.Partner) && d.Partner != d.Player) || d.Partner == OverseasTrader;
  return IsPlayerIndex(d.Player) && (d.Board == 0 || d.Board == 1) && d.Entry >= 0 && d.Entry < OfferSlots && partner &&
         IsMarketGood(d.Good) && d.Quantity >= 1 && d.UnitPrice >= 0;
}

// Check's body is in this file, so both message codes are instantiated here for other files to
// link against.
template struct THarbourDealOf<NetHarbourDeal>;
template struct THarbourDealOf<NetHarbourDealToHost>;

bool TMarketOfferRequest::Check() const {
  const TMarketOffer& o = Offer;
  return IsPlayerIndex(o.Seller) && IsMarketGood(o.Good) && o.Quantity >= 1 && o.UnitPrice >= 0;
}

bool TTradeRefused::Check() const {
  // Apply casts Kind and Reason straight to their enums, so their ranges must be held here.
  return IsPlayerIndex(Player) && Kind >= 0 && Kind <= 2 && Good >= 0 && Good < GoodsCount && Quantity >= 0 &&
         Reason >= 0 && Reason <= 3;
}

void TTradeRefused::Apply() const {
  TakeTradeRefusal(
      TTradeRefusal{Player, static_cast<TTradeKind>(Kind), Good, Quantity, static_cast<TTradeVerdict>(Reason)});
}

bool RequestHarbourDeal(const THarbourDeal& deal) {
  const THarbourDealRequest request{{deal}};
  if (CurrentNetRole() != TNetRole::Client) return Issue(request);
  // A purchase gives away no goods, so none are set aside. True means only that the request went
  // out, not that the trade was made.
  if (deal.Board == 0) {
    SendToHost(request);
    return true;
  }
  return AskWithGoodsAside(deal.Player, deal.Good, deal.Quantity, request);
}

bool RequestMarketOffer(const TMarketOffer& offer) {
  const TMarketOfferRequest request{offer};
  if (CurrentNetRole() != TNetRole::Client) return Issue(request);
  return AskWithGoodsAside(offer.Seller, offer.Good, offer.Quantity, request);
}

void AnnounceHarbourDeal(const THarbourDeal& deal) {
  if (CurrentNetRole() == TNetRole::Host) SendToAll(THarbourDealMade{{deal}});
}

void ReceiveHarbourDealOnHost(int32_t senderId, const THarbourDealRequest& request) {
  const THarbourDeal& d = request.Deal;
  // A client trades for its own player only, never for the host's or another's.
  const int32_t sender = PlayerNumberOfId(senderId);
  if (!IsPlayerIndex(sender) || sender == GameState.LocalPlayer || d.Player != sender)
    return RefuseRecord(senderId, THarbourDealRequest::Code);
  // Fields are checked before the trade is tried: a quantity of 0 becomes Gone without reaching
  // TakeHarbourDeal, and the asker still gets an answer.
  const TTradeVerdict verdict = request.Check() ? TakeHarbourDeal(d) : TTradeVerdict::Gone;
  if (verdict == TTradeVerdict::Taken) return;
  const TTradeKind kind = d.Board == 0 ? TTradeKind::HarbourPurchase : TTradeKind::HarbourSale;
  Refuse(senderId, sender, kind, d.Good, d.Quantity, verdict);
}

void ReceiveMarketOfferOnHost(int32_t senderId, const TMarketOfferRequest& request) {
  const TMarketOffer& o = request.Offer;
  const int32_t sender = PlayerNumberOfId(senderId);
  if (!IsPlayerIndex(sender) || sender == GameState.LocalPlayer || o.Seller != sender)
    return RefuseRecord(senderId, TMarketOfferRequest::Code);
  const TTradeVerdict verdict = request.Check() ? PlaceMarketOffer(o) : TTradeVerdict::Gone;
  // The refusal repeats the good and quantity asked for, so the asker can tell what was refused.
  if (verdict != TTradeVerdict::Taken) Refuse(senderId, sender, TTradeKind::MarketOffer, o.Good, o.Quantity, verdict);
}
