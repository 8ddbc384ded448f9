/*
 * Keeps one player's page count in Shown and prefers it over the player record until it is
 * forgotten.
 */
#include "world/ShownProduction.h"

#include <algorithm>

#include "world/WorldData.h"

namespace {

struct TShownProduction {
  int32_t Player = -1;  // -1: none kept, the record counts
  int32_t Figures[GoodsCount] = {};
};
TShownProduction Shown;

}  // namespace

void KeepShownProduction(int32_t player, const int32_t (&figures)[GoodsCount]) {
  // An invalid player stores -1, so the copied figures are never shown and the record answers.
  Shown.Player = IsPlayerIndex(player) ? player : -1;
  std::copy(std::begin(figures), std::end(figures), std::begin(Shown.Figures));
}

void ForgetShownProduction() { Shown.Player = -1; }

int32_t ShownProductionOf(int32_t player, int32_t good) {
  if (!IsPlayerIndex(player) || good < 0 || good >= GoodsCount) return 0;
  return player == Shown.Player ? Shown.Figures[good] : Players[player].Production[good];
}
