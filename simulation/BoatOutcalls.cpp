/*
 * Starts BoatOutcalls with entries that do nothing, so each can be called before any binding.
 */
#include "simulation/BoatOutcalls.h"

TBoatOutcalls UnboundBoatOutcalls() {
  return TBoatOutcalls{
      .ClearEdgeSpawnList = [] {},
      .AddEdgeSpawn = [](int32_t, int32_t, int32_t, int32_t) {},
      .SendEdgeSpawns = [] {},
      .ShowHarbourBuyPage = [] {},
  };
}

TBoatOutcalls BoatOutcalls = UnboundBoatOutcalls();
