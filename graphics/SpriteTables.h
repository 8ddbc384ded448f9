#pragma once
// The surfaces and frame geometry of the map's sprites, filled by the shell's
// start-up loaders and read by the map-view renderer. Surfaces belong to the
// display component's DirectDraw object; the tables only point at them.
#include <array>
#include <cstdint>

#include "graphics/BuildingSpriteFile.h"
#include "graphics/SpriteNames.h"

class TDirectDrawSurface;

struct TSpriteSurface {
  int32_t Width = 0, Height = 0;
  TDirectDrawSurface* Surface = nullptr;
};

// An effect sprite: frames of FrameWidth x FrameHeight, stacked vertically (a grid
// holds one direction per row). The tick advances StepCounter and CurrentFrame.
struct TSpriteAnimation {
  uint16_t FrameCount = 0;
  uint16_t StepCounter = 0;
  uint16_t CurrentFrame = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  TDirectDrawSurface* Surface = nullptr;
};
extern std::array<TSpriteAnimation, EffectSpriteCount> SpriteTable;

// A map object (by kind) and its shadow offset; ShadowDx NoShadow = no shadow.
struct TMapObjectSprite {
  int32_t Width = 0, Height = 0;
  TDirectDrawSurface* Surface = nullptr;
  int32_t ShadowDx = NoShadow, ShadowDy = 0;
};
extern std::array<TMapObjectSprite, TerrainSpriteCount> MapObjectSprites;

// Tile effects: table A (mountains, ObjectLayer bit 11) and B (coasts, bit 12).
extern std::array<TSpriteSurface, MountainSpriteCount> TileEffectsA;
extern std::array<TSpriteSurface, CoastSpriteCount> TileEffectsB;

// A building type's main picture (FrameHeight = one stage) and its animation phases.
struct TBuildingSprites {
  TDirectDrawSurface* Surface = nullptr;
  int32_t FrameWidth = 0, FrameHeight = 0;
  std::array<TSpriteSurface, MaxBuildingPhases> Phases{};
};
extern std::array<TBuildingSprites, BuildingTypeCount> BuildingSprites;

// A figure type's sheets: people have a walking (A) and a working (B) sheet per
// owner; boats and animals one walking strip per direction.
struct TFigureSheet {
  int32_t FrameWidth = 0, FrameHeight = 0;
  std::array<TDirectDrawSurface*, WalkDirections> Surfaces{};
};
struct TFigureSprites {
  TFigureSheet Walk, Work;
};
extern std::array<TFigureSprites, FigureTypeCount> FigureSprites;

struct TConstructionPicture {
  int32_t Width = 0, Height = 0;  // one frame
  TDirectDrawSurface* Surface = nullptr;
  uint16_t FrameCount = 0, CurrentFrame = 0;
};
extern std::array<TConstructionPicture, ScaffoldPictureCount> ConstructionPictures;
extern std::array<TSpriteSurface, FrameSpriteCount> FrameSprites;

// The ground sheet the map view draws, and the next season's sheet that the
// season pass copies into it.
extern TDirectDrawSurface* GroundSheet;
extern TDirectDrawSurface* SeasonGroundSheet;
// Player box and icons, overview backgrounds.
extern TDirectDrawSurface* PlayerMarkers;
extern TDirectDrawSurface* PlayerMarkers2;
extern TDirectDrawSurface* OverviewBackground;
extern TDirectDrawSurface* OverviewBackground2;
// The game's work surfaces: the advisor video frame (180 x 180), the 300 x 280
// work surface and the off-screen surface each frame is composed in (800 x 600).
extern TDirectDrawSurface* VideoFrameSurface;
extern TDirectDrawSurface* WorkSurface;
extern TDirectDrawSurface* FrameSurface;
