#pragma once
// The trade tables, each sent whole: the offer board (1014), the harbour's sell
// offers (1015) and buy requests (1016) to all, and the same three as requests to
// the host (1017 .. 1019; the host makes its broadcast from them and takes none
// from a client). A table is taken only when every entry names a known
// seller (or none; in the harbour's tables also the overseas trader) and a known
// good (or none).
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/GameState.h"
#include "world/WorldTypes.h"

// The code and OfferSlots entries of six 32-bit fields.
constexpr int32_t TradeTableRecordSize = 4 + OfferSlots * 6 * 4;

// Board 0 the offer board, 1 the harbour's sell offers, 2 its buy requests.
template <int32_t MessageCode, int32_t Board>
struct TTradeTable {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = TradeTableRecordSize;
  std::array<TOfferEntry, OfferSlots> Entries{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    for (auto& e : m.Entries) {
      f.I32(e.Seller);
      f.I32(e.Good);
      f.I32(e.Quantity);
      f.I32(e.UnitPrice);
      f.I32(e.DayTicks);
      f.I32(e.Spare);
    }
  }
  // The table as this machine holds it.
  static TTradeTable Current();
  bool Check() const;
  void Apply() const;
};

template <typename Change, int32_t RequestCode>
struct TTradeTableRequest {
  static constexpr int32_t Code = RequestCode;
  static constexpr size_t Size = TradeTableRecordSize;
  std::array<TOfferEntry, OfferSlots> Entries{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    Change::Layout(f, m);
  }
  static TTradeTableRequest Current() { return {Change::Current().Entries}; }
  bool Check() const { return ToChange().Check(); }
  bool SentBy(int32_t) const { return true; }  // taken from nobody (below)
  Change ToChange() const { return {Entries}; }
  // A single game has nothing to share.
  bool ApplyInSingleGame() const { return true; }
  // The tables are the host's: a client asks for each trade on its own (1044,
  // 1052, 1054), and its copy of a whole table never replaces the host's.
  void ReceivedOnHost() const {}
};

using TOfferBoardTable = TTradeTable<NetOfferBoard, 0>;
using THarbourSellTable = TTradeTable<NetHarbourSellOffers, 1>;
using THarbourBuyTable = TTradeTable<NetHarbourBuyRequests, 2>;
using TOfferBoardRequest = TTradeTableRequest<TOfferBoardTable, NetOfferBoardToHost>;
using THarbourSellRequest = TTradeTableRequest<THarbourSellTable, NetHarbourSellOffersToHost>;
using THarbourBuyRequest = TTradeTableRequest<THarbourBuyTable, NetHarbourBuyRequestsToHost>;
