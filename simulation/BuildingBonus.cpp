#include "simulation/BuildingBonus.h"

#include <algorithm>
#include <array>

#include "simulation/Production.h"
#include "world/Saturated.h"
#include "world/WorldData.h"

namespace {

// Capacity a producing building adds for its good: the same for every good.
constexpr std::array<int32_t, GoodsCount> CapacityBonus = {500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
                                                           500, 500, 500, 500, 500, 500, 500, 500, 500, 500};
constexpr int32_t KornlagerBonus = 2500;
constexpr int32_t LastBonusType = 35;  // types above produce nothing and store nothing

}  // namespace

// The "Stall" adds no storage, though it produces "Vieh".
TStorageBonus StorageBonusOf(int32_t type) {
  if (type == btKornlager) return {gKorn, KornlagerBonus};
  if (type == btStall || type < 0 || type > LastBonusType) return {NoGood, 0};
  const int32_t good = ProducedGood(type);
  if (good == NoGood) return {NoGood, 0};
  return {good, CapacityBonus[static_cast<size_t>(good)]};
}

void ApplyBuildingBonus(int32_t player, int32_t type) {
  const TStorageBonus bonus = StorageBonusOf(type);
  if (!IsPlayerIndex(player) || bonus.Good == NoGood) return;
  int32_t& capacity = Players[player].StorageCapacity[bonus.Good];
  capacity = SaturatedSum(static_cast<int64_t>(capacity) + bonus.Amount);
}

void RemoveBuildingBonus(int32_t player, int32_t type) {
  const TStorageBonus bonus = StorageBonusOf(type);
  if (!IsPlayerIndex(player) || bonus.Good == NoGood) return;
  int32_t& capacity = Players[player].StorageCapacity[bonus.Good];
  capacity = SaturatedSum(std::max<int64_t>(static_cast<int64_t>(capacity) - bonus.Amount, 0));
}
