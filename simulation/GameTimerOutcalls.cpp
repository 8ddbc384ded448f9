/*
 * Backs both timer entries with one flag that starts false, so IsEnabled returns whatever
 * SetEnabled last stored until a binding replaces them.
 */
#include "simulation/GameTimerOutcalls.h"

namespace {

bool UnboundTimerEnabled = false;

bool FlagEnabled() { return UnboundTimerEnabled; }
void SetFlag(bool enabled) { UnboundTimerEnabled = enabled; }

}  // namespace

TGameTimerOutcalls UnboundGameTimerOutcalls() {
  return TGameTimerOutcalls{
      .IsEnabled = FlagEnabled,
      .SetEnabled = SetFlag,
  };
}

TGameTimerOutcalls GameTimerOutcalls = UnboundGameTimerOutcalls();
