#pragma once
// The jobs the calendar runs when a new day begins (day 1..29; day 0 has none).
#include <cstdint>
#include <span>

struct TDayJob {
  const char* Name;
  void (*Run)();
};

// The jobs of a day, in the order they run; empty for day 0 and days out of range.
std::span<const TDayJob> DayJobsOf(int32_t day);
// Runs the jobs of a day.
void RunDayJob(int32_t day);

// The empty pass over the building slots of day 18.
void EmptyBuildingPass();
