/*
 * Turns the local player's tax level into a rate, stores it in the player record and hands any
 * income to the network credit call.
 */
#include "world/AlcoholTax.h"

#include <array>

#include "world/NetOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr std::array<int32_t, 4> RateOfLevel = {0, 7, 15, 24};

}  // namespace

int32_t AlcoholTaxBaseRate(const TPlayerRecord& player) {
  const int32_t level = player.AlcoholTaxLevel;
  if (player.Word14 < 1 || level < 0 || level >= static_cast<int32_t>(RateOfLevel.size())) return 0;
  return RateOfLevel[static_cast<size_t>(level)];
}

void CollectAlcoholTax() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  TPlayerRecord& p = Players[local];
  // Written before the inn check, so the rate stays current for a player without an inn too.
  p.AlcoholTaxRate = AlcoholTaxBaseRate(p);
  // Level 3 sets the rate and brings nothing.
  if (p.BuildingCounts[btGasthaus] < 1 || (p.AlcoholTaxLevel != 1 && p.AlcoholTaxLevel != 2)) return;
  // Multiplies before the integer division: level 2 gives 2 * 15 / 10 = 3, while dividing first
  // would give 2.
  NetOutcalls.NetCreditMoney(local, p.AlcoholTaxLevel * p.AlcoholTaxRate / 10);
}
