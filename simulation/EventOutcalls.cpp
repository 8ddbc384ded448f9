/*
 * Fills every entry of the event table with an empty function, so a pass called before binding
 * returns without a null call.
 */
#include "simulation/EventOutcalls.h"

TEventOutcalls UnboundEventOutcalls() {
  return TEventOutcalls{
      .UpdateWeather = [] {},
      .DrawSeasonPass = [] {},
      .SetSeasonMoveDelay = [] {},
      .RunSectorInfluence = [] {},
      .RaiseRandomEventLevel = [] {},
      .AnnexSector = [](int32_t, int32_t) {},
      .PursueTargets = [] {},
      .RunEndTests = [] {},
  };
}

TEventOutcalls EventOutcalls = UnboundEventOutcalls();
