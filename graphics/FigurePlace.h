#pragma once
// Where the map view draws a figure, for the drawing and for the mouse alike: a
// click meets a figure where it is seen, and a walk ends where the figure, standing,
// shows its feet on the clicked point.
#include <cstdint>
#include <vector>

struct TFigureOnScreen {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
};

// The point the drawing places a figure's picture from, on tile (tileX, tileY)
// with its pixel offset inside the tile.
int32_t FigurePictureX(int32_t tileX, int32_t pixelX);
int32_t FigurePictureY(int32_t tileY, int32_t pixelY);
// How far left of that point the frame of a figure type begins: people and animals
// 16 pixels, boats none.
int32_t FigureFrameShift(int32_t figureType);

// The frame the map view draws the figure in; false when it draws none (a free
// slot, a figure off its own layer cell, a frog in winter, a damaged offset).
bool FigureFrameOnScreen(int32_t figure, TFigureOnScreen& frame);
// The figures whose frames hold screen point (x, y), the one drawn last (in front)
// first.
std::vector<int32_t> FiguresDrawnAt(int32_t x, int32_t y);
// Whether the figure's body as drawn (the middle half of its frame across, all
// of it up and down) reaches into the screen rectangle (edges included).
bool FigureDrawnInside(int32_t figure, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The tile a figure of that type stands on when it is drawn with the middle of its
// feet nearest screen point (x, y).
void StandTileAt(int32_t x, int32_t y, int32_t figureType, int32_t& tileX, int32_t& tileY);

// Whether the middle of a person's body, seen at screen point (x, y) on map row
// `row`, lies under the picture of a building the view draws after that row: a
// person there is hidden from the player and cannot be clicked.
bool PointBehindBuilding(int32_t x, int32_t y, int32_t row);
// The same for a person standing on tile (x, y), and for a figure where it is.
bool TileBehindBuilding(int32_t x, int32_t y);
bool FigureBehindBuilding(int32_t figure);
