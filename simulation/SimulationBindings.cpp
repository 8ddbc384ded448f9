#include "simulation/SimulationBindings.h"

#include "simulation/BuildingBonus.h"
#include "simulation/EventOutcalls.h"
#include "simulation/PeriodicJobs.h"
#include "simulation/Production.h"
#include "simulation/SavedGame.h"
#include "simulation/Unlocks.h"
#include "world/EconomyOutcalls.h"
#include "world/GameStartOutcalls.h"
#include "world/PageOutcalls.h"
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
  EconomyOutcalls.RunBuildingProduction = RunBuildingProduction;
  EconomyOutcalls.DeliverProduction = DeliverProduction;
  EconomyOutcalls.CheckPlayerMilestones = CheckPlayerMilestones;
  EconomyOutcalls.ApplyBuildingBonus = ApplyBuildingBonus;
  EconomyOutcalls.RemoveBuildingBonus = RemoveBuildingBonus;
  PageOutcalls.ShowTrainingButtons = ShowTrainingButtons;
  // The simulation's own passes of the economy, the events, the advisor and the
  // computer opponents bind here as their units land.
}
