#pragma once
// What the boats at the map's edge ask of the layers above: the network host's
// list of new boats and its message to the others, and the local player's harbour
// buy page when a trade boat arrives. Unbound, nothing is sent or redrawn.
#include <cstdint>

struct TBoatOutcalls {
  void (*ClearEdgeSpawnList)();
  void (*AddEdgeSpawn)(int32_t x, int32_t y, int32_t owner, int32_t type);
  void (*SendEdgeSpawns)();
  void (*ShowHarbourBuyPage)();
};

extern TBoatOutcalls BoatOutcalls;

// The entries as they stand before any binding.
TBoatOutcalls UnboundBoatOutcalls();
