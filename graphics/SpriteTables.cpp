#include "graphics/SpriteTables.h"

std::array<TSpriteAnimation, EffectSpriteCount> SpriteTable;
std::array<TMapObjectSprite, TerrainSpriteCount> MapObjectSprites;
std::array<TSpriteSurface, MountainSpriteCount> TileEffectsA;
std::array<TSpriteSurface, CoastSpriteCount> TileEffectsB;
std::array<TBuildingSprites, BuildingTypeCount> BuildingSprites;
std::array<TFigureSprites, FigureTypeCount> FigureSprites;
std::array<TConstructionPicture, ScaffoldPictureCount> ConstructionPictures;
std::array<TSpriteSurface, FrameSpriteCount> FrameSprites;
TDirectDrawSurface* GroundSheet = nullptr;
TDirectDrawSurface* SeasonGroundSheet = nullptr;
TDirectDrawSurface* PlayerMarkers = nullptr;
TDirectDrawSurface* PlayerMarkers2 = nullptr;
TDirectDrawSurface* OverviewBackground = nullptr;
TDirectDrawSurface* OverviewBackground2 = nullptr;
TDirectDrawSurface* VideoFrameSurface = nullptr;
TDirectDrawSurface* WorkSurface = nullptr;
TDirectDrawSurface* FrameSurface = nullptr;
