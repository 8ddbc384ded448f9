#pragma once
// The calendar of the world (DayTicks, Day, Month, Year in GameState) and the
// clock dividers that drive it and the simulation step. The shell's timer tick
// uses TStepClock once per step tick (every second 20 ms tick, or every lockstep
// go in a network game); headless runs drive it the same way.
#include <cstdint>

constexpr int32_t DayTicksPerDay = 17;  // DayTicks 0..16
constexpr int32_t DaysPerMonth = 30;    // Day 0..29
constexpr int32_t MonthsPerYear = 12;

// Step ticks between two calendar advances at a game speed 0..5 (clamped).
int32_t CalendarPeriod(int32_t gameSpeed);

// One calendar advance: DayTicks + 1; above 16 it wraps and Day + 1; above 29 Day
// wraps and Month + 1; above 11 Month wraps and Year + 1.
void AdvanceCalendar();
// The month step: Month + 1; after month 11 comes month 0 of the next year.
void AdvanceMonth();

// The calendar as one count of its advances (day ticks since year 0, month 0).
int64_t CalendarAdvances();

// The ground set (1 winter .. 4 autumn) a month 0..11 shows.
int32_t MonthGroundSet(int32_t month);

struct TStepClock {
  int32_t CalendarDivider = 0;  // counts step ticks down to the next calendar advance
  int32_t SimDivider = 0;       // counts step ticks; the step runs on every second
};

// The clock of the running game; kept beside a saved game so that a loaded game
// meets its days on the same steps.
extern TStepClock GameStepClock;

// One step tick, nothing while the game is paused (its dividers stand too): the
// calendar advances when its divider runs out (the wanted ground set follows the
// month); on every second step tick the edge figures come in and the simulation
// step runs; then the edge figures move. Returns true when it ran the step.
bool RunStepTick(TStepClock& clock);
