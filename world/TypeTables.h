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

struct TFigureType {
  char Name[TypeNameCapacity];  // from FigureTypeNames
};

extern TBuildingType BuildingTypes[BuildingTypeCount];
extern TFigureType FigureTypes[FigureTypeCount];

// Copies a name into a type record, cut at a character boundary to fit.
void SetTypeName(char (&field)[TypeNameCapacity], std::string_view utf8);
