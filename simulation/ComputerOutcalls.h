#pragma once
// The computer opponents: their turn in the step, their production bonus and
// inhabitants at the month's end, and new work for their figures when one falls.
// Unbound, the computer players do nothing.
#include <cstdint>

struct TComputerOutcalls {
  void (*ComputerTurn)();
  void (*ComputerProductionBonus)();
  void (*SetComputerInhabitants)();
  void (*ReassignComputerFigures)(int32_t figure);
};

extern TComputerOutcalls ComputerOutcalls;

// The entries as they stand before any binding.
TComputerOutcalls UnboundComputerOutcalls();
