/*
 * Moves a whole trade table between the game state and a network message. Current copies the live
 * table that the Board number picks, Check tests the seller and good of each entry, and Apply
 * writes the entries back over that table and redraws the notebook page that shows it. Apply tests
 * nothing itself, so Check has to come first.
 */
#include "multiplayer/TradeTableMessages.h"

#include "world/BuildingDialogs.h"
#include "world/HarbourTrade.h"
#include "world/MarketBuyPage.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

namespace {

// Hands out the array in GameState itself, not a copy, so what Apply writes through it is the live
// table.
TOfferEntry (&BoardOf(int32_t board))[OfferSlots] {
  switch (board) {
    case 1:
      return GameState.HarbourSellOffers;
    case 2:
      return GameState.HarbourBuyRequests;
    default:
      return GameState.OfferBoard;
  }
}

// The harbour's tables also hold the consignments of the overseas trader.
bool ValidEntry(const TOfferEntry& e, int32_t board) {
  const bool seller = e.Seller == NoOwner || IsPlayerIndex(e.Seller) || (board != 0 && e.Seller == OverseasTrader);
  const bool good = e.Good == NoOwner || (e.Good >= 0 && e.Good < GoodsCount);
  return seller && good;
}

}  // namespace

template <int32_t MessageCode, int32_t Board>
TTradeTable<MessageCode, Board> TTradeTable<MessageCode, Board>::Current() {
  TTradeTable table;
  const TOfferEntry(&board)[OfferSlots] = BoardOf(Board);
  for (int32_t i = 0; i < OfferSlots; ++i) {
    table.Entries[static_cast<size_t>(i)] = board[i];
  }
  return table;
}

template <int32_t MessageCode, int32_t Board>
bool TTradeTable<MessageCode, Board>::Check() const {
  for (const auto& e : Entries)
    if (!ValidEntry(e, Board)) return false;
  return true;
}

template <int32_t MessageCode, int32_t Board>
void TTradeTable<MessageCode, Board>::Apply() const {
  TOfferEntry(&board)[OfferSlots] = BoardOf(Board);
  for (int32_t i = 0; i < OfferSlots; ++i) {
    board[i] = Entries[static_cast<size_t>(i)];
  }
  // A harbour page that shows the table follows it, so that its pictures name what stands.
  const int32_t page = GetNotebookPage("AABauObjPanel");
  // The sides cross over: what the harbour sells (1) stands on the player's buy page, what it
  // requests (2) on the sell page.
  if (Board == 1 && page == panel_page::HarbourBuy) ShowHarbourBuyPage();
  if (Board == 2 && page == panel_page::HarbourSell) ShowHarbourSellPage();
  if (Board == 0 && page == MarketBuyPanelPage) DrawMarketBuyPage(GameState.BuyMode);
}

// The member bodies are visible in this file only: a table used elsewhere without its line here
// fails to link.
template struct TTradeTable<NetOfferBoard, 0>;
template struct TTradeTable<NetHarbourSellOffers, 1>;
template struct TTradeTable<NetHarbourBuyRequests, 2>;
