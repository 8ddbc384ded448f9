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

// Counts steps since the program started; not saved.
extern int32_t SessionStepCounter;

// Advances the world by one step (nothing while GamePaused is set or GameRunning
// is not 1): countdowns, per-step passes, the job of a new day, the month end.
void RunSimulationTick();

// The hook a network client runs at the end of every step; does nothing.
void ClientStepHook(int32_t localPlayer);
