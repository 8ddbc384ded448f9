#pragma once
// The step's passes over the world's events: weather and seasons, sector influence,
// random events, pursuit of targets and the end tests. Unbound, a pass does nothing.
#include <cstdint>

struct TEventOutcalls {
  void (*UpdateWeather)();
  void (*DrawSeasonPass)();
  void (*SetSeasonMoveDelay)();
  void (*RunSectorInfluence)();
  void (*RaiseRandomEventLevel)();
  // A sector whose influence ran over the threshold joins the player's home sector.
  void (*AnnexSector)(int32_t sector, int32_t player);
  void (*PursueTargets)();
  void (*RunEndTests)();
};

extern TEventOutcalls EventOutcalls;

// The entries as they stand before any binding.
TEventOutcalls UnboundEventOutcalls();
