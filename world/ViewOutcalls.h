#pragma once
// What the rules change on this machine's view of the world: uncovering the map
// around a figure, redrawing mini-map cells, blinking marks and the marks of
// objects near a tile. Only the eye of this machine sees them, so they never change
// shared state. Unbound, nothing is drawn and an uncovering only counts down.
#include <cstdint>

struct TViewOutcalls {
  int32_t (*RevealAround)(int32_t x, int32_t y, int32_t countdown);
  void (*UpdateMiniMapArea)(int32_t x, int32_t y, int32_t width, int32_t height);
  void (*SetViewMarkIfEmpty)(int32_t x, int32_t y, int32_t value);
  void (*MarkNearbyObjects)(int32_t x, int32_t y);
  // Whether a person standing on tile (x, y) would be drawn under a building, out of
  // the player's sight. Unbound: never.
  bool (*TileHiddenFromView)(int32_t x, int32_t y);
};

extern TViewOutcalls ViewOutcalls;

// The entries as they stand before any binding.
TViewOutcalls UnboundViewOutcalls();
