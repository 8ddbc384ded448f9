#pragma once
// A trade that a player's machine asks of the world's authority: the authority's
// verdict, and what the player's machine does when the answer is no. A market
// offer or a harbour sale takes the goods out of the seller's stock on the
// seller's own machine when it is asked for (another machine's request must not
// find them spent meanwhile); a refusal gives them back there.
#include <cstdint>

enum class TTradeVerdict : int32_t { Taken = -1, Gone = 0, Money = 1, NoRoom = 2, Goods = 3 };
enum class TTradeKind : int32_t { MarketOffer = 0, HarbourPurchase = 1, HarbourSale = 2 };

// The authority's no to the machine that asked.
struct TTradeRefusal {
  int32_t Player = 0;
  TTradeKind Kind = TTradeKind::MarketOffer;
  int32_t Good = 0;
  int32_t Quantity = 0;
  TTradeVerdict Reason = TTradeVerdict::Gone;
};

// The status line says why, when the player is the local one: "Sie haben zu wenig
// Geld", "Kein Handelsplatz mehr frei", "Sie haben zu wenig Waren". An offer taken
// by someone else first says nothing: the page shows the table as it stands.
void TellTradeVerdict(int32_t player, TTradeVerdict verdict);

// The goods of a request, out of the stock of the player this machine runs (false,
// nothing taken, when the stock does not reach).
bool SetTradeGoodsAside(int32_t player, int32_t good, int32_t quantity);
// On the machine that runs the player: goods set aside come back, and the reason is told.
void TakeTradeRefusal(const TTradeRefusal& refusal);
