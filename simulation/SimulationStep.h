#pragma once
// One step of the running world. The shell's tick calls RunSimulationTick; it
// never blocks, waits or pumps messages.
#include <cstdint>

// The input the tick sampled before the step, so that a replay of the same input
// steps alike.
struct TStepInput {
  bool F4Down = false;
};
extern TStepInput StepInput;

// Counts the steps the running game has made: 0 at a new game, kept in the saved
// game's side file, saturating. Goals that wait for time read it.
extern int32_t SessionStepCounter;

// Before a new game starts or a saved one is read: the step count starts at 0 and
// the weather last sent is forgotten (a load restores the count from its side file).
void ForgetLastGame();

// Advances the world by one step (nothing while GamePaused is set or GameRunning
// is not 1): countdowns, per-step passes, the job of a new day, the month end.
void RunSimulationTick();

// The hook a network client runs at the end of every step; does nothing.
void ClientStepHook(int32_t localPlayer);
