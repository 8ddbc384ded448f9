#include "simulation/SimulationBindings.h"

#include "world/WorldBindings.h"

void BindSimulationOutcalls() {
  BindWorldOutcalls();
  // The simulation's own passes of the economy, the events, the advisor and the
  // computer opponents bind here as their units land.
}
