#pragma once
// The market's prices and the levels the market pages offer them at. Every good
// 0..19 has one price for all players; it drifts with the balance between the
// players' demand (their inhabitants) and the supply (their stocks).
#include <cstdint>

constexpr int32_t MarketPriceFloor = 6;
constexpr int32_t OfferLevels = 5;  // quantity and price levels 0..4

// One drift of every price, computed where the shared results are (the host or
// the single player) and then sent to the others; elsewhere it does nothing.
void AdjustMarketPrices();

// The quantity the sell page offers at a level; 0 for an index out of range.
// Level 4 may be negative (the players' balances above the stock): the offer
// itself refuses such a quantity.
int32_t OfferQuantityAtLevel(int32_t player, int32_t good, int32_t level);
// The unit price the sell page asks at a level; 0 for an index out of range.
int32_t OfferPriceAtLevel(int32_t good, int32_t level);

// Trade page: 0 (plenty) .. 4 (short) from the local player's balance of the
// good; 255 when the local player has none of it.
int32_t GoodStockLevel(int32_t good);
// Statistics page: 0 .. 4 from the player's balance of the good.
int32_t GoodTrendLevel(int32_t player, int32_t good);
