#pragma once
// The German display names of the world's enumerations, the calendar and the
// option settings, shown exactly as stored (trailing blanks included). UTF-8 here;
// records that store a name hold it as Windows-1252.
#include <array>
#include <cstdint>
#include <string_view>

#include "world/WorldTypes.h"

extern const std::array<std::string_view, GoodsCount> GoodsNames;
extern const std::array<std::string_view, 12> MonthNames;
extern const std::array<std::string_view, 12> MonthSeasonNames;
extern const std::array<std::string_view, 4> SeasonNames;
extern const std::array<std::string_view, BuildingTypeCount> BuildingTypeNames;
extern const std::array<std::string_view, FigureTypeCount> FigureTypeNames;
extern const std::array<std::string_view, 3> DetailLevelNames;
extern const std::array<std::string_view, 6> ScrollSpeedNames;
extern const std::array<std::string_view, 6> GameSpeedNames;
extern const std::array<std::string_view, 11> EffectVolumeNames;
extern const std::array<std::string_view, 11> SpeechVolumeNames;

constexpr int32_t FirstNameCount = 537;
extern const std::array<std::string_view, FirstNameCount> FirstNames;

// Copies the type names into BuildingTypes and FigureTypes; run once at start,
// after the type tables are filled.
void InitTypeNames();
