#pragma once
// The economy's passes that placement and the day and month jobs run: production,
// market, population, taxes and payments, upkeep of buildings, totals, scores,
// milestones and building bonuses. The units that own them bind them at start;
// unbound, a pass does nothing.
#include <cstdint>

struct TEconomyOutcalls {
  // Production and market.
  void (*RunBuildingProduction)();
  void (*DeliverProduction)();
  void (*AdjustMarketPrices)();
  void (*SendMarketRiders)();
  void (*ChooseSmugglerTarget)();
  // Population and standing.
  void (*FeedPopulation)();
  void (*GrowPopulation)(int32_t tries);
  void (*DeclinePopulation)(int32_t tries);
  void (*AdjustMood)();
  void (*DriftStanding)();
  void (*ResetPlayerWord206)();
  // Taxes and payments.
  void (*AlcoholTaxDay)();
  void (*CollectAlcoholTax)();
  void (*PaySubsidies)();
  void (*PayTribute)();
  // Buildings and training.
  void (*UpdateStorageFill)();
  void (*RepairBuildings)();
  void (*RandomWalkBuildingValue)();
  void (*UpdateHealthAndArena)();
  void (*CountDownTrainingJobs)();
  // Totals, scores, milestones and building bonuses.
  void (*RecountLocalTotals)();
  void (*UpdatePlayerTotals)();
  void (*ComputePlayerScores)();
  void (*CheckPlayerMilestones)();
  void (*ApplyBuildingBonus)(int32_t player, int32_t type);
  void (*RemoveBuildingBonus)(int32_t player, int32_t type);
};

extern TEconomyOutcalls EconomyOutcalls;

// The entries as they stand before any binding.
TEconomyOutcalls UnboundEconomyOutcalls();
