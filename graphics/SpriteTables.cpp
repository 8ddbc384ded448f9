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
  BracketPicture = OrderMarkerPicture = TargetMarkerPicture = BorderSurface = FogSurface = nullptr;
  Fog1Surface = ArrowSurface = Arrow2Surface = nullptr;
  BuildingShadowList = MapObjectShadowList = MoveSpriteList = nullptr;
}
