#pragma once
// The picture files of the map's sprites and where each goes: the names the
// start-up loaders compose and the sample data set writes. Paths are below the
// graphics folder, Windows-style.
#include <array>
#include <cstdint>
#include <string>

#include "world/WorldTypes.h"

// ---- The 43 effect sprites: "ExtraSpr\" + name + ".bmp" ------------------------------
// A strip holds its frames stacked vertically; a grid (Rows > 1) holds one row per
// direction with the frames across.
struct TEffectSpriteInfo {
  const char* Name;
  uint16_t Frames;  // per row
  uint16_t Rows;
};
constexpr int32_t EffectSpriteCount = 43;
extern const std::array<TEffectSpriteInfo, EffectSpriteCount> EffectSpriteInfo;
enum TEffectSpriteId : int32_t {
  esOwner0 = 0,
  esKamin1 = 4,
  esFire1 = 6,
  esSnow1 = 10,
  esRain1 = 13,
  esRainA = 16,
  esCannonF1 = 17,
  esCannonB = 20,
  esCannonE = 21,
  esPfeil1 = 22,
  esBird = 23,
  esFrame0p = 24,
  esFrame1p = 25,
  esHausExp = 26,
  esHausDest = 27,
  esFisch1 = 28,
  esHai = 31,
  esWood1 = 32,
  esWood2 = 33,
  esKartoffel = 34,
  esKorn = 35,
  esBox = 36,
  esBodenGold = 37,
  esBodenStein = 42,
};
std::string EffectSpriteFile(int32_t index);

// ---- Ground, terrain, mountains and coasts -------------------------------------------
constexpr int32_t GroundSets = 4;          // Map1..Map4: green, autumn, snow, spring
constexpr int32_t GroundSheetWidth = 560;  // 20 tiles of 28 x 20 per row
constexpr int32_t GroundSheetHeight = 1800;
std::string GroundSheetFile(int32_t set);  // "Map" + set + ".bmp"

// Map objects (trees, rocks, ...): one picture per kind, standing on its anchor.
constexpr int32_t TerrainSpriteCount = 48;
std::string TerrainSpriteFile(int32_t n);  // "LandSpr\LSpr" + two digits + ".bmp"
// Tile effects of table A (ObjectLayer bit 11) and B (bit 12): entry i is the file
// numbered i + 1.
constexpr int32_t MountainSpriteCount = 62;
constexpr int32_t CoastSpriteCount = 32;
std::string MountainSpriteFile(int32_t entry);  // "LandSpr\Berge" + (entry + 1) + ".bmp"
std::string CoastSpriteFile(int32_t entry);     // "LandSpr\Kueste" + (entry + 1) + ".bmp"

// ---- Buildings -----------------------------------------------------------------------
// The main picture holds the finished building (frame 0) and the construction
// stages 1..5 stacked vertically; phase p's picture holds that animation's frames.
constexpr int32_t BuildingStageFrames = 6;
std::string BuildingSpriteFile(int32_t type);                // "BAUSPR\BAUSP" + tt + ".bmp"
std::string BuildingPhaseFile(int32_t type, int32_t phase);  // "BAUSPR\BAUSP" + tt + p + ".bmp"

// ---- Figures -------------------------------------------------------------------------
// People (types 0..23): per owner a walking sheet "MoveSpr\MV-tt-o.BMP" (rows:
// direction index 0..7) and a working/fighting sheet "MoveSpr\MK-tt-o.BMP" (rows:
// direction index 8..11); frames across. Boats and animals (24..28): per
// direction index d = 0..7 a strip "MoveSpr\MV-tt-d.BMP" with the frames stacked.
constexpr int32_t FigureFramesPerRow = 10;
constexpr int32_t WalkDirections = 8;
constexpr int32_t WorkDirections = 4;
constexpr bool IsPersonFigure(int32_t type) { return type >= 0 && type <= LastPersonType; }
std::string FigureWalkSheetFile(int32_t type, int32_t ownerOrDirection);
std::string FigureWorkSheetFile(int32_t type, int32_t owner);

// ---- Extra sheets, frames, markers, overview -------------------------------------------
// Construction pictures (scaffolds), by the building's scaffold picture number.
constexpr int32_t ScaffoldPictureCount = 4;
constexpr int32_t ScaffoldFrames = 4;
std::string ExtraSpriteFile(int32_t n);  // "EXTRASPR\Geruest" + (n + 1) + ".BMP"
// Frame 0: the selection bracket (one frame per player, stacked; its left and right
// halves are drawn); 1: the order marker; 2: the target marker (11 frames of 27 x 17).
constexpr int32_t FrameSpriteCount = 3;
constexpr int32_t MarkerFrames = 11;
std::string FrameSpriteFile(int32_t n);  // "ExtraSpr\Frame" + n + ".bmp"
