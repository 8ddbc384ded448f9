/*
 * Keeps two tables of consignments in GameState, draws them as pages of pictures and turns clicks
 * on those pictures into trades. Each draw records in ShownBuy or ShownSell what every picture
 * stands for; a click or hover compares that record with the table before it goes on. A click then
 * passes local checks and leaves as a THarbourDeal, which TakeHarbourDeal tests afresh before it
 * moves money and goods, removes the entry, sends the table and redraws. Both pages share one page
 * number, GameState.HarbourPageShown, so it must be clamped to the board at hand before it is
 * used.
 */
#include "world/HarbourTrade.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "world/BuildingDialogs.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/SoundOutcalls.h"
#include "world/TradeOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t BlankCell = 20;
constexpr int32_t TradeSound = 34, HarbourSound = 67, ClickSound = 31;

// What tells the two pages apart.
struct TPage {
  THarbourBoard Board;
  int32_t Pictures;
  const char* Picture;  // numbered from 1
  const char* GoodImage;
  const char* Quantity;
  const char* UnitPrice;
  const char* Total;
  const char* More;  // lit when the table holds more than one page
  int32_t SidePanelPage;
};

constexpr TPage BuyPage{THarbourBoard::SellOffers, HarbourBuyPictures,   "hgut",
                        "hafeneinkaufgut",         "hafeneinkaufmenge",  "hafeneinkaufstueckpreis",
                        "hafeneinkaufpreis",       "hafeneinkaufweiter", panel_page::HarbourBuy};
// The detail image has the same name as the picture prefix; the pictures stay distinct from it
// because they carry a number, 1 to 6.
constexpr TPage SellPage{
    THarbourBoard::BuyRequests, HarbourSellPictures, "hverkaufgut",       "hverkaufgut",
    "hverkaufgutmenge",         "hverkaufgutpreis",  "hverkaufgutgesamt", "hafeneinkaufweiterverkauf",
    panel_page::HarbourSell};

const TPage& PageOf(THarbourBoard board) { return board == THarbourBoard::SellOffers ? BuyPage : SellPage; }

// What each picture showed when its page was last drawn: the entry and its
// contents, so that a click takes that consignment or nothing.
struct TShown {
  int32_t Entry = -1;
  TOfferEntry Seen{};
};
TShown ShownBuy[HarbourBuyPictures], ShownSell[HarbourSellPictures];

TShown* ShownOf(THarbourBoard board) { return board == THarbourBoard::SellOffers ? ShownBuy : ShownSell; }

bool IsEntry(int32_t entry) { return entry >= 0 && entry < OfferSlots; }
bool IsUsed(const TOfferEntry& e) { return e.Seller != NoOwner; }
// Leaves out the slot number and Spare, since both belong to the place in the table and not to the
// goods. Two consignments alike in these four fields therefore count as the same one.
bool SameEntry(const TOfferEntry& a, const TOfferEntry& b) {
  return a.Seller == b.Seller && a.Good == b.Good && a.Quantity == b.Quantity && a.UnitPrice == b.UnitPrice;
}

// Widened before multiplying: 100000 units at 50000 make 5000000000, which would overflow 32 bits.
int64_t Total(const TOfferEntry& e) { return static_cast<int64_t>(e.Quantity) * e.UnitPrice; }

void Sync(THarbourBoard board) {
  if (board == THarbourBoard::SellOffers)
    TradeOutcalls.SyncHarbourSellOffers();
  else
    TradeOutcalls.SyncHarbourBuyRequests();
}

// The good becomes NoOwner as well, so a cleared entry does not look like good 0. Spare stays with
// the slot.
void Clear(TOfferEntry& e) { e = TOfferEntry{NoOwner, NoOwner, 0, 0, 0, e.Spare}; }

// Closes a gap by moving the whole tail down one slot, so the order of the consignments is kept.
// With one gap, A, empty, B, C becomes A, B, C, empty. The table is not sent from here.
void Compact(TOfferEntry (&table)[OfferSlots]) {
  for (int32_t i = 0; i < OfferSlots - 1; ++i) {
    // Acts only where an empty slot stands directly before a used one, so the empty end of the
    // table causes no shifting.
    if (IsUsed(table[i]) || !IsUsed(table[i + 1])) continue;
    for (int32_t j = i; j < OfferSlots - 1; ++j) {
      const TOfferEntry& next = table[j + 1];
      // The slot number is rewritten to j to match the new place, and Spare is taken from the
      // receiving slot instead of travelling with the consignment.
      table[j] = TOfferEntry{next.Seller, next.Good, next.Quantity, next.UnitPrice, j, table[j].Spare};
    }
    Clear(table[OfferSlots - 1]);
  }
}

// The trade's common part: a checked consignment, taken out of its table, which is
// then compacted and sent once.
const TOfferEntry* TradeableEntry(THarbourBoard board, int32_t player, int32_t entry) {
  // Must come first, because both numbers are used as array indices further on.
  if (!IsPlayerIndex(player) || !IsEntry(entry)) return nullptr;
  const TOfferEntry& e = HarbourTable(board)[entry];
  if (!IsHarbourConsignment(e) || e.Seller == player || !PlayerEconomyOutcalls.OwnsPlayer(player)) return nullptr;
  // Points into the live table, so it holds only until that table changes; the callers copy the
  // fields into a deal straight away.
  return &e;
}

void Redraw(THarbourBoard board) {
  if (board == THarbourBoard::SellOffers)
    ShowHarbourBuyPage();
  else
    ShowHarbourSellPage();
}

// Copies the consignment's values along with its index, so that the authority can tell whether the
// entry still holds what the player saw.
THarbourDeal DealOf(int32_t player, THarbourBoard board, int32_t entry, const TOfferEntry& e) {
  return THarbourDeal{player,     board == THarbourBoard::SellOffers ? 0 : 1, entry, e.Seller, e.Good, e.Quantity,
                      e.UnitPrice};
}

// The two zeros fill the slot number and Spare, which SameEntry does not compare.
bool IsDealFor(const TOfferEntry& e, const THarbourDeal& d) {
  return SameEntry(e, TOfferEntry{d.Partner, d.Good, d.Quantity, d.UnitPrice, 0, 0});
}

// One number serves both boards, although they hold 8 and 6 pictures a page.
int32_t& ShownPage() { return GameState.HarbourPageShown; }

// Wraps around at both ends: with last = 2, a step forward from 2 leads to 0 and a step back from
// 0 leads to 2. Only the number changes; the pictures follow at the next draw.
void StepPage(THarbourBoard board, int32_t step) {
  const int32_t last = CountHarbourPages(board);
  int32_t& page = ShownPage();
  page = std::clamp(page, 0, last);
  if (step > 0)
    page = page >= last ? 0 : page + 1;
  else
    page = page <= 0 ? last : page - 1;
}

// An entry of -1 is the way to blank the details; an index out of range or an entry that is no
// valid consignment ends the same way.
void ShowConsignment(const TPage& page, int32_t entry) {
  if (!IsEntry(entry) || !IsHarbourConsignment(HarbourTable(page.Board)[entry])) {
    SetImageCell(page.GoodImage, BlankCell);
    for (const char* label : {page.Quantity, page.UnitPrice, page.Total}) SetLabelText(label, " ");
    return;
  }
  const TOfferEntry& e = HarbourTable(page.Board)[entry];
  SetImageCell(page.GoodImage, e.Good);
  SetLabelText(page.Quantity, std::to_string(e.Quantity));
  SetLabelText(page.UnitPrice, std::to_string(e.UnitPrice));
  SetLabelText(page.Total, std::to_string(Total(e)));
}

void ShowPage(const TPage& page) {
  // The consignment last shown may be gone (bought, sold, or moved by compaction):
  // its figures go with its picture, until the pointer shows another.
  ShowConsignment(page, -1);
  // Blanks every picture first, since the drawing loop below skips those past the last
  // consignment.
  for (int32_t k = 0; k < page.Pictures; ++k) SetImageCell(page.Picture + std::to_string(k + 1), BlankCell);
  int32_t view[OfferSlots];
  const int32_t used = OrderHarbourView(page.Board, view);
  SetImageCell(page.More, used > page.Pictures ? 1 : 0);
  // Called for its effect on the shown page, and needed before the first entry is worked out. With
  // 9 offers and page 1 shown, buying one leaves 8; the page drops to 0 and the draw starts at 0
  // instead of at 8, past the end.
  CountHarbourPages(page.Board);
  const int32_t first = ShownPage() * page.Pictures;
  GameState.HarbourPageFirstEntry = first;
  TShown* shown = ShownOf(page.Board);
  for (int32_t k = 0; k < page.Pictures; ++k) {
    // Resets the record to entry -1, so a blank picture does not keep answering for what it showed
    // before.
    shown[k] = TShown{};
    if (first + k >= used) continue;
    const int32_t entry = view[first + k];
    const TOfferEntry& e = HarbourTable(page.Board)[entry];
    // Stores a copy of the contents, not a reference, so that later changes to the table can be
    // noticed.
    shown[k] = TShown{entry, e};
    SetImageCell(page.Picture + std::to_string(k + 1), e.Good);
  }
}

// The entry a picture showed, when the table still holds that consignment there.
int32_t StandingEntry(THarbourBoard board, int32_t picture) {
  // This also checks the picture's range, which the access to the record two lines down relies on.
  const int32_t entry = HarbourEntryOfPicture(board, picture);
  if (entry < 0) return -1;
  // Compaction can move another consignment into the same index, so the index alone proves
  // nothing. An identical consignment passes, as it gives the same deal.
  return SameEntry(HarbourTable(board)[entry], ShownOf(board)[picture].Seen) ? entry : -1;
}

// Takes the first empty slot. False means the table is full and unchanged, and the caller then has
// nothing to send.
bool AddConsignment(TOfferEntry (&table)[OfferSlots], int32_t good, int32_t quantity, int32_t price) {
  for (int32_t i = 0; i < OfferSlots; ++i) {
    if (IsUsed(table[i])) continue;
    table[i] = TOfferEntry{OverseasTrader, good, quantity, price, i, table[i].Spare};
    return true;
  }
  return false;
}

// A consignment priced from the market: a percentage of the good's price, at least 1.
int32_t ConsignmentPrice(int32_t good, int32_t percent) {
  // Multiplies in 64 bits before dividing, so the percentage is not lost to rounding: 15 at 110
  // percent is 1650 / 100 = 16. A price of 1 at 70 percent comes to 0 and is lifted to 1 below.
  const int64_t price = static_cast<int64_t>(std::max(GameState.MarketPrices[good], 1)) * percent / 100;
  return SaturatedSum(std::max<int64_t>(price, 1));
}

}  // namespace

// Returns the array itself by reference, so writing through it changes the shared state.
TOfferEntry (&HarbourTable(THarbourBoard board))[OfferSlots] {
  return board == THarbourBoard::SellOffers ? GameState.HarbourSellOffers : GameState.HarbourBuyRequests;
}

bool IsHarbourConsignment(const TOfferEntry& e) {
  const bool partner = IsPlayerIndex(e.Seller) || e.Seller == OverseasTrader;
  // The bound on the total is what lets TakeHarbourDeal hold the price in 32 bits. 90 units at
  // 23860929 pass with 2147483610; at one more per unit they fail.
  return partner && e.Good >= 0 && e.Good < MarketGoodsCount && e.Quantity >= 1 && e.UnitPrice >= 0 &&
         Total(e) <= INT32_MAX;
}

bool BuyHarbourOffer(int32_t player, int32_t entry) {
  const TOfferEntry* e = TradeableEntry(THarbourBoard::SellOffers, player, entry);
  if (e == nullptr) return false;
  // Told here at once; the authority checks the money again when it takes the trade.
  if (Total(*e) > Players[player].Money) {
    TellTradeVerdict(player, TTradeVerdict::Money);
    return false;
  }
  return TradeOutcalls.RequestHarbourDeal(DealOf(player, THarbourBoard::SellOffers, entry, *e));
}

bool SellToHarbourOffer(int32_t player, int32_t entry) {
  const TOfferEntry* e = TradeableEntry(THarbourBoard::BuyRequests, player, entry);
  if (e == nullptr) return false;
  // Only compares; the stock is not reduced until TakeHarbourDeal accepts the sale.
  if (Players[player].Stocks[e->Good] < e->Quantity) {
    TellTradeVerdict(player, TTradeVerdict::Goods);
    return false;
  }
  return TradeOutcalls.RequestHarbourDeal(DealOf(player, THarbourBoard::BuyRequests, entry, *e));
}

TTradeVerdict TakeHarbourDeal(const THarbourDeal& d) {
  // The deal's numbers are checked before they index the players or the table; a bad one is
  // answered like a consignment that has gone.
  if (!IsPlayerIndex(d.Player) || (d.Board != 0 && d.Board != 1) || !IsEntry(d.Entry)) return TTradeVerdict::Gone;
  const THarbourBoard board = d.Board == 0 ? THarbourBoard::SellOffers : THarbourBoard::BuyRequests;
  TOfferEntry(&table)[OfferSlots] = HarbourTable(board);
  const TOfferEntry& e = table[d.Entry];
  // Someone else may have taken the consignment since the player saw it.
  if (!IsHarbourConsignment(e) || e.Seller == d.Player || !IsDealFor(e, d)) return TTradeVerdict::Gone;
  // The cast loses nothing, because IsHarbourConsignment limits the total to INT32_MAX.
  const int32_t price = static_cast<int32_t>(Total(e));
  const int32_t partner = e.Seller;
  if (board == THarbourBoard::SellOffers) {
    if (price > Players[d.Player].Money) {
      TellTradeVerdict(d.Player, TTradeVerdict::Money);
      return TTradeVerdict::Money;
    }
    // Player 1 buying 30 units at 12 from player 2 is charged 360, and player 2 is credited 360.
    // For the overseas trader the second step falls away.
    NetOutcalls.NetChargeMoney(d.Player, price);
    if (IsPlayerIndex(partner)) NetOutcalls.NetCreditMoney(partner, price);
  } else {
    // Stands before any payment, so a refusal here ends the trade with no money moved.
    if (!SetTradeGoodsAside(d.Player, d.Good, d.Quantity)) {
      TellTradeVerdict(d.Player, TTradeVerdict::Goods);
      return TTradeVerdict::Goods;
    }
    PlayerEconomyOutcalls.SendPlayerStocks(d.Player);
    NetOutcalls.NetCreditMoney(d.Player, price);
    if (IsPlayerIndex(partner)) NetOutcalls.NetChargeMoney(partner, price);
  }
  // Emptying and packing come before the sync, so one sending carries the finished table, and the
  // redraw then records the new positions. From here on e may refer to other contents, which is
  // why the last calls use the deal.
  Clear(table[d.Entry]);
  Compact(table);
  Sync(board);
  Redraw(board);
  DeliverHarbourDeal(d);
  TradeOutcalls.AnnounceHarbourDeal(d);
  return TTradeVerdict::Taken;
}

void DeliverHarbourDeal(const THarbourDeal& d) {
  if (!IsPlayerIndex(d.Player) || !PlayerEconomyOutcalls.OwnsPlayer(d.Player)) return;
  // Only a purchase brings goods; a sale goes straight on to the sound. Good is checked here
  // because it indexes the stock.
  if (d.Board == 0 && d.Good >= 0 && d.Good < MarketGoodsCount && d.Quantity >= 1) {
    int32_t& stock = Players[d.Player].Stocks[d.Good];
    // Adds in 64 bits, so a large stock cannot overflow before the result is narrowed.
    stock = SaturatedSum(static_cast<int64_t>(stock) + d.Quantity);
    PlayerEconomyOutcalls.SendPlayerStocks(d.Player);
  }
  if (d.Player == GameState.LocalPlayer) SoundOutcalls.PlaySoundEffect(TradeSound);
}

// Leaves a gap in the table. Packing is a separate call, CompactHarbourSellOffers, which does not
// send the table itself.
void RemoveHarbourSellOffer(int32_t entry) {
  if (!IsEntry(entry)) return;
  Clear(GameState.HarbourSellOffers[entry]);
  TradeOutcalls.SyncHarbourSellOffers();
}

void RemoveHarbourBuyRequest(int32_t entry) {
  if (!IsEntry(entry)) return;
  Clear(GameState.HarbourBuyRequests[entry]);
  TradeOutcalls.SyncHarbourBuyRequests();
}

void CompactHarbourSellOffers() { Compact(GameState.HarbourSellOffers); }
void CompactHarbourBuyRequests() { Compact(GameState.HarbourBuyRequests); }

int32_t OrderHarbourView(THarbourBoard board, int32_t (&view)[OfferSlots]) {
  const TOfferEntry(&table)[OfferSlots] = HarbourTable(board);
  int32_t n = 0;
  // Walks each good from the highest index down. Goods 5, 2, 5, 2 at indices 0 to 3 give the view
  // 3, 1, 2, 0. An entry whose good lies outside the range appears nowhere, and none appears
  // twice, so the view cannot overflow.
  for (int32_t good = 0; good < GoodsCount; ++good)
    for (int32_t i = OfferSlots - 1; i >= 0; --i)
      if (IsUsed(table[i]) && table[i].Good == good) view[n++] = i;
  return n;
}

int32_t CountHarbourPages(THarbourBoard board) {
  int32_t view[OfferSlots];
  const int32_t used = OrderHarbourView(board, view);
  // Subtracting 1 first keeps a full page from being followed by an empty one: on the buy board 8
  // entries give 7 / 8 = 0 and 9 give 1. An empty board has page 0.
  const int32_t last = used > 0 ? (used - 1) / PageOf(board).Pictures : 0;
  GameState.LastHarbourPage = last;
  ShownPage() = std::clamp(ShownPage(), 0, last);
  return last;
}

void NextHarbourBuyOffer() { StepPage(THarbourBoard::SellOffers, 1); }
void PrevHarbourBuyOffer() { StepPage(THarbourBoard::SellOffers, -1); }
void NextHarbourSellRequest() { StepPage(THarbourBoard::BuyRequests, 1); }
void PrevHarbourSellRequest() { StepPage(THarbourBoard::BuyRequests, -1); }

void ShowHarbourBuyPage() { ShowPage(BuyPage); }
void ShowHarbourSellPage() { ShowPage(SellPage); }

void OpenHarbourBuyPage() {
  SoundOutcalls.PlayChannel1Sound(ClickSound);
  ShowHarbourBuyPage();
  SetNotebookPage("AABauObjPanel", panel_page::HarbourBuy);
}

void OpenHarbourSellPage() {
  // The shared page number may still come from the buy page, so this page starts again at 0.
  ShownPage() = 0;
  SoundOutcalls.PlayChannel1Sound(ClickSound);
  ShowHarbourSellPage();
  SetNotebookPage("AABauObjPanel", panel_page::HarbourSell);
}

int32_t HarbourEntryOfPicture(THarbourBoard board, int32_t picture) {
  if (picture < 0 || picture >= PageOf(board).Pictures) return -1;
  return ShownOf(board)[picture].Entry;
}

void ClickHarbourBuyPicture(int32_t picture) {
  const int32_t entry = StandingEntry(THarbourBoard::SellOffers, picture);
  if (entry >= 0) BuyHarbourOffer(GameState.LocalPlayer, entry);
}

void ClickHarbourSellPicture(int32_t picture) {
  const int32_t entry = StandingEntry(THarbourBoard::BuyRequests, picture);
  if (entry >= 0) SellToHarbourOffer(GameState.LocalPlayer, entry);
}

// A picture whose consignment has changed or gone yields -1, which blanks the details.
void HoverHarbourBuyPicture(int32_t picture) { ShowHarbourBuyOffer(StandingEntry(THarbourBoard::SellOffers, picture)); }
void HoverHarbourSellPicture(int32_t picture) {
  ShowHarbourSellRequest(StandingEntry(THarbourBoard::BuyRequests, picture));
}

void ShowHarbourBuyOffer(int32_t entry) { ShowConsignment(BuyPage, entry); }
void ClearHarbourBuyOffer() { ShowConsignment(BuyPage, -1); }
void ShowHarbourSellRequest(int32_t entry) { ShowConsignment(SellPage, entry); }
void ClearHarbourSellRequest() { ShowConsignment(SellPage, -1); }

void ClickHarbourBuildingPage(int32_t x, int32_t y) {
  if (x < 31 || x > 161) return;
  // All bounds are inclusive; a click at y 94 to 108, between the two areas, does nothing.
  if (y >= 63 && y <= 93) {
    SoundOutcalls.PlaySoundEffect(HarbourSound);
    OpenHarbourBuyPage();
  } else if (y >= 109 && y <= 137) {
    SoundOutcalls.PlaySoundEffect(HarbourSound);
    OpenHarbourSellPage();
  }
}

void TradeBoatArrived(int32_t player) {
  if (IsPlayerIndex(player) && NetOutcalls.HasWorldAuthority()) {
    // Each draw in its own statement: their order is the stream's order.
    const int32_t offered = AuthorityRandomInt(MarketGoodsCount);
    // All six values are drawn before either table is tried, so a full table does not shift the
    // numbers that later draws receive.
    const int32_t offeredLots = AuthorityRandomInt(9);
    const int32_t markup = AuthorityRandomInt(31);
    const int32_t asked = AuthorityRandomInt(MarketGoodsCount);
    const int32_t askedLots = AuthorityRandomInt(9);
    const int32_t discount = AuthorityRandomInt(31);
    // With a market price of 200, 4 lots drawn and a markup of 15, the boat offers 50 units at 125
    // percent, 250 each.
    if (AddConsignment(GameState.HarbourSellOffers, offered, 10 * (offeredLots + 1),
                       ConsignmentPrice(offered, 110 + markup)))
      TradeOutcalls.SyncHarbourSellOffers();
    // A larger draw raises this price: 0 gives 70 percent of the market, 30 gives 100.
    if (AddConsignment(GameState.HarbourBuyRequests, asked, 10 * (askedLots + 1),
                       ConsignmentPrice(asked, 70 + discount)))
      TradeOutcalls.SyncHarbourBuyRequests();
  }
  // Stands outside the authority test, so a machine without authority redraws too.
  ShowHarbourBuyPage();
}
