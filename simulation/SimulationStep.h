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

// Before a new game starts or a saved one is read: the frame count starts at 0 and
// the weather last sent is forgotten (a load restores the count from its side file).
void ForgetLastGame();

// Advances the world by one step (nothing while GamePaused is set or GameRunning
// is not 1): countdowns, per-step passes, the job of a new day, the month end.
// GameFrameCounter counts it at its end, so the step reads the frames before it.
void RunSimulationTick();

// The hook a network client runs at the end of every step; does nothing.
void ClientStepHook(int32_t localPlayer);
