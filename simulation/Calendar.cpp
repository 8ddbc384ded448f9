#include "simulation/Calendar.h"

#include <algorithm>

#include "simulation/SimulationStep.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

TStepClock GameStepClock;

int32_t CalendarPeriod(int32_t gameSpeed) { return (6 - std::clamp(gameSpeed, 0, 5)) * 2; }

void AdvanceCalendar() {
  auto& g = GameState;
  if (++g.DayTicks < DayTicksPerDay) return;
  g.DayTicks = 0;
  if (++g.Day < DaysPerMonth) return;
  g.Day = 0;
  if (++g.Month < MonthsPerYear) return;
  g.Month = 0;
  ++g.Year;
}

bool RunStepTick(TStepClock& clock) {
  if (--clock.CalendarDivider <= 0) {
    clock.CalendarDivider = CalendarPeriod(GameSpeed);
    if (!GamePaused) AdvanceCalendar();
  }
  if (++clock.SimDivider < 2) return false;
  clock.SimDivider = 0;
  RunSimulationTick();
  return true;
}
