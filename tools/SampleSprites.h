#pragma once
// The sample data set's map sprites: ground sheets, map objects, mountains and
// coasts, buildings with their stages and animations, figures, effect sprites,
// markers, the three shadow collections (.dxg) and BAUSPR.DAT, all drawn by code
// and the same on every run.
#include <cstdint>

#include "graphics/BuildingSpriteFile.h"
#include "tools/SampleOutput.h"

namespace tools {

struct TSampleSize {
  int32_t Width, Height;
};

// The red of the building ghost's blocked mark (ground tile 1779 of every set) and
// the dark edge around it.
inline constexpr uint32_t BlockedMarkRed = 0xF01818;
inline constexpr uint32_t BlockedMarkEdge = 0x400808;

// One frame of a building's main picture.
TSampleSize SampleBuildingSize(int32_t type);
constexpr int32_t SampleFigureFrame = 32;  // figure frames are 32 x 32
TSampleSize SampleEffectFrame(int32_t sprite);
TSampleSize SampleTerrainSize(int32_t kind);

// The build-menu group of a building type in the sample BAUSPR.DAT (0 "Staat",
// 1 "Handel", 2 "Industrie", 3 "Militär", 4 "Religion"; NoBuildMenuGroup = none).
uint8_t SampleGroup(int32_t type);

// BAUSPR.DAT whose phases, points and groups fit the sample pictures.
TBuildingSpriteFile SampleBuildingSpriteFile();

// Writes BAUSPR.DAT and every map sprite below GRAPH\.
bool WriteSampleSprites(TSampleOutput& out);

}  // namespace tools
