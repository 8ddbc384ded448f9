#pragma once
// The mouse on the drawing surface that covers the window: a press chooses,
// orders or places, a move tracks the selection rectangle or drags the view and
// sets the cursor by what lies under it, a release selects or ends the mouse work.
// Points are the surface's pixels (the surface starts at the window's corner).
#include <cstdint>

#include "components/Controls.h"
#include "components/Forms.h"

// The two cursors of the map: own or empty ground, and a foreign unit or building.
constexpr TCursor MapCursorNormal = crNormal;
constexpr TCursor MapCursorAttack = crAngriff;

// The map tile under a surface point; false over the side panel and the top bar,
// which lie left of and above the view.
bool SurfaceTile(int32_t x, int32_t y, int32_t& tileX, int32_t& tileY);
// The cursor over a tile: the figure on it decides before the building; layer
// values that name no record count as nothing there.
TCursor CursorForTile(int32_t tileX, int32_t tileY);

// The surface's handlers. `cursor` is the surface's cursor, changed by a move or a
// release; `tag` its clicked flag.
void SurfaceMouseDown(TMouseButton button, int32_t x, int32_t y);
void SurfaceMouseMove(TShiftState shift, int32_t x, int32_t y, TCursor& cursor);
void SurfaceMouseUp(TMouseButton button, int32_t x, int32_t y, TCursor& cursor, int32_t& tag);
// Forgets a held button (a new game, tests).
void ResetSurfaceInput();
