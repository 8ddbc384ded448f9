#include "simulation/Calendar.h"

#include <algorithm>

#include "simulation/EdgeFigureOutcalls.h"
#include "simulation/SimulationStep.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

TStepClock GameStepClock;

int32_t CalendarPeriod(int32_t gameSpeed) { return (6 - std::clamp(gameSpeed, 0, 5)) * 2; }

void AdvanceCalendar() {
  auto& g = GameState;
  if (++g.DayTicks < DayTicksPerDay) return;
  g.DayTicks = 0;
  if (++g.Day < DaysPerMonth) return;
  g.Day = 0;
  AdvanceMonth();
}

void AdvanceMonth() {
  auto& g = GameState;
  if (++g.Month < MonthsPerYear) return;
  g.Month = 0;
  ++g.Year;
}

int32_t MonthGroundSet(int32_t month) {
  static constexpr int32_t Sets[MonthsPerYear] = {1, 2, 2, 2, 3, 3, 3, 2, 2, 4, 4, 1};
  return Sets[std::clamp(month, 0, MonthsPerYear - 1)];
}

int64_t CalendarAdvances() {
  const auto& g = GameState;
  return ((int64_t{g.Year} * MonthsPerYear + g.Month) * DaysPerMonth + g.Day) * DayTicksPerDay + g.DayTicks;
}

bool RunStepTick(TStepClock& clock) {
  // The clock stands while the game does: after the pause the days and steps fall
  // where they would have without it, however long it lasted, so a game saved
  // during a pause goes on as the unbroken one.
  if (GamePaused) return false;
  if (--clock.CalendarDivider <= 0) {
    clock.CalendarDivider = CalendarPeriod(GameSpeed);
    AdvanceCalendar();
    ViewState.GroundSet = MonthGroundSet(GameState.Month);
  }
  bool stepped = false;
  if (++clock.SimDivider >= 2) {
    clock.SimDivider = 0;
    EdgeFigureOutcalls.SpawnEdgeFigures();
    RunSimulationTick();
    stepped = true;
  }
  EdgeFigureOutcalls.MoveEdgeFigures();
  return stepped;
}
