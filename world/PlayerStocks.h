#pragma once
// Housekeeping of the players' goods: stocks and production figures never stay
// negative (an offer or a consumption may have driven them below zero).

void ClampPlayerStocks();
