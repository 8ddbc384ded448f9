#pragma once
// The pictures the map view draws from, filled by the start-up loaders: the 43
// effect sprites, the map-object, mountain and coast pictures, the deposit frame
// table, the construction pictures, the building and figure sheets, the markers
// and the three shadow image lists. A slot without a picture holds a null surface
// and is skipped by the drawing.
#include <cstdint>

#include "world/WorldTypes.h"

class TDirectDrawSurface;
class TDXImageList;

// ---- Effect sprites: frames stacked vertically (Bird and hai: one row per direction)
constexpr int32_t SpriteTableCount = 43;
struct TSpriteEntry {
  uint16_t FrameCount = 0;    // frames of a strip; of a grid: the columns
  uint16_t StepCounter = 0;   // advanced by the game clock
  uint16_t CurrentFrame = 0;  // advanced by the game clock
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  TDirectDrawSurface* Surface = nullptr;
};
extern TSpriteEntry SpriteTable[SpriteTableCount];

enum TSpriteTableIndex : int32_t {
  spOwner0 = 0,
  spKamin1 = 4,
  spKamin2 = 5,
  spFire1 = 6,
  spSnow1 = 10,
  spRain1 = 13,
  spRainA = 16,
  spCannonF1 = 17,
  spCannonB = 20,
  spCannonE = 21,
  spPfeil1 = 22,
  spBird = 23,
  spFrame0p = 24,
  spFrame1p = 25,
  spHausExp = 26,
  spHausDest = 27,
  spFisch1 = 28,
  spHai = 31,
  spWood1 = 32,
  spWood2 = 33,
  spKartoffel = 34,
  spKorn = 35,
  spBox = 36,
  spBodenGold = 37,
  spBodenStein = 42,
};

// ---- Map objects (ObjectLayer 32768 + n), standing on their anchor
constexpr int32_t MapObjectKinds = 48;
constexpr int32_t NoObjectShadow = -9999;
struct TMapObjectSprite {
  int32_t Width = 0;
  int32_t Height = 0;
  TDirectDrawSurface* Surface = nullptr;
  int32_t ShadowDx = NoObjectShadow;
  int32_t ShadowDy = 0;
};
extern TMapObjectSprite MapObjectSprites[MapObjectKinds];

// ---- Tile effects: table A mountains (ObjectLayer bit 11), B coasts (bit 12)
constexpr int32_t TileEffectsACount = 62;
constexpr int32_t TileEffectsBCount = 32;
struct TTileEffect {
  int32_t Width = 0;
  int32_t Height = 0;
  TDirectDrawSurface* Surface = nullptr;
};
extern TTileEffect TileEffectsA[TileEffectsACount];
extern TTileEffect TileEffectsB[TileEffectsBCount];

// ---- Deposit markers: per amount class (amount div 64) a frame per step; 65535 = none
constexpr int32_t DepositAmountClasses = 4;
constexpr int32_t DepositFrameSteps = 166;
constexpr uint16_t NoDepositFrame = 65535;
extern uint16_t DepositFrames[DepositAmountClasses][DepositFrameSteps];

// ---- Construction pictures (scaffolds), frames stacked vertically
constexpr int32_t ConstructionPictureCount = 4;
struct TConstructionPicture {
  int32_t Width = 0;
  int32_t Height = 0;  // of one frame
  TDirectDrawSurface* Surface = nullptr;
  uint16_t FrameCount = 0;
  uint16_t CurrentFrame = 0;
};
extern TConstructionPicture ConstructionPictures[ConstructionPictureCount];

// ---- Buildings: the main picture holds the finished building (frame 0) and the
// construction stages below it; phase p's picture holds that animation's frames.
constexpr int32_t BuildingPhasePictures = 6;
struct TBuildingPictures {
  TDirectDrawSurface* Main = nullptr;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  TDirectDrawSurface* Phases[BuildingPhasePictures] = {};
  // The sheet reader below was asked for the main picture / a phase's.
  bool MainAsked = false;
  bool PhaseAsked[BuildingPhasePictures] = {};
};
extern TBuildingPictures BuildingPictures[BuildingTypeCount];

// ---- Figures. People: sheet A rows = direction index 0..7, sheet B rows = 8..,
// frames across, one surface per owner. Boats and animals: sheet A only, one
// surface per direction index, frames stacked vertically.
constexpr int32_t FigureSheetSurfaces = 8;
struct TFigureSheet {
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  TDirectDrawSurface* Surfaces[FigureSheetSurfaces] = {};
  // The sheet reader below was asked for the surface.
  bool Asked[FigureSheetSurfaces] = {};
};
struct TFigureSprites {
  TFigureSheet A;
  TFigureSheet B;
};
extern TFigureSprites FigureSprites[FigureTypeCount];

// ---- Sheets read on first use. The figure sheets and the building pictures are
// read the first time a frame of theirs is drawn: a game shows few of the types,
// and of the figures not every owner's, and all of them together would be most of
// the program's memory. The loaders that checked their files at start bind the
// reader (null: nothing is read); it gives null for a picture it cannot read, and
// is asked once per picture, so that a broken file is not read again every frame.
enum class TSheetKind : uint8_t { FigureWalk, FigureWork, Building, BuildingPhase };
extern TDirectDrawSurface* (*SheetReader)(TSheetKind kind, int32_t type, int32_t index);
// Surface `index` (owner, or direction index of boats and animals) of sheet A or
// (workSheet) B; null when there is none.
TDirectDrawSurface* FigureSheetSurface(int32_t figureType, bool workSheet, int32_t index);
// A building type's main picture, and the picture of its animation phase.
TDirectDrawSurface* BuildingSurface(int32_t type);
TDirectDrawSurface* BuildingPhaseSurface(int32_t type, int32_t phase);

// ---- Single pictures
constexpr int32_t ViewMarkerFrames = 11;
constexpr int32_t MarkerFrameWidth = 27;
constexpr int32_t MarkerFrameHeight = 17;
extern TDirectDrawSurface* BracketPicture;      // selection bracket, one frame per player stacked
extern TDirectDrawSurface* OrderMarkerPicture;  // 11 frames of 27 x 17
extern TDirectDrawSurface* TargetMarkerPicture;
// The view pictures the map draws over the ground, loaded with the side panel's
// pictures at the start of each game: the sector-border mark (top-left 17 x 10),
// the fog over unseen tiles (opaque) and its soft edge (blended), and the two
// arrows (the weather code reloads the first one each month).
extern TDirectDrawSurface* BorderSurface;
extern TDirectDrawSurface* FogSurface;
extern TDirectDrawSurface* Fog1Surface;
extern TDirectDrawSurface* ArrowSurface;
extern TDirectDrawSurface* Arrow2Surface;

// ---- Shadow image lists (index: building type / map-object kind / moving picture 0..3)
extern TDXImageList* BuildingShadowList;
extern TDXImageList* MapObjectShadowList;
extern TDXImageList* MoveSpriteList;

// Empties every slot (the surfaces belong to the loaders).
void ResetSpriteTables();
