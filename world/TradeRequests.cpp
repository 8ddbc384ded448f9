/*
 * Moves a request's goods out of the stock and back: TakeTradeRefusal has to return the same
 * quantity that SetTradeGoodsAside took.
 */
#include "world/TradeRequests.h"

#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Saturated.h"
#include "world/WorldData.h"

namespace {

bool IsGood(int32_t good) { return good >= 0 && good < GoodsCount; }

}  // namespace

void TellTradeVerdict(int32_t player, TTradeVerdict verdict) {
  if (player != GameState.LocalPlayer) return;
  switch (verdict) {
    case TTradeVerdict::Money:
      SetStatusText("Sie haben zu wenig Geld");
      break;
    case TTradeVerdict::NoRoom:
      SetStatusText("Kein Handelsplatz mehr frei");
      break;
    case TTradeVerdict::Goods:
      SetStatusText("Sie haben zu wenig Waren");
      break;
    default:
      break;
  }
}

bool SetTradeGoodsAside(int32_t player, int32_t good, int32_t quantity) {
  if (!IsPlayerIndex(player) || !IsGood(good) || quantity < 1) return false;
  int32_t& stock = Players[player].Stocks[good];
  if (stock < quantity) return false;
  stock -= quantity;
  return true;
}

void TakeTradeRefusal(const TTradeRefusal& r) {
  // A machine that does not run the player ignores the refusal, since the goods were never taken
  // from the stock there.
  if (!IsPlayerIndex(r.Player) || !PlayerEconomyOutcalls.OwnsPlayer(r.Player)) return;
  // A harbour purchase set no goods aside, so its refusal only tells the reason.
  const bool setAside = r.Kind == TTradeKind::MarketOffer || r.Kind == TTradeKind::HarbourSale;
  if (setAside && IsGood(r.Good) && r.Quantity > 0) {
    int32_t& stock = Players[r.Player].Stocks[r.Good];
    // Added in 64 bits, so the sum cannot overflow before SaturatedSum brings it back to the
    // stock's range.
    stock = SaturatedSum(static_cast<int64_t>(stock) + r.Quantity);
    PlayerEconomyOutcalls.SendPlayerStocks(r.Player);
  }
  TellTradeVerdict(r.Player, r.Reason);
}
