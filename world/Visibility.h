#pragma once
// The local player's fog of war: VisibilityLayer holds per tile the number of the
// player that has seen it. At a new game it is a copy of the sectors; figures and
// buildings reveal the tiles of the reveal shape around them.
#include <cstdint>
#include <functional>

constexpr int32_t RevealListCount = 5;

// VisibilityLayer := SectorLayer, tile by tile.
void InitVisibility();

// Fills the five offset lists of GameState.RevealOffsets (list L reaches 7 + L
// tiles sideways and 8 + L up and down) and their last indexes.
void BuildRevealOffsets();

// Countdown 0: marks the tiles of list 0 around (x, y) as seen by LocalPlayer and
// returns 0. Any other countdown: returns it minus 1 and changes nothing.
int32_t RevealAround(int32_t x, int32_t y, int32_t countdown);
// Countdown 1: gives the tiles of list 0 around (x, y) that lie outside the local
// player's sector their sector number back, and returns 0. Otherwise returns the
// countdown minus 1.
int32_t HideAround(int32_t x, int32_t y, int32_t countdown);

// The part of the map the view shows: the tile at its top-left corner, the pixel
// remainders and the screen size.
struct TViewWindow {
  int32_t OriginX = 0, OriginY = 0;
  int32_t FineX = 0, FineY = 0;
  int32_t ScreenWidth = 800, ScreenHeight = 600;
};

// Draws one 28 x 20 shadow at a screen position: opaque or blended over the tile.
struct TVisibilityEdgePainter {
  std::function<void(int32_t screenX, int32_t screenY)> Opaque;
  std::function<void(int32_t screenX, int32_t screenY)> Blended;
};

// The eight neighbours of (x, y) that the local player has not seen, one bit each:
// 0 (x-1, y-1), 1 (x, y-1), 2 (x+1, y-1), 3 (x+1, y), 4 (x+1, y+1), 5 (x, y+1),
// 6 (x-1, y+1), 7 (x-1, y). Neighbours beyond the map edge always count as unseen,
// so the edge looks the same whichever player sits at this machine (the layer
// getter's 1 outside the map would otherwise read as seen for player 1 only).
uint8_t VisibilityEdgeMask(int32_t x, int32_t y);

// The shadow pass of the map view: every shown tile with all neighbours unseen
// gets an opaque shadow, one with some unseen a blended one.
void DrawVisibilityEdges(const TViewWindow& view, const TVisibilityEdgePainter& paint);
