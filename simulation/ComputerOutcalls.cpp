/*
 * Fills the call table with empty lambdas at start, so each entry can be called before binding.
 */
#include "simulation/ComputerOutcalls.h"

TComputerOutcalls UnboundComputerOutcalls() {
  return TComputerOutcalls{
      .ComputerTurn = [] {},
      .ComputerProductionBonus = [] {},
      .SetComputerInhabitants = [] {},
      .ReassignComputerFigures = [](int32_t) {},
  };
}

TComputerOutcalls ComputerOutcalls = UnboundComputerOutcalls();
