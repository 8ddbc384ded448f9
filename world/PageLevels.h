#pragma once
// The levels the building pages set: a building's level (its production
// intensity), a level field of a player's record or a level word of the game
// state. They are shared state: the pages change them through the network-aware
// NetOutcalls.NetSetPageLevel, and every machine applies the change here.
#include <cstdint>

enum TLevelStore : int32_t {
  lsBuilding = 0,  // index: the building slot, which the player must own
  lsPlayer = 1,    // index: the record's dword (1 care, 12 alcohol tax)
  lsGame = 2,      // index: the game state's dword (0..6 and 1,477)
};

constexpr int32_t PlayerCareField = 1;
constexpr int32_t PlayerAlcoholTaxField = 12;
constexpr int32_t GameBooksField = 1477;

// A known store and index, a player 0..3 and a level 0..3.
bool CheckPageLevel(int32_t store, int32_t index, int32_t player, int32_t value);
// The value stored now (0 for a store or index CheckPageLevel refuses).
int32_t PageLevel(int32_t store, int32_t index, int32_t player);
// Stores the level when CheckPageLevel accepts it; false (nothing changed) else.
bool ApplyPageLevel(int32_t store, int32_t index, int32_t player, int32_t value);
