/*
 * Carries a purchase from the buyer to the shared board and works out the order in which offers
 * are listed. PurchaseOfSlot takes a snapshot of an entry, BuyMarketOffer passes it on, and
 * TakeMarketOffer compares it with the board again before money and goods move. IsMarketOffer
 * decides throughout what counts as an offer, so entries it rejects drop out of buying, packing,
 * sorting and page counts alike.
 */
#include "world/OfferBoard.h"

#include <algorithm>
#include <array>

#include "world/AdvisorOutcalls.h"
#include "world/MarketBuyPage.h"
#include "world/MarketOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t PurchaseSound = 34;

// The advisor's two ways of telling the local player that a good of theirs sold.
constexpr int32_t SoldRemarks[MarketGoodsCount][2] = {
    {27, 28}, {29, 30}, {31, 32}, {33, 34}, {35, 36}, {53, 54}, {55, 56}, {37, 38}, {39, 40}, {57, 58},
    {59, 60}, {41, 42}, {43, 44}, {45, 46}, {61, 62}, {63, 64}, {47, 48}, {49, 50}, {51, 52}, {65, 67}};

bool IsSlot(int32_t slot) { return slot >= 0 && slot < OfferSlots; }

// Quantity 0 and a seller who is no player make IsMarketOffer reject the entry. Spare is carried
// over, as it belongs to the slot.
void Empty(TOfferEntry& e) { e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, e.Spare}; }

bool Matches(const TOfferEntry& e, const TMarketPurchase& p) {
  return e.Seller == p.Seller && e.Good == p.Good && e.Quantity == p.Quantity && e.UnitPrice == p.UnitPrice;
}

// Must run before the entry is emptied, since it reads seller and good. Only the seller's machine
// gets past the first test, so the pick must not use the world's Random, which all machines have
// to draw alike.
void TellSold(const TOfferEntry& e) {
  if (e.Seller != GameState.LocalPlayer || e.Good < 0 || e.Good >= MarketGoodsCount) return;
  const int32_t pick = PresentationRandomInt(2);
  AdvisorOutcalls.SayAdvisorW(SoldRemarks[e.Good][pick == 1 ? 0 : 1], 1);
}

void EmptyOffer(int32_t slot, bool notify) {
  TOfferEntry& e = GameState.OfferBoard[slot];
  if (notify) TellSold(e);
  Empty(e);
}

void RefuseForMoney(int32_t buyer) {
  if (buyer == GameState.LocalPlayer) SetStatusText("Sie haben zu wenig Geld");
}

// An unknown mode falls back to 3, the plain order by good.
int32_t ValidMode(int32_t mode) { return mode >= 0 && mode < BuyModes ? mode : BuyModes - 1; }

}  // namespace

bool IsMarketOffer(const TOfferEntry& e) {
  return IsPlayerIndex(e.Seller) && e.Good >= 0 && e.Good < MarketGoodsCount && e.Quantity >= 1 && e.UnitPrice >= 0;
}

int64_t OfferTotal(const TOfferEntry& e) { return static_cast<int64_t>(e.Quantity) * e.UnitPrice; }

// On false, `purchase` is left as it was.
bool PurchaseOfSlot(int32_t buyer, int32_t slot, TMarketPurchase& purchase) {
  if (!IsSlot(slot) || !IsMarketOffer(GameState.OfferBoard[slot])) return false;
  const TOfferEntry& e = GameState.OfferBoard[slot];
  purchase = TMarketPurchase{buyer, slot, e.Seller, e.Good, e.Quantity, e.UnitPrice};
  return true;
}

// A computer's purchase goes straight to TakeMarketOffer and never takes back its own offer. A
// person's goes through RequestPurchase, whose answer is returned.
bool BuyMarketOffer(int32_t player, int32_t slot, bool byComputer) {
  TMarketPurchase purchase;
  if (!IsPlayerIndex(player) || !PurchaseOfSlot(player, slot, purchase)) return false;
  if (byComputer) return purchase.Seller != player && TakeMarketOffer(purchase, true);
  if (!PlayerEconomyOutcalls.OwnsPlayer(player)) return false;
  // Told here at once; the authority checks the money again when it takes the offer.
  if (purchase.Seller != player && OfferTotal(GameState.OfferBoard[slot]) > Players[player].Money) {
    RefuseForMoney(player);
    return false;
  }
  return MarketOutcalls.RequestPurchase(purchase);
}

bool TakeMarketOffer(const TMarketPurchase& p, bool notify) {
  if (!IsPlayerIndex(p.Buyer) || !IsSlot(p.Slot)) return false;
  // A reference into the board, not a copy: once EmptyOffer has run it reads as blank, so the
  // later steps use `p`.
  const TOfferEntry& e = GameState.OfferBoard[p.Slot];
  // Someone else may have taken or changed the offer since the buyer saw it.
  if (!IsMarketOffer(e) || !Matches(e, p)) return false;
  const int64_t total = p.Buyer == p.Seller ? 0 : OfferTotal(e);
  // The second test keeps the casts below in range: 50,000 units at 50,000 make 2,500,000,000,
  // more than an int32_t holds.
  if (total > Players[p.Buyer].Money || total > INT32_MAX) {
    RefuseForMoney(p.Buyer);
    return false;
  }
  // Skipped for an own offer taken back and for a price of 0.
  if (total > 0) {
    NetOutcalls.NetChargeMoney(p.Buyer, static_cast<int32_t>(total));
    NetOutcalls.NetCreditMoney(p.Seller, static_cast<int32_t>(total));
  }
  EmptyOffer(p.Slot, notify);
  // Packed before it is sent, so every machine holds the authority's slots.
  CompactOfferBoard();
  PlayerEconomyOutcalls.SyncOfferBoard();
  DeliverMarketPurchase(p);
  MarketOutcalls.AnnouncePurchase(p);
  DrawMarketBuyPage(GameState.BuyMode);
  return true;
}

// TakeMarketOffer calls this on the authority's machine, where it does nothing if the buyer is run
// elsewhere.
void DeliverMarketPurchase(const TMarketPurchase& p) {
  if (!IsPlayerIndex(p.Buyer) || p.Good < 0 || p.Good >= MarketGoodsCount || p.Quantity < 1) return;
  if (!PlayerEconomyOutcalls.OwnsPlayer(p.Buyer)) return;  // that machine adds them
  int32_t& stock = Players[p.Buyer].Stocks[p.Good];
  // Added in 64 bits, so the sum cannot overflow before SaturatedSum limits it.
  stock = SaturatedSum(static_cast<int64_t>(stock) + p.Quantity);
  PlayerEconomyOutcalls.SendPlayerStocks(p.Buyer);
  if (p.Buyer == GameState.LocalPlayer && p.Buyer != p.Seller) SoundOutcalls.PlaySoundEffect(PurchaseSound);
}

// Leaves a gap: the other offers keep their slots until the board is next packed.
void ClearOffer(int32_t slot, bool notify) {
  if (!IsSlot(slot)) return;
  EmptyOffer(slot, notify);
  PlayerEconomyOutcalls.SyncOfferBoard();
}

// Offers in slots 0, 2 and 5 end up in 0, 1 and 2. `to` never passes `from`, so no unread offer is
// overwritten; stale copies left behind are emptied by the last loop.
void CompactOfferBoard() {
  auto& board = GameState.OfferBoard;
  int32_t to = 0;
  for (int32_t from = 0; from < OfferSlots; ++from) {
    if (!IsMarketOffer(board[from])) continue;
    if (from != to) {
      const TOfferEntry& e = board[from];
      board[to] = TOfferEntry{e.Seller, e.Good, e.Quantity, e.UnitPrice, to, board[to].Spare};
    }
    ++to;
  }
  for (; to < OfferSlots; ++to) Empty(board[to]);
}

int32_t OrderBuyView(int32_t mode, int32_t (&view)[OfferSlots]) {
  const auto& board = GameState.OfferBoard;
  int32_t count = 0;
  for (int32_t i = 0; i < OfferSlots; ++i)
    if (IsMarketOffer(board[i])) view[count++] = i;
  int32_t* const first = view;
  int32_t* const last = view + count;
  // Equal totals are settled by index because std::sort does not keep the order of equal elements.
  const auto byTotal = [&](int32_t a, int32_t b) {
    const int64_t ta = OfferTotal(board[a]), tb = OfferTotal(board[b]);
    return ta != tb ? ta < tb : a < b;
  };
  const auto byGoodNewestFirst = [&](int32_t a, int32_t b) {
    return board[a].Good != board[b].Good ? board[a].Good < board[b].Good : a > b;
  };
  switch (ValidMode(mode)) {
    case 0:
      std::sort(first, last, byTotal);
      break;
    case 1: {
      // Summed once before sorting, in 64 bits so that large balances cannot overflow.
      std::array<int64_t, MarketGoodsCount> supply{};
      for (int32_t g = 0; g < MarketGoodsCount; ++g)
        for (const auto& p : Players) supply[static_cast<size_t>(g)] += p.Balance[g];
      std::sort(first, last, [&](int32_t a, int32_t b) {
        const int32_t ga = board[a].Good, gb = board[b].Good;
        const int64_t sa = supply[static_cast<size_t>(ga)], sb = supply[static_cast<size_t>(gb)];
        if (sa != sb) return sa < sb;
        // Compares the good before the index, so two goods with equal supply are not mixed
        // together.
        return byGoodNewestFirst(a, b);
      });
      break;
    }
    case 2: {
      const int32_t local = GameState.LocalPlayer;
      // Without a valid local player nothing counts as lacking, and the whole view is ordered by
      // total.
      const auto lacking = [&](int32_t i) { return IsPlayerIndex(local) && Players[local].Balance[board[i].Good] < 0; };
      std::sort(first, last, [&](int32_t a, int32_t b) {
        const bool la = lacking(a), lb = lacking(b);
        if (la != lb) return la;
        // Both offers are in the same group here, so `la` chooses the rule for both.
        return la ? byGoodNewestFirst(a, b) : byTotal(a, b);
      });
      break;
    }
    default:
      std::sort(first, last, byGoodNewestFirst);
      break;
  }
  return count;
}

int32_t CountBuyPages() {
  int32_t offers = 0;
  for (const auto& e : GameState.OfferBoard) offers += IsMarketOffer(e) ? 1 : 0;
  // 9 offers give page 0 and 10 give page 1. An empty board gives -1 / 9, which C++ rounds to 0;
  // 109 offers would give 12 and are held at 11.
  const int32_t last = std::clamp((offers - 1) / OffersPerBuyPage, 0, BuyPagesShown - 1);
  GameState.BuyPageLast = last;
  GameState.BuyPage = std::clamp(GameState.BuyPage, 0, last);
  return last;
}

void NextBuyPage() {
  // Counted anew on each turn, as the board may have changed since the page was shown.
  const int32_t last = CountBuyPages();
  GameState.BuyPage = GameState.BuyPage >= last ? 0 : GameState.BuyPage + 1;
}

void PreviousBuyPage() {
  const int32_t last = CountBuyPages();
  GameState.BuyPage = GameState.BuyPage < 1 ? last : GameState.BuyPage - 1;
}
