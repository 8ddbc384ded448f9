#pragma once
// Offers on the market board and the local player's market pages: the sell page
// (one good at a quantity and a price level), the bulk offer of the marked goods,
// the goods' info labels and the trade page's flags.
#include <cstdint>

#include "world/TradeRequests.h"

// A new offer as the seller's machine asks for it.
struct TMarketOffer {
  int32_t Seller = 0;
  int32_t Good = 0;
  int32_t Quantity = 0;
  int32_t UnitPrice = 0;
  int32_t DayTicks = 0;
  bool operator==(const TMarketOffer&) const = default;
};

// The seller's machine offers goods: the offer goes to the world's authority,
// which places it on the shared board (see PlaceMarketOffer). Refused (false,
// nothing changed) for an index out of range, a seller whose economy another
// machine runs, a quantity outside 1..stock, or a full board ("Kein Handelsplatz
// mehr frei", shown only when the seller is the local player).
bool AddMarketOffer(int32_t seller, int32_t good, int32_t quantity, int32_t price, int32_t dayTick);

// The authority's part: puts the offer on the first free entry of the board, takes
// the quantity from the seller's stock as this machine holds it (sent on, when this
// machine runs the seller), and sends the board. Refused for a seller or good out
// of range, a quantity below 1 or above that stock, a negative price, or a full
// board.
TTradeVerdict PlaceMarketOffer(const TMarketOffer& offer);

// The sell page's quantity and price from its two level images.
void ComputeOfferPrice();
// Offers the sell page's good at the quantity and price its levels give for the
// stock at the moment of the click.
void OfferCurrentGood();
// Offers every marked good at the levels of the bulk page.
void OfferMarkedGoods();

void SelectMarketGood(int32_t good);
void ShowMarketGoodInfo(int32_t good);
void RefreshCurrentGoodInfo();
// The one-good page anew: the players' balances first, then its figures.
void RefreshMarketSellPage();
// The one-good page's figures from the stock, the prices and the balances as they
// stand; changes no player's record, so it may follow the world every step.
void ShowSellGoodFigures();
void RefreshMarketGoodImage();
void RefreshMarketBuyPage();
// The bulk page's good info and total from the world as it stands.
void ShowMarkedGoodsFigures();
void RefreshTradePageGoods();

// The local player's stock of a good; 0 without a local player or for no good.
int32_t LocalStock(int32_t good);

// What the sell pages put up at a quantity level: the level's share of the
// player's stock, never more than the stock and never below 0 (a level 4 whose
// balances exceed the stock, or no stock, offers nothing).
int32_t OfferedQuantityAtLevel(int32_t player, int32_t good, int32_t level);
