#pragma once
// Trades that a client asks of the host, which checks them against its own tables
// and books before anything moves, so that two clients racing for one consignment
// or one free entry of the board are served one after the other:
//
//   1052 to the host, 1053 to all: a harbour trade, 32 bytes: +4 player, +8 table
//        (0 a purchase from the sell offers, 1 a sale into the buy requests), +12
//        entry, +16 partner, +20 good, +24 quantity, +28 unit price, as the player
//        saw the consignment. 1053 tells the machine that runs the player that the
//        trade was made (a purchase's goods go into its stock there).
//   1054 to the host: a new market offer, 24 bytes: +4 seller, +8 good, +12
//        quantity, +16 unit price, +20 day ticks. The host places it on the shared
//        board and sends the board (1014).
//   1055 to the asking machine: the host's no, 24 bytes: +4 player, +8 kind (0 a
//        market offer, 1 a harbour purchase, 2 a harbour sale), +12 good, +16
//        quantity, +20 reason (0 taken by another, 1 money, 2 no room, 3 goods).
//
// A client sets the goods of an offer or a sale aside when it asks; a refusal
// gives them back. Money moves only by the host's charge and credit (1012, 1013),
// the tables only by the host's broadcasts (1014 .. 1016).
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/HarbourTrade.h"
#include "world/MarketOffers.h"
#include "world/TradeRequests.h"

template <int32_t MessageCode>
struct THarbourDealOf {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 4 + 7 * 4;
  THarbourDeal Deal{};
  template <typename Fields, typename M>
  static void Layout(Fields& f, M& m) {
    f.I32(m.Deal.Player);
    f.I32(m.Deal.Board);
    f.I32(m.Deal.Entry);
    f.I32(m.Deal.Partner);
    f.I32(m.Deal.Good);
    f.I32(m.Deal.Quantity);
    f.I32(m.Deal.UnitPrice);
  }
  // A player, a table and an entry of it, a partner that is another player or the
  // overseas trader, a traded good, at least one unit, no negative price.
  bool Check() const;
};

struct THarbourDealMade : THarbourDealOf<NetHarbourDeal> {
  void Apply() const { DeliverHarbourDeal(Deal); }
};

struct THarbourDealRequest : THarbourDealOf<NetHarbourDealToHost> {
  bool ApplyOnHost() const { return TakeHarbourDeal(Deal) == TTradeVerdict::Taken; }
  bool ApplyInSingleGame() const { return ApplyOnHost(); }
};

struct TMarketOfferRequest {
  static constexpr int32_t Code = NetMarketOfferToHost;
  static constexpr size_t Size = 4 + 5 * 4;
  TMarketOffer Offer{};
  template <typename Fields, typename M>
  static void Layout(Fields& f, M& m) {
    f.I32(m.Offer.Seller);
    f.I32(m.Offer.Good);
    f.I32(m.Offer.Quantity);
    f.I32(m.Offer.UnitPrice);
    f.I32(m.Offer.DayTicks);
  }
  // A player, a traded good, at least one unit, no negative price.
  bool Check() const;
  bool ApplyOnHost() const { return PlaceMarketOffer(Offer) == TTradeVerdict::Taken; }
  bool ApplyInSingleGame() const { return ApplyOnHost(); }
};

struct TTradeRefused {
  static constexpr int32_t Code = NetTradeRefused;
  static constexpr size_t Size = 4 + 5 * 4;
  int32_t Player = 0, Kind = 0, Good = 0, Quantity = 0, Reason = 0;
  template <typename Fields, typename M>
  static void Layout(Fields& f, M& m) {
    f.I32(m.Player);
    f.I32(m.Kind);
    f.I32(m.Good);
    f.I32(m.Quantity);
    f.I32(m.Reason);
  }
  // A player, a kind 0..2, a good, a quantity of at least 0, a reason 0..3.
  bool Check() const;
  void Apply() const;
};

// The requests by this machine's role: taken here in a single game and on the
// host; a client sets the goods aside and asks the host.
bool RequestHarbourDeal(const THarbourDeal& deal);
bool RequestMarketOffer(const TMarketOffer& offer);
// On the host: a trade taken, to every other machine.
void AnnounceHarbourDeal(const THarbourDeal& deal);

// The host's part of a client's request: only for the sender's own player; a
// refusal goes back to the sender, so that it gets its goods back.
void ReceiveHarbourDealOnHost(int32_t senderId, const THarbourDealRequest& request);
void ReceiveMarketOfferOnHost(int32_t senderId, const TMarketOfferRequest& request);
