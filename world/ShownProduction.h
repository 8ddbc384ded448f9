#pragma once
// The production figures the info pages show for the local player. The building
// page counts them afresh (without the subsidy factor) each time it is drawn; that
// count depends on what this machine's player looks at, so it stays here and never
// reaches the player record, which every machine hashes and the owner sends to the
// others. The record changes only with the production pass, step-aligned.
#include <cstdint>

#include "world/WorldTypes.h"

// Takes the page's own count of `player`'s figures.
void KeepShownProduction(int32_t player, const int32_t (&figures)[GoodsCount]);
// The record is newer than the page's count (the pass ran, a game was read).
void ForgetShownProduction();
// The figure of good g the info page shows for `player`: the page's count while it
// is that player's and not outdated, else the record's; 0 for indices out of range.
int32_t ShownProductionOf(int32_t player, int32_t good);
