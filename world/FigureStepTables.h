#pragma once
// The pixel steps a walking figure advances per animation frame, copied into the
// figure type records once at start-up. A tile is 28 x 20 pixels: a normal walker
// covers half a tile in its six frames, a fast one a whole tile.
#include <cstdint>

#include "world/TypeTables.h"

constexpr int32_t WalkingDirections = 8;
constexpr int32_t PersonWalkFrames = 6;
constexpr int32_t BaerWalkFrames = 10;
constexpr int32_t WolfWalkFrames = 9;
constexpr int32_t FroschWalkFrames = 5;

// True for the figure types that walk with the fast table (types 0..25).
bool UsesFastSteps(int32_t figureType);

// Fills StepX and StepY of the walking frames (directions 1..8) of every figure
// type: persons and boats from the normal or fast table, the animals from their own.
void InitPersonAnimations();
