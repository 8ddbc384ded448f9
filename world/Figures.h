#pragma once
// Creating and removing figures. A reused slot starts clean: no flags, no route,
// no target of the figure that held it before.
#include <cstdint>

// The new figure number, 0 when the table is full or the request is invalid
// (owner 0..3, type 0..28, a tile inside the map without another figure).
int32_t CreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);
void RemoveFigure(int32_t figure);

// Fills a claimed slot with a fresh figure standing on (x, y).
void InitFigureRecord(int32_t figure, int32_t x, int32_t y);
