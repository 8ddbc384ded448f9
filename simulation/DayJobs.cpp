/*
 * Maps each day number to an ordered list of named jobs and runs that list on request. RunDayJob
 * asks DayJobsOf for the day's span, which views a table built once, and calls the entries one
 * after another. Most jobs do not hold their target directly but go through an outcall table at
 * the moment they run, so rebinding an entry takes effect without rebuilding the schedule.
 */
#include "simulation/DayJobs.h"

#include <array>
#include <vector>

#include "simulation/EventOutcalls.h"
#include "world/EconomyOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/SidePanel.h"

namespace {

// The # operator turns the function's name into the job's Name, so the listed name cannot drift
// from the function called.
#define JOB(f) \
  TDayJob { #f, &f }
// A pass of the economy, looked up in its table when it runs (bindings come later).
#define PASS(f)                     \
  TDayJob {                         \
#f, [] { EconomyOutcalls.f(); } \
  }
// The same for the world's events and the panel's pages.
#define EVENT(f)                  \
  TDayJob {                       \
#f, [] { EventOutcalls.f(); } \
  }
#define PAGE(f)                  \
  TDayJob {                      \
#f, [] { PageOutcalls.f(); } \
  }

// The position in the array is the day, so an inserted or removed row would shift all later days.
// Within a row the order is the order of execution: day 4 feeds the population before it computes
// the scores.
const std::array<std::vector<TDayJob>, 30>& Schedule() {
  static const std::array<std::vector<TDayJob>, 30> schedule = {{
      {},
      {JOB(EmptyDayJob)},
      {PASS(RandomWalkBuildingValue), PASS(DriftStanding)},
      {PASS(CheckPlayerMilestones)},
      {PASS(FeedPopulation), PASS(ComputePlayerScores)},
      {PASS(UpdateStorageFill), PASS(AdjustMarketPrices)},
      {PAGE(ShowTrainingButtons)},
      {PASS(RunBuildingProduction), PASS(FeedPopulation)},
      {JOB(EmptyDayJob), EVENT(RaiseRandomEventLevel)},
      {EVENT(RunSectorInfluence)},
      {PASS(ChooseSmugglerTarget), PASS(DriftStanding)},
      {PASS(AlcoholTaxDay)},
      {PASS(FeedPopulation)},
      {PASS(CheckPlayerMilestones), PASS(AdjustMarketPrices)},
      {PASS(DeliverProduction), PASS(ComputePlayerScores), PASS(DriftStanding)},
      {PASS(FeedPopulation)},
      {PASS(ChooseSmugglerTarget), PASS(DriftStanding)},
      {PASS(AlcoholTaxDay)},
      {JOB(EmptyBuildingPass)},
      {PASS(FeedPopulation)},
      {PASS(ChooseSmugglerTarget)},
      {EVENT(RunSectorInfluence)},
      {PASS(AlcoholTaxDay), PASS(FeedPopulation)},
      {PASS(CheckPlayerMilestones), PASS(FeedPopulation)},
      {PASS(RunBuildingProduction)},
      {EVENT(RaiseRandomEventLevel), PASS(AdjustMarketPrices)},
      {PASS(ComputePlayerScores)},
      {PASS(FeedPopulation)},
      {PASS(DeliverProduction), PASS(DriftStanding)},
      {PASS(AlcoholTaxDay)},
  }};
  // The table is static, so spans handed out by DayJobsOf stay valid after the call.
  return schedule;
}

#undef JOB
#undef PASS
#undef EVENT
#undef PAGE

}  // namespace

// The range is tested before the cast, since a negative day would turn into a huge index.
std::span<const TDayJob> DayJobsOf(int32_t day) {
  if (day < 0 || day >= 30) return {};
  return Schedule()[static_cast<size_t>(day)];
}

void RunDayJob(int32_t day) {
  for (const auto& job : DayJobsOf(day)) job.Run();
}

void EmptyBuildingPass() {}
