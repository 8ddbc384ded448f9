#pragma once
// Trade through the harbour ("Hafen"): two shared tables of consignments, the sell
// offers the local player buys whole on the page "Hafeneinkauf" and the buy
// requests it fills on the page "Hafenverkauf". Money moves through the
// network-aware charge and credit, the buyer's or seller's stock on the machine
// that runs that player (sent on), and a changed table goes to the other machines
// whole. The pages show an ordered view of a table (by good, then newest first);
// the shared table itself keeps its order.
#include <cstdint>

#include "world/GameState.h"
#include "world/TradeRequests.h"

// The partner of consignments that trade boats bring from overseas: no player of
// the game, so its side of the money goes out of (or comes into) the game.
constexpr int32_t OverseasTrader = 4;

enum class THarbourBoard { SellOffers, BuyRequests };

constexpr int32_t HarbourBuyPictures = 8;   // hgut1..hgut8
constexpr int32_t HarbourSellPictures = 6;  // hverkaufgut1..hverkaufgut6

TOfferEntry (&HarbourTable(THarbourBoard board))[OfferSlots];

// True when the entry is a consignment a player can take: a good 0..19, a quantity
// of at least 1, a price of at least 0 whose total fits 32 bits, and a partner that
// is a player or the overseas trader.
bool IsHarbourConsignment(const TOfferEntry& entry);

// A harbour trade as the player's machine asks for it: the table, the entry and the
// consignment as the player saw it.
struct THarbourDeal {
  int32_t Player = 0;
  int32_t Board = 0;  // 0: a purchase from the sell offers, 1: a sale into the buy requests
  int32_t Entry = 0;
  int32_t Partner = 0;
  int32_t Good = 0;
  int32_t Quantity = 0;
  int32_t UnitPrice = 0;
  bool operator==(const THarbourDeal&) const = default;
};

// The player buys sell offer `entry` whole. Refused (false, nothing changed) for an
// index or consignment out of range, the player's own consignment, a player whose
// economy another machine runs, or too little money ("Sie haben zu wenig Geld").
// The trade itself is the authority's (TakeHarbourDeal); a client only asks.
bool BuyHarbourOffer(int32_t player, int32_t entry);
// The player fills buy request `entry`; "Sie haben zu wenig Waren" when the stock
// does not reach the quantity.
bool SellToHarbourOffer(int32_t player, int32_t entry);

// The authority's part of a harbour trade: the entry must still hold exactly the
// consignment the player saw, the buyer's money (a purchase) or the seller's stock
// as this machine holds it (a sale) must reach. Then money moves through the
// network-aware charge and credit, a sale's goods leave that stock, the table is
// emptied there, packed and sent, and the purchase's goods reach the buyer's machine.
TTradeVerdict TakeHarbourDeal(const THarbourDeal& deal);
// The machine that runs the player: a purchase's goods into the stock (sent on) and
// the trade's sound for the local player. A sale's goods left when it was asked for.
void DeliverHarbourDeal(const THarbourDeal& deal);

// Empties one entry and sends the table.
void RemoveHarbourSellOffer(int32_t entry);
void RemoveHarbourBuyRequest(int32_t entry);
// Moves the used entries down over the empty ones; the entry vacated at the end is
// emptied, so no consignment stands twice.
void CompactHarbourSellOffers();
void CompactHarbourBuyRequests();

// The table indices of the used entries in page order: by good ascending, within a
// good by index descending. Returns the count.
int32_t OrderHarbourView(THarbourBoard board, int32_t (&view)[OfferSlots]);

// The last page of a board (pictures per page: 8 buy, 6 sell), so that every used
// entry stands on some page; a shown page above it is lowered to it.
int32_t CountHarbourPages(THarbourBoard board);
void NextHarbourBuyOffer();
void PrevHarbourBuyOffer();
void NextHarbourSellRequest();
void PrevHarbourSellRequest();

void ShowHarbourBuyPage();
void ShowHarbourSellPage();
void OpenHarbourBuyPage();
void OpenHarbourSellPage();

// The table index a picture (0-based) of a page shows as last drawn, -1 for a blank one.
int32_t HarbourEntryOfPicture(THarbourBoard board, int32_t picture);
// Clicks on a page's pictures: the consignment the picture showed, if it still stands.
void ClickHarbourBuyPicture(int32_t picture);
void ClickHarbourSellPicture(int32_t picture);
// Mouse over a picture: its consignment's quantity, unit price and total, or blank.
void HoverHarbourBuyPicture(int32_t picture);
void HoverHarbourSellPicture(int32_t picture);
void ShowHarbourBuyOffer(int32_t entry);
void ClearHarbourBuyOffer();
void ShowHarbourSellRequest(int32_t entry);
void ClearHarbourSellRequest();

// The harbour's building page: x 31..161 with y 63..93 opens the buy page, with
// y 109..137 the sell page (sound 67 first); elsewhere nothing.
void ClickHarbourBuildingPage(int32_t x, int32_t y);

// A trade boat reached the harbour of the player: on the machine with authority
// over the world it brings one consignment to sell and asks for one, priced
// around the market (drawn from the authority's stream), and sends the tables;
// then the buy page is redrawn. A full table takes nothing more.
void TradeBoatArrived(int32_t player);
