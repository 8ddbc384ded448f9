#pragma once
// Static data per building and figure type: not saved, built when the program
// starts from the building-sprite data and the text tables.
#include <cstdint>
#include <string_view>

#include "world/WorldTypes.h"

constexpr int32_t TypeNameCapacity = 40;  // bytes of UTF-8, terminator included

struct TBuildingType {
  char Name[TypeNameCapacity];  // from BuildingTypeNames
  uint8_t SectorTestByte;       // 255 = never tested for the own sector
};

// One frame record of a figure type's animation table. StepX and StepY are the
// pixels a walking figure advances in this frame; they are never negative, the
// direction gives the sign. The other words belong to the drawing.
struct TFigureFrame {
  int32_t Words0[2];
  int32_t StepX;
  int32_t StepY;
  int32_t Words4[2];
};
static_assert(sizeof(TFigureFrame) == 24);

constexpr int32_t FigureDirectionCodes = 12;  // 1..8 walking, 9..12 facing at work
constexpr int32_t FigureFrameRecords = 10;    // frame records per direction code

struct TFigureType {
  char Name[TypeNameCapacity];  // from FigureTypeNames
  // [direction code - 1][frame]; filled at start by InitPersonAnimations.
  TFigureFrame Frames[FigureDirectionCodes][FigureFrameRecords];
};

extern TBuildingType BuildingTypes[BuildingTypeCount];
extern TFigureType FigureTypes[FigureTypeCount];

// Copies a name into a type record, cut at a character boundary to fit.
void SetTypeName(char (&field)[TypeNameCapacity], std::string_view utf8);
