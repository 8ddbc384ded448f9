#include "simulation/DayJobs.h"

#include <array>
#include <vector>

#include "simulation/PendingParts.h"
#include "simulation/Production.h"
#include "simulation/Unlocks.h"
#include "world/MarketPrices.h"
#include "world/SidePanel.h"

namespace {

#define JOB(f) \
  TDayJob { #f, &f }

const std::array<std::vector<TDayJob>, 30>& Schedule() {
  static const std::array<std::vector<TDayJob>, 30> schedule = {{
      {},
      {JOB(EmptyDayJob)},
      {JOB(RandomWalkBuildingValue), JOB(DriftStanding)},
      {JOB(CheckPlayerMilestones)},
      {JOB(FeedPopulation), JOB(ComputePlayerScores)},
      {JOB(UpdateStorageFill), JOB(AdjustMarketPrices)},
      {JOB(ShowTrainingButtons)},
      {JOB(RunBuildingProduction), JOB(FeedPopulation)},
      {JOB(EmptyDayJob), JOB(RaiseRandomEventLevel)},
      {JOB(RunSectorInfluence)},
      {JOB(ChooseSmugglerTarget), JOB(DriftStanding)},
      {JOB(AlcoholTaxDay)},
      {JOB(FeedPopulation)},
      {JOB(CheckPlayerMilestones), JOB(AdjustMarketPrices)},
      {JOB(DeliverProduction), JOB(ComputePlayerScores), JOB(DriftStanding)},
      {JOB(FeedPopulation)},
      {JOB(ChooseSmugglerTarget), JOB(DriftStanding)},
      {JOB(AlcoholTaxDay)},
      {JOB(EmptyBuildingPass)},
      {JOB(FeedPopulation)},
      {JOB(ChooseSmugglerTarget)},
      {JOB(RunSectorInfluence)},
      {JOB(AlcoholTaxDay), JOB(FeedPopulation)},
      {JOB(CheckPlayerMilestones), JOB(FeedPopulation)},
      {JOB(RunBuildingProduction)},
      {JOB(RaiseRandomEventLevel), JOB(AdjustMarketPrices)},
      {JOB(ComputePlayerScores)},
      {JOB(FeedPopulation)},
      {JOB(DeliverProduction), JOB(DriftStanding)},
      {JOB(AlcoholTaxDay)},
  }};
  return schedule;
}

#undef JOB

}  // namespace

std::span<const TDayJob> DayJobsOf(int32_t day) {
  if (day < 0 || day >= 30) return {};
  return Schedule()[static_cast<size_t>(day)];
}

void RunDayJob(int32_t day) {
  for (const auto& job : DayJobsOf(day)) job.Run();
}

void EmptyBuildingPass() {}
