#pragma once
// While a producing building stands it raises its owner's storage capacity for
// its good; a "Kornlager" raises the capacity for "Korn". Placement applies the
// bonus, removal takes it back.
#include <cstdint>

struct TStorageBonus {
  int32_t Good;    // NoGood: the type stores nothing
  int32_t Amount;  // capacity added while a building of the type stands
};
TStorageBonus StorageBonusOf(int32_t type);

void ApplyBuildingBonus(int32_t player, int32_t type);
// Never takes a capacity below 0.
void RemoveBuildingBonus(int32_t player, int32_t type);
