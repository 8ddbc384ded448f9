#pragma once
// One boat that came in over the map's edge: 60 bytes, kept in the view's saved
// block and sent whole to the other machines, so its layout is a file layout.
// Record p (0..3) is player p's trade boat, record p + 4 player p's fishing boat.
#include <cstddef>
#include <cstdint>

struct TEdgeFigureRecord {
  int32_t Figure;     // figure slot of the boat
  int32_t Type;       // 24 fishing boat, 25 trade boat, 0 none
  uint8_t Active;     // 1 while the record steers a boat
  uint8_t Returning;  // trade boat: 1 once it reached the harbour
  uint16_t Facing;    // 1..8 of the last step or wander choice
  int32_t Tries;      // failed arrivals or blocked steps since the last reset
  uint8_t InUse;      // 1 from spawning to removal
  uint8_t Reserved17[3];
  int32_t GoalX, GoalY;    // trade boat: its harbour tile
  int32_t EntryX, EntryY;  // the edge entry point it came from
  int32_t SpotX, SpotY;    // fishing boat: its resting spot
  int32_t LastX, LastY;    // tile after the last successful step
  int32_t Wait;            // updates to wait before it moves again
  int32_t SpawnCountdown;  // trade boat: spawn calls until the next boat may start
};

static_assert(sizeof(TEdgeFigureRecord) == 60);
static_assert(offsetof(TEdgeFigureRecord, Active) == 8);
static_assert(offsetof(TEdgeFigureRecord, Returning) == 9);
static_assert(offsetof(TEdgeFigureRecord, Facing) == 10);
static_assert(offsetof(TEdgeFigureRecord, Tries) == 12);
static_assert(offsetof(TEdgeFigureRecord, InUse) == 16);
static_assert(offsetof(TEdgeFigureRecord, GoalX) == 20);
static_assert(offsetof(TEdgeFigureRecord, EntryX) == 28);
static_assert(offsetof(TEdgeFigureRecord, SpotX) == 36);
static_assert(offsetof(TEdgeFigureRecord, LastX) == 44);
static_assert(offsetof(TEdgeFigureRecord, Wait) == 52);
static_assert(offsetof(TEdgeFigureRecord, SpawnCountdown) == 56);
