/*
 * Supplies a complete table of callbacks that do nothing and starts the global table with it, so
 * the drawing passes can call an entry without testing for null.
 */
#include "graphics/MapViewOutcalls.h"

// A new member of the struct needs an entry here, in declaration order; left out, it would be a
// null pointer and crash when called.
TMapViewOutcalls UnboundMapViewOutcalls() {
  return TMapViewOutcalls{
      .PumpMessages = [](int32_t) {},
      .CountAmbientSource = [](int32_t) {},
      .RaiseCountExtraB = [] {},
      .RaiseCountExtraC = [] {},
      .CountVisibleCellTerrain = [](int32_t, int32_t) {},
      .MoveSnow = [] {},
      .DrawSnow = [](int32_t, int32_t) {},
      .MoveRain = [] {},
      .DrawRain = [](int32_t, int32_t) {},
      .UpdateCannonShots = [](int32_t) {},
      .DrawCannonExplosions = [](int32_t) {},
      .IdleCannonSlot = [](int32_t) {},
      .AimCannonShot = [](int32_t, int32_t, int32_t, int32_t) { return false; },
      .DrawGhostAtSelectedFigure = [] {},
      .DrawVideoFrame = [] {},
      .ScrollViewRight = [](int32_t) {},
      .ScrollViewLeft = [](int32_t) {},
      .ScrollViewUp = [](int32_t) {},
      .ScrollViewDown = [](int32_t) {},
      .HideMouseCursor = [] {},
      .TrackDragEnd = [](int32_t, int32_t) {},
  };
}

TMapViewOutcalls MapViewOutcalls = UnboundMapViewOutcalls();
