#include "simulation/SimulationBindings.h"

#include "simulation/EventOutcalls.h"
#include "simulation/PeriodicJobs.h"
#include "simulation/SavedGame.h"
#include "world/EconomyOutcalls.h"
#include "world/GameStartOutcalls.h"
#include "world/WorldBindings.h"

namespace {

void BindPeriodicJobs() {
  auto& e = EconomyOutcalls;
  e.CountDownTrainingJobs = CountDownTrainingJobs;
  e.UpdateStorageFill = UpdateStorageFill;
  e.UpdatePlayerTotals = UpdatePlayerTotals;
  e.RepairBuildings = RepairBuildings;
  e.ChooseSmugglerTarget = ChooseSmugglerTarget;
  e.RecountLocalTotals = RecountLocalTotals;
  e.UpdateHealthAndArena = UpdateHealthAndArena;
  e.PaySubsidies = PaySubsidies;
  e.PayTribute = PayTribute;
  EventOutcalls.PursueTargets = PursueTargets;
}

}  // namespace

void BindSimulationOutcalls() {
  BindWorldOutcalls();
  BindPeriodicJobs();
  GameStartOutcalls.LoadGameFile = LoadGameFile;
  // The simulation's own passes of the economy, the events, the advisor and the
  // computer opponents bind here as their units land.
}
