/*
 * Fills the view table with entries that draw nothing, so callers need no null test before
 * binding; the unbound reveal counts 3, 2, 1, 0 and stays there.
 */
#include "world/ViewOutcalls.h"

TViewOutcalls UnboundViewOutcalls() {
  return TViewOutcalls{
      .RevealAround = [](int32_t, int32_t, int32_t countdown) { return countdown > 0 ? countdown - 1 : 0; },
      .UpdateMiniMapArea = [](int32_t, int32_t, int32_t, int32_t) {},
      .SetViewMarkIfEmpty = [](int32_t, int32_t, int32_t) {},
      .MarkNearbyObjects = [](int32_t, int32_t) {},
      .TileHiddenFromView = [](int32_t, int32_t) { return false; },
  };
}

TViewOutcalls ViewOutcalls = UnboundViewOutcalls();
