#pragma once
// Boats nobody commands: a trade boat for every player with a "Hafen" sails in
// from the nearest entry point at the map's edge, waits at the harbour and sails
// out again; a fishing boat for every player whose "Fischerhütte" has a boat spot
// wanders over the water near it. Their records live in the view's saved block.
#include <cstdint>

#include "world/EdgeFigureRecord.h"

constexpr int32_t EdgeEntryPointCount = 32;
constexpr int32_t BoatRecordsUsed = 12;  // 0..3 trade boats, 4..7 fishing boats; the rest stay empty

struct TEdgeEntryPoint {
  bool Usable = false;
  int32_t X = 0, Y = 0;
};
// Entries 0..7 lie on row 1, 8..15 on row 222, 16..23 on column 222, 24..31 on column 1.
extern TEdgeEntryPoint EdgeEntryPoints[EdgeEntryPointCount];

// Draws the entry points. They are not saved: the draws come from a stream of
// their own seeded from the game's seed, so a loaded game finds the same points
// as the game it continues, and every machine of a network game finds the same.
void ChooseEdgeEntryPoints();
// An entry with at least 7 water cells in its 3 x 3 block becomes usable.
void SetEdgeEntryPoint(int32_t waterCount, int32_t index, int32_t x, int32_t y);
// The usable entry point nearest to (x, y), never one less than 5 columns away;
// false when there is none.
bool NearestEdgeEntryPoint(int32_t x, int32_t y, int32_t& entryX, int32_t& entryY);
// Forgets the entry points and the movement counters: the next spawn chooses
// them again. Every new game and every load start with it.
void ResetEdgeFigures();

// The boats' step counters: the animation moves on every fifth step, a fishing
// boat on every second. A saved game keeps them beside the image, so that a
// loaded game's boats move on the same steps as the unbroken game's.
struct TBoatCounters {
  int32_t Animation = 0;  // 0..4
  int32_t Movement = 0;   // 0..1
};
TBoatCounters BoatCounters();
// Values out of range start afresh.
void SetBoatCounters(TBoatCounters counters);

// Once per simulation step, before it: starts the boats that are due. In a
// network game only the host does, and sends them to the others.
void SpawnEdgeFigures();
// On every step tick, after the step: animates and moves every boat.
void MoveEdgeFigures();

// A wander target 10..21 tiles from (x, y) for the record's boat, drawn with
// `draw` (the world stream's when every machine moves the boat, the authority's
// when only the host spawns it); (-1, -1) when no figure stands on (x, y). It leaves the record's
// failed tries alone: they must add up for a boat to head for its goal again.
void PickWanderTarget(TEdgeFigureRecord& record, int32_t x, int32_t y, int32_t (*draw)(int32_t), int32_t& targetX,
                      int32_t& targetY);
// Removes a boat that left the map and empties its record.
void RemoveEdgeFigure(TEdgeFigureRecord& record, int32_t figure);
