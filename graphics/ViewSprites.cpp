/*
 * Turns raw world values into checked table entries and draws single frames from sprite sheets.
 * The lookups return null, 0 or NoDepositFrame for values that select nothing, and the two draw
 * functions return without drawing when a surface or frame is missing.
 */
#include "graphics/ViewSprites.h"

#include "graphics/Drawing.h"
#include "graphics/ScreenGeometry.h"
#include "world/MapLayers.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

int32_t GroundSheetTiles() {
  // A sheet narrower than 20 tiles yields 0, because the tile position formulas assume 20 tiles
  // per row.
  return (SurfaceWidth(GroundSheet) / TileWidth >= 20) ? (SurfaceHeight(GroundSheet) / TileHeight) * 20 : 0;
}

const TTileEffect* TileEffectOf(int32_t v) {
  const TTileEffect* effect = nullptr;
  if (v & 2048) {
    // Only the table's own bit is subtracted, so further high bits push the index out of range:
    // 2053 gives entry 5, while 6144 gives 4096 and thus null.
    const int32_t i = v - 2048;
    if (i >= 0 && i < TileEffectsACount) effect = &TileEffectsA[i];
  } else if (v & 4096) {
    const int32_t i = v - 4096;
    if (i >= 0 && i < TileEffectsBCount) effect = &TileEffectsB[i];
  }
  return effect != nullptr && effect->Surface != nullptr ? effect : nullptr;
}

const TMapObjectSprite* MapObjectOf(int32_t v) {
  const int32_t n = v - 32768;
  if (n < 0 || n >= MapObjectKinds || MapObjectSprites[n].Surface == nullptr) return nullptr;
  return &MapObjectSprites[n];
}

int32_t BuildingSlotOf(int32_t v) {
  // The slot check comes before Buildings is indexed with v.
  if (v < 1 || v > 32767 || (v & (2048 | 4096)) != 0 || !IsBuildingSlot(v)) return 0;
  const TBauSpritesInfoIndex& b = Buildings[v];
  return IsPlayerIndex(b.Owner) && IsBuildingType(b.Type) ? v : 0;
}

uint16_t DepositFrame(int32_t amount, int32_t step) {
  const int32_t amountClass = amount / 64;
  if (amountClass < 0 || amountClass >= DepositAmountClasses || step < 0 || step >= DepositFrameSteps)
    return NoDepositFrame;
  return DepositFrames[amountClass][step];
}

bool SectorEdgeAt(int32_t x, int32_t y) {
  const uint8_t sector = GetMapSector(x, y);
  return (x + 1 < MapSize && GetMapSector(x + 1, y) != sector) || (y + 1 < MapSize && GetMapSector(x, y + 1) != sector);
}

bool SpriteObjectOnView(const TSpriteObject& o, int32_t& screenX, int32_t& screenY) {
  // The 128-pixel margin keeps objects whose origin is left of or above the view but whose picture
  // may reach into it. The outputs are written only on success.
  if (o.X < ViewState.ScrollX - 128 || o.X > ViewState.ScrollX + ScreenWidth - ViewLeft) return false;
  if (o.Y < ViewState.ScrollY - 128 || o.Y > ViewState.ScrollY + ScreenHeight - ViewTop) return false;
  screenX = o.X + ViewLeft - ViewState.ScrollX;
  screenY = o.Y + ViewTop - ViewState.ScrollY;
  return true;
}

void DrawSpriteFrame(const TSpriteEntry& sprite, int32_t frame, int32_t x, int32_t y) {
  if (sprite.Surface == nullptr || frame < 0 || frame >= sprite.FrameCount) return;
  BlitRectToView(x, y, sprite.FrameWidth, sprite.Surface, frame * sprite.FrameHeight, 0, sprite.FrameHeight);
}

void DrawSpriteCell(const TSpriteEntry& sprite, int32_t column, int32_t row, int32_t x, int32_t y) {
  // FrameCount limits only the columns; the number of rows follows from the surface height.
  if (sprite.Surface == nullptr || column < 0 || column >= sprite.FrameCount || row < 0 ||
      (row + 1) * sprite.FrameHeight > SurfaceHeight(sprite.Surface))
    return;
  BlitRectToView(x, y, sprite.FrameWidth, sprite.Surface, row * sprite.FrameHeight, column * sprite.FrameWidth,
                 sprite.FrameHeight);
}
