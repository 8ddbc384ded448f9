#pragma once
// Small rules on the map that several places call: the range frame of a building
// being placed, small objects put down at the selected figure, sending a figure to
// a tile, the recorded cursor position, and cancelling a training job from its
// figure button.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "world/WorldTypes.h"

// Half side in tiles of the range frame per building type; 0 = no frame.
extern const std::array<int32_t, BuildingTypeCount> BuildingRangeTable;

struct TScreenRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The range frame of a building type around the recorded cursor position, in
// screen pixels; false when the type has none.
bool BuildingRangeFrameRect(int32_t type, TScreenRect& rect);
// Draws that frame as a white outline through `outline` (r, g, b = 255).
void DrawBuildingRangeFrame(int32_t type, const std::function<void(const TScreenRect&)>& outline);

// With exactly one figure selected and no object on its tile, kinds 2..7 put the
// map objects 32809..32814 there; kinds 0 and 1 and all others do nothing.
void PlaceObjectAtSelectedFigure(int32_t kind);

// Sends figure f to tile (x, y) and starts its route search. Ignored unless
// 2 <= x, y <= 221 and f is a used figure 1..400 (it is also a network apply).
void SetFigureDestination(int32_t figure, int32_t x, int32_t y);

// The recorded cursor position (screen pixels), read by edge scrolling and the
// range frame. The top-bar setters take both coordinates but store y only.
void SetCursorXY(int32_t x, int32_t y);
void SetCursorX(int32_t x);
void SetCursorY(int32_t x, int32_t y);
void SetCursorY2(int32_t x, int32_t y);

// Clears the player's first training job of the type and refunds half its cost
// (a client: asks the host to); false when there is none.
bool CancelTrainingJob(int32_t player, int32_t type);
// The figure button's cancel: only for types 0..22 except 13, and only while the
// type's training label is visible.
void CancelTrainingByButton(int32_t player, int32_t type);
