/*
 * Holds the picture tables the map view draws from and reads the large sheets on demand. The
 * start-up loaders fill the tables, and figure and building pictures pass through the surface
 * getters here, which check the indexes, pick a slot and let ReadOnUse fetch a missing picture
 * through SheetReader. That reader must be bound before the first such draw, or the slots stay
 * null. ResetSpriteTables puts everything back to the unloaded state.
 */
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
TDirectDrawSurface* (*SheetReader)(TSheetKind, int32_t, int32_t) = nullptr;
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
// Assigns a default-built entry, so each field returns to the initial value in its declaration,
// for example ShadowDx to NoObjectShadow rather than 0.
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
  // Zero would be a valid frame number, so these cells are set to the "none" value.
  for (auto& row : DepositFrames)
    for (uint16_t& frame : row) frame = NoDepositFrame;
  ResetAll(ConstructionPictures);
  ResetAll(BuildingPictures);
  ResetAll(FigureSprites);
  SheetReader = nullptr;
  BracketPicture = OrderMarkerPicture = TargetMarkerPicture = BorderSurface = FogSurface = nullptr;
  Fog1Surface = ArrowSurface = Arrow2Surface = nullptr;
  BuildingShadowList = MapObjectShadowList = MoveSpriteList = nullptr;
}

namespace {
// The flag is set before the call, so a reader that returns null is not asked again until
// ResetSpriteTables clears it. While no reader is bound the flag stays false, so a later draw can
// still load the picture.
TDirectDrawSurface* ReadOnUse(TDirectDrawSurface*& slot, bool& asked, TSheetKind kind, int32_t type, int32_t index) {
  if (slot == nullptr && !asked && SheetReader != nullptr) {
    asked = true;
    slot = SheetReader(kind, type, index);
  }
  return slot;
}
}  // namespace

TDirectDrawSurface* FigureSheetSurface(int32_t figureType, bool workSheet, int32_t index) {
  if (figureType < 0 || figureType >= FigureTypeCount || index < 0 || index >= FigureSheetSurfaces) return nullptr;
  TFigureSheet& sheet = workSheet ? FigureSprites[figureType].B : FigureSprites[figureType].A;
  return ReadOnUse(sheet.Surfaces[index], sheet.Asked[index], workSheet ? TSheetKind::FigureWork : TSheetKind::FigureWalk,
                   figureType, index);
}

TDirectDrawSurface* BuildingSurface(int32_t type) {
  if (type < 0 || type >= BuildingTypeCount) return nullptr;
  TBuildingPictures& b = BuildingPictures[type];
  return ReadOnUse(b.Main, b.MainAsked, TSheetKind::Building, type, 0);
}

TDirectDrawSurface* BuildingPhaseSurface(int32_t type, int32_t phase) {
  if (type < 0 || type >= BuildingTypeCount || phase < 0 || phase >= BuildingPhasePictures) return nullptr;
  TBuildingPictures& b = BuildingPictures[type];
  return ReadOnUse(b.Phases[phase], b.PhaseAsked[phase], TSheetKind::BuildingPhase, type, phase);
}
