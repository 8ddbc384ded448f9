#include "graphics/SpriteTables.h"

#include <cstddef>

TSpriteEntry SpriteTable[SpriteTableCount];
TMapObjectSprite MapObjectSprites[MapObjectKinds];
TTileEffect TileEffectsA[TileEffectsACount];
TTileEffect TileEffectsB[TileEffectsBCount];
uint16_t DepositFrames[DepositAmountClasses][DepositFrameSteps];
TConstructionPicture ConstructionPictures[ConstructionPictureCount];
TBuildingPictures BuildingPictures[BuildingTypeCount];
TFigureSprites FigureSprites[FigureTypeCount];
TDirectDrawSurface* (*FigureSheetReader)(int32_t, bool, int32_t) = nullptr;
TDirectDrawSurface* BracketPicture = nullptr;
TDirectDrawSurface* OrderMarkerPicture = nullptr;
TDirectDrawSurface* TargetMarkerPicture = nullptr;
TDirectDrawSurface* BorderSurface = nullptr;
TDirectDrawSurface* FogSurface = nullptr;
TDirectDrawSurface* Fog1Surface = nullptr;
TDirectDrawSurface* ArrowSurface = nullptr;
TDirectDrawSurface* Arrow2Surface = nullptr;
TDXImageList* BuildingShadowList = nullptr;
TDXImageList* MapObjectShadowList = nullptr;
TDXImageList* MoveSpriteList = nullptr;

namespace {
template <typename T, size_t N>
void ResetAll(T (&table)[N]) {
  for (T& entry : table) entry = T{};
}
}  // namespace

void ResetSpriteTables() {
  ResetAll(SpriteTable);
  ResetAll(MapObjectSprites);
  ResetAll(TileEffectsA);
  ResetAll(TileEffectsB);
  for (auto& row : DepositFrames)
    for (uint16_t& frame : row) frame = NoDepositFrame;
  ResetAll(ConstructionPictures);
  ResetAll(BuildingPictures);
  ResetAll(FigureSprites);
  FigureSheetReader = nullptr;
  BracketPicture = OrderMarkerPicture = TargetMarkerPicture = BorderSurface = FogSurface = nullptr;
  Fog1Surface = ArrowSurface = Arrow2Surface = nullptr;
  BuildingShadowList = MapObjectShadowList = MoveSpriteList = nullptr;
}

TDirectDrawSurface* FigureSheetSurface(int32_t figureType, bool workSheet, int32_t index) {
  if (figureType < 0 || figureType >= FigureTypeCount || index < 0 || index >= FigureSheetSurfaces) return nullptr;
  TFigureSheet& sheet = workSheet ? FigureSprites[figureType].B : FigureSprites[figureType].A;
  if (sheet.Surfaces[index] == nullptr && !sheet.Asked[index] && FigureSheetReader != nullptr) {
    sheet.Asked[index] = true;
    sheet.Surfaces[index] = FigureSheetReader(figureType, workSheet, index);
  }
  return sheet.Surfaces[index];
}
