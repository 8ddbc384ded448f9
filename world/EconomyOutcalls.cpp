/*
 * Supplies the economy call table with empty passes, which callers can run without testing an
 * entry for null.
 */
#include "world/EconomyOutcalls.h"

// Designated initialisers must follow the order of the struct's fields. A field left out would be
// null, and calling it would crash, so a new entry needs its empty lambda here.
TEconomyOutcalls UnboundEconomyOutcalls() {
  return TEconomyOutcalls{
      .RunBuildingProduction = [] {},
      .DeliverProduction = [] {},
      .AdjustMarketPrices = [] {},
      .SendMarketRiders = [] {},
      .ChooseSmugglerTarget = [] {},
      .FeedPopulation = [] {},
      .GrowPopulation = [](int32_t) {},
      .DeclinePopulation = [](int32_t) {},
      .AdjustMood = [] {},
      .DriftStanding = [] {},
      .ResetPlayerWord206 = [] {},
      .AlcoholTaxDay = [] {},
      .CollectAlcoholTax = [] {},
      .PaySubsidies = [] {},
      .PayTribute = [] {},
      .UpdateStorageFill = [] {},
      .RepairBuildings = [] {},
      .RandomWalkBuildingValue = [] {},
      .UpdateHealthAndArena = [] {},
      .CountDownTrainingJobs = [] {},
      .RecountLocalTotals = [] {},
      .UpdatePlayerTotals = [] {},
      .ComputePlayerScores = [] {},
      .CheckPlayerMilestones = [] {},
      .ApplyBuildingBonus = [](int32_t, int32_t) {},
      .RemoveBuildingBonus = [](int32_t, int32_t) {},
  };
}

// Initialisation order across source files is not fixed, so a binding made from another file's
// static initialiser could be overwritten here.
TEconomyOutcalls EconomyOutcalls = UnboundEconomyOutcalls();
