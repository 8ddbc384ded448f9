/*
 * Gives each entry of the season table a function that does nothing, or answers true, so callers
 * can run before anything is bound.
 */
#include "simulation/SeasonOutcalls.h"

TSeasonOutcalls UnboundSeasonOutcalls() {
  return TSeasonOutcalls{
      .LoadWindArrow = [](const char*) {},
      .HasSeasonSheets = [] { return true; },
      .CopySeasonBlock = [](int32_t, int32_t) {},
      .CopySeasonSheet = [] {},
      .SendWeather = [](int32_t, int32_t) {},
      .SendPlayerLost = [](int32_t, int32_t) {},
      .SayAdvisorW = [](int32_t, int32_t) {},
  };
}

TSeasonOutcalls SeasonOutcalls = UnboundSeasonOutcalls();
