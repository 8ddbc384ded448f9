#include "simulation/SimulationBindings.h"

#include "simulation/BuildingBonus.h"
#include "simulation/Production.h"
#include "simulation/Unlocks.h"
#include "world/EconomyOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/WorldBindings.h"

void BindSimulationOutcalls() {
  BindWorldOutcalls();
  EconomyOutcalls.RunBuildingProduction = RunBuildingProduction;
  EconomyOutcalls.DeliverProduction = DeliverProduction;
  EconomyOutcalls.CheckPlayerMilestones = CheckPlayerMilestones;
  EconomyOutcalls.ApplyBuildingBonus = ApplyBuildingBonus;
  EconomyOutcalls.RemoveBuildingBonus = RemoveBuildingBonus;
  PageOutcalls.ShowTrainingButtons = ShowTrainingButtons;
  // The simulation's own passes of the economy, the events, the advisor and the
  // computer opponents bind here as their units land.
}
