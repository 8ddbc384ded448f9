#pragma once
// Lookups of the map view into the sprite tables with every index that comes from
// the world (ground numbers, map objects, tile effects, deposit amounts, frames)
// checked against the table it selects from, and the small drawing steps built on
// them. A value out of range draws nothing.
#include <cstdint>

#include "graphics/FrameState.h"
#include "graphics/SpriteTables.h"

// Floor division, so that positions left of or above the view round outward.
constexpr int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Remainder 0..m-1 for any a (animation frames from negative screen positions).
constexpr int32_t PositiveMod(int32_t a, int32_t m) { return m <= 0 ? 0 : ((a % m) + m) % m; }

// Ground tiles the loaded sheet holds; tile n lies at (n mod 20) x 28, (n div 20) x 20.
int32_t GroundSheetTiles();
constexpr int32_t GroundTileX(int32_t n) { return (n % 20) * 28; }
constexpr int32_t GroundTileY(int32_t n) { return (n / 20) * 20; }

// Tile effect of an ObjectLayer value: bit 11 table A (v - 2048), else bit 12 table
// B (v - 4096); null when neither bit is set or the entry is out of the table or empty.
const TTileEffect* TileEffectOf(int32_t objectValue);
// Map-object sprite of an ObjectLayer value of 32768 and up; null when out of the table or empty.
const TMapObjectSprite* MapObjectOf(int32_t objectValue);
// Building slot of an ObjectLayer value (1..32767 without bits 11 and 12) that
// holds a used building of a known type; 0 otherwise.
int32_t BuildingSlotOf(int32_t objectValue);
// Deposit marker frame for an amount 0..255 at a step of the sprite's counter.
uint16_t DepositFrame(int32_t amount, int32_t step);
// A sector border runs along the right or bottom side of (x, y); neighbours outside
// the map do not count as another sector.
bool SectorEdgeAt(int32_t x, int32_t y);
// Where a sprite object lies on the screen; false when it is out of the view's margins.
bool SpriteObjectOnView(const TSpriteObject& object, int32_t& screenX, int32_t& screenY);

// Frame `frame` of a sprite whose frames are stacked vertically, colour-keyed.
void DrawSpriteFrame(const TSpriteEntry& sprite, int32_t frame, int32_t x, int32_t y);
// Cell (column, row) of a sprite laid out as a grid, colour-keyed.
void DrawSpriteCell(const TSpriteEntry& sprite, int32_t column, int32_t row, int32_t x, int32_t y);
