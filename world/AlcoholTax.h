#pragma once
// The alcohol tax of the local player: its rate follows the level the inn page
// sets, and levels 1 and 2 bring money while the player keeps an inn.
#include <cstdint>

#include "world/PlayerRecord.h"

// The rate of a level 0..3 (0, 7, 15, 24); 0 for any other level and while the
// player's word 14 is not positive. The inn page adds its own small draw to it.
int32_t AlcoholTaxBaseRate(const TPlayerRecord& player);

// The monthly and alcohol-tax-day collection: sets the local player's rate and,
// with at least one inn and level 1 or 2, credits level x rate div 10 through the
// network-aware credit (each machine collects for its own player only).
void CollectAlcoholTax();
