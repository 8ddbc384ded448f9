/*
 * Finds the one stored number that a store, index and player stand for, and reads or writes it.
 * Checking, reading and writing all go through Field, so a place it refuses can be neither read
 * nor changed.
 */
#include "world/PageLevels.h"

#include "world/WorldData.h"

namespace {

constexpr int32_t MaxLevel = 3;

int32_t* Field(int32_t store, int32_t index, int32_t player) {
  if (!IsPlayerIndex(player)) return nullptr;
  switch (store) {
    case lsBuilding:
      // Ownership is tested at the time of the call, so a change for a building that has since
      // changed hands is refused.
      if (!IsBuildingSlot(index) || Buildings[index].Owner != player) return nullptr;
      return &Buildings[index].State;
    case lsPlayer:
      if (index == PlayerCareField) return &Players[player].HospitalCare;
      if (index == PlayerAlcoholTaxField) return &Players[player].AlcoholTaxLevel;
      return nullptr;
    // These levels are shared: the player must be valid but does not select the field.
    case lsGame:
      if (index >= 0 && index < 7) return &GameState.Levels[index];
      if (index == GameBooksField) return &GameState.LevelFee;
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

bool CheckPageLevel(int32_t store, int32_t index, int32_t player, int32_t value) {
  return value >= 0 && value <= MaxLevel && Field(store, index, player) != nullptr;
}

int32_t PageLevel(int32_t store, int32_t index, int32_t player) {
  const int32_t* field = Field(store, index, player);
  return field != nullptr ? *field : 0;
}

bool ApplyPageLevel(int32_t store, int32_t index, int32_t player, int32_t value) {
  if (!CheckPageLevel(store, index, player, value)) return false;
  *Field(store, index, player) = value;
  return true;
}
