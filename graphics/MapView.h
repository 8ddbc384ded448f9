#pragma once
// The map view: one frame of the map with its ground, water, map objects,
// buildings, figures, markers, weather and texts, composed layer by layer into
// the frame surface. Besides drawing it counts what is visible for the ambient
// sounds, drives the shots of the visible cannon positions and runs the periodic
// defence scan of the local player's cannons and watch towers.
#include <cstdint>

// Display switches of the typed commands.
struct TViewSwitches {
  bool Shadows = true;
  bool Animations = true;
  bool ObjectNumbers = false;
  bool AttackAlert = false;
  bool CannonRanges = false;
  bool CdLine = false;
};
extern TViewSwitches ViewSwitches;

// Snow 0..31 and rain 0..23: how far the weather has faded in.
extern int32_t SnowLevel;
extern int32_t RainLevel;
constexpr int32_t MaxSnowLevel = 31;
constexpr int32_t MaxRainLevel = 23;
// Set by the main loop when it reloads the ground sheet; cleared after two frames.
extern uint8_t GroundSetChanged;

// Cannon positions drawn this frame (building slots), at most 64.
constexpr int32_t MaxVisibleCannons = 64;
extern int32_t VisibleCannons[MaxVisibleCannons];
extern int32_t VisibleCannonCount;

void DrawMapViewFrame();

void DrawGroundTiles();
void DrawSpriteObjects();
void DrawDepositMarkers();
void DrawTileEffects();
void DrawSectorBorders();
void DrawBuildingGhost();
// Where the ghost of the building being placed stands for the pointer's point: the
// anchor tile a click there builds on, and the bottom-left corner of its picture.
struct TGhostPlace {
  int32_t TileX = 0, TileY = 0, Left = 0, Bottom = 0;
};
TGhostPlace BuildingGhostPlace();
// The same for a building a selected person is about to found on its site.
TGhostPlace FoundingGhostPlace(int32_t figureX, int32_t figureY);
void DrawMapObjects();
void DrawSpriteObjectsKind4();
void DrawOrderMarker();
void DrawTargetMarker();
void DrawWeatherEffects();
void DrawViewTexts();

// The figures of map row `row` + 3, drawn after the objects of the row two above.
void DrawRowFigures(int32_t row, int32_t baseY);
// True when an enemy stands within reach of one of the local player's finished
// cannon positions or watch towers (every tenth call scans).
bool ScanDefences();

constexpr const char* AttackAlertText = "Wir werden angegriffen !!!";
