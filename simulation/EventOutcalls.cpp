#include "simulation/EventOutcalls.h"

TEventOutcalls UnboundEventOutcalls() {
  return TEventOutcalls{
      .UpdateWeather = [] {},
      .DrawSeasonPass = [] {},
      .SetSeasonMoveDelay = [] {},
      .RunSectorInfluence = [] {},
      .RaiseRandomEventLevel = [] {},
      .PursueTargets = [] {},
      .RunEndTests = [] {},
  };
}

TEventOutcalls EventOutcalls = UnboundEventOutcalls();
