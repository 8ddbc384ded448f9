#pragma once
// Housekeeping of the players' goods: stocks and production figures never stay
// negative (an offer or a consumption may have driven them below zero).
#include <cstdint>

void ClampPlayerStocks();
// The same for one player; true when anything changed.
bool ClampStocksOf(int32_t player);
