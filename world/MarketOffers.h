#pragma once
// Offers on the market board and the local player's market pages: the sell page
// (one good at a quantity and a price level), the bulk offer of the marked goods,
// the goods' info labels and the trade page's flags.
#include <cstdint>

// Puts an offer on the first free entry of the board and takes the quantity from
// the seller's stock; the board then goes to the other machines. Refused (false,
// nothing changed) for an index out of range, a seller whose economy another
// machine runs, a quantity outside 1..stock, or a full board ("Kein Handelsplatz
// mehr frei", shown only when the seller is the local player).
bool AddMarketOffer(int32_t seller, int32_t good, int32_t quantity, int32_t price, int32_t dayTick);

// The sell page's quantity and price from its two level images.
void ComputeOfferPrice();
// Offers the sell page's good at the page's quantity (at most the stock) and price.
void OfferCurrentGood();
// Offers every marked good at the levels of the bulk page.
void OfferMarkedGoods();

void SelectMarketGood(int32_t good);
void ShowMarketGoodInfo(int32_t good);
void RefreshCurrentGoodInfo();
void RefreshMarketSellPage();
void RefreshMarketGoodImage();
void RefreshMarketBuyPage();
void RefreshTradePageGoods();

// The quantity an offer may take from a stock: the asked quantity cut to the stock.
int32_t OfferableQuantity(int32_t asked, int32_t stock);
