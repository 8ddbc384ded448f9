#pragma once
// Small jobs of the step on the local player: the level of random events, the
// month's reset of word 206, the standing that follows the two trend arrows, and
// the training countdown shown when a training starts.
#include <cstdint>

constexpr int32_t MaxRandomEventLevel = 5;

// Days 8 and 25: while the level is 0, a populous local player may raise it to
// inhabitants div 400 (at most 5). The draw is made every time the level is 0, so
// every machine's world stream moves alike whatever its local player.
void RaiseRandomEventLevel();
// Month end: the local player's word 206 := 5.
void ResetPlayerWord206();
// The local player's standing moves by the trend arrows of inhabitants and supply
// (cell 1 up, cell 2 down) and stays within 0..46.
void AdjustMood();
// When a training of this machine's player starts: the type's countdown label shows
// the job's time left.
void ShowTrainingField(int32_t figureType, int32_t job);
