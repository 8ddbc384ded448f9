#pragma once
// The movement pass: every figure walks the route its order planned, a few pixels
// and one animation frame per pass, changes tile on the figure layer when it
// crosses an edge, and arrives. A figure that reached its building starts working
// there, one that reached its enemy starts fighting; working and fighting figures
// are handed to combat. Boats are moved elsewhere.
//
// Direction codes: 1 up, 2 up-right, 3 right, 4 down-right, 5 down, 6 down-left,
// 7 left, 8 up-left (x grows to the right, y downwards); 9..12 face a building or
// an enemy. A tile is 28 x 20 pixels; the offset inside it is 0..28 and 0..20.
#include <cstdint>

#include "world/WorldTypes.h"

// Animation frames per figure type and direction code 1..12.
extern const uint16_t FrameCountTable[FigureTypeCount][12];

// Runs when TickCounter has reached SeasonMoveDelay, and then resets TickCounter.
void MoveFigures();

// The step handlers: move the figure's pixel offset towards the next tile (nx, ny).
// Return true when the next tile cannot be entered (nothing changed), false when
// the figure moved; TileStepDone is set when it crossed into the next tile.
bool StepFigureUp(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureUpRight(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureRight(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureDownRight(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureDown(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureDownLeft(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureLeft(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);
bool StepFigureUpLeft(int32_t figure, int32_t x, int32_t y, int32_t ny, int32_t nx);

// Whether the figure may enter the tile now: walkable ground without a figure.
// Runs the sector-intrusion check first.
bool CanFigureEnterTile(int32_t figure, int32_t x, int32_t y);
// With chance 1 in 8, a figure standing in a foreign player's sector brings that
// player's idle guards down on it.
void CheckSectorIntrusion(int32_t figure);
