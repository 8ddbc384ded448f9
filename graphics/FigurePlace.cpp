#include "graphics/FigurePlace.h"

#include <algorithm>

#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "world/MapLayers.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t PictureLeftOfTile = 4;
constexpr int32_t PictureAboveTile = 26;
constexpr int32_t FrameShiftOfPeople = 16;
// A figure whose pictures are not loaded (a test, damaged data) still has a place
// the size of the sample figures.
constexpr int32_t FrameWithoutPictures = 32;

bool IsBoat(int32_t type) { return type == ftFischerboot || type == ftHandelsboot; }

// The sheet the drawing takes the figure's frame from: people at work from their
// work sheet.
const TFigureSheet& SheetOf(int32_t type, int32_t direction) {
  const TFigureSprites& sprites = FigureSprites[type];
  const bool work = type <= LastPersonType && direction - 1 >= 8;
  return work ? sprites.B : sprites.A;
}

int32_t SizeOr(int32_t size) { return size > 0 ? size : FrameWithoutPictures; }

}  // namespace

int32_t FigurePictureX(int32_t tileX, int32_t pixelX) { return TileLeft(tileX) - PictureLeftOfTile + pixelX; }
int32_t FigurePictureY(int32_t tileY, int32_t pixelY) { return TileTop(tileY) - PictureAboveTile + pixelY; }
int32_t FigureFrameShift(int32_t figureType) { return IsBoat(figureType) ? 0 : FrameShiftOfPeople; }

bool FigureFrameOnScreen(int32_t figure, TFigureOnScreen& frame) {
  if (!IsFigureSlot(figure)) return false;
  const TFigureRecord& f = Figures[figure];
  if (!IsPlayerIndex(f.Owner) || !IsFigureType(f.Type) || !InsideMap(f.X, f.Y)) return false;
  if (GetMapFigure(f.X, f.Y) != figure) return false;
  if (f.Type == ftFrosch && ViewState.GroundSet == WinterGroundSet) return false;
  if (FarPictureOffset(f.PixelX, f.PixelY)) return false;
  const TFigureSheet& sheet = SheetOf(f.Type, f.Direction);
  frame.Left = FigurePictureX(f.X, f.PixelX) - FigureFrameShift(f.Type);
  frame.Top = FigurePictureY(f.Y, f.PixelY);
  frame.Width = SizeOr(sheet.FrameWidth);
  frame.Height = SizeOr(sheet.FrameHeight);
  return true;
}

std::vector<int32_t> FiguresDrawnAt(int32_t x, int32_t y) {
  std::vector<int32_t> hits;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    TFigureOnScreen frame;
    if (FigureFrameOnScreen(f, frame) && frame.Contains(x, y)) hits.push_back(f);
  }
  // The view draws row after row from the top, each row from the left.
  std::sort(hits.begin(), hits.end(), [](int32_t a, int32_t b) {
    const TFigureRecord &fa = Figures[a], &fb = Figures[b];
    return fa.Y != fb.Y ? fa.Y > fb.Y : fa.X > fb.X;
  });
  return hits;
}

bool FigureDrawnInside(int32_t figure, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TFigureOnScreen frame;
  if (!FigureFrameOnScreen(figure, frame)) return false;
  // The body: the middle half across (the frame leaves room either side for the
  // tools and the steps), the whole height.
  const int32_t bodyLeft = frame.Left + frame.Width / 4, bodyRight = frame.Left + frame.Width * 3 / 4 - 1;
  const int32_t bodyTop = frame.Top, bodyBottom = frame.Top + frame.Height - 1;
  return bodyLeft <= right && bodyRight >= left && bodyTop <= bottom && bodyBottom >= top;
}

void StandTileAt(int32_t x, int32_t y, int32_t figureType, int32_t& tileX, int32_t& tileY) {
  const TFigureSheet& sheet = IsFigureType(figureType) ? FigureSprites[figureType].A : FigureSprites[0].A;
  const int32_t shift = IsFigureType(figureType) ? FigureFrameShift(figureType) : FrameShiftOfPeople;
  // The feet of a figure at rest on the view's first tile.
  const int32_t feetX = FigurePictureX(ViewState.OriginX, 0) - shift + SizeOr(sheet.FrameWidth) / 2;
  const int32_t feetY = FigurePictureY(ViewState.OriginY, 0) + SizeOr(sheet.FrameHeight);
  tileX = FloorDiv(x - feetX + TileWidth / 2, TileWidth) + ViewState.OriginX;
  tileY = FloorDiv(y - feetY + TileHeight / 2, TileHeight) + ViewState.OriginY;
}

bool PointBehindBuilding(int32_t x, int32_t y, int32_t row) {
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const TBauSpritesInfoIndex& b = Buildings[slot];
    if (!IsPlayerIndex(b.Owner) || !IsBuildingType(b.Type) || !InsideMap(b.X, b.Y)) continue;
    // The view draws the buildings of a row before the figures two rows down: a
    // building from the row above the person's on comes after it.
    if (b.Y < row - 1 || GetMapObject(b.X, b.Y) != slot) continue;
    const TBuildingPictures& picture = BuildingPictures[b.Type];
    const int32_t left = AnchorX(b.X), bottom = AnchorY(b.Y);
    if (x >= left && x < left + picture.FrameWidth && y >= bottom - picture.FrameHeight && y < bottom) return true;
  }
  return false;
}

bool TileBehindBuilding(int32_t x, int32_t y) {
  const int32_t middle = SizeOr(SheetOf(ftBauer, 0).FrameHeight) / 2;
  return PointBehindBuilding(FigurePictureX(x, 0), FigurePictureY(y, 0) + middle, y);
}

bool FigureBehindBuilding(int32_t figure) {
  TFigureOnScreen frame;
  if (!FigureFrameOnScreen(figure, frame)) return false;
  return PointBehindBuilding(frame.Left + frame.Width / 2, frame.Top + frame.Height / 2, Figures[figure].Y);
}
