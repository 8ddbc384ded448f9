/*
 * Builds the relative file names of the bitmaps from type, owner, phase or index numbers. The
 * functions only put text together: they do not check that a file exists or that a number is in
 * range.
 */
#include "graphics/SpriteNames.h"

#include <cstdio>

// Entries are found by position, so inserting or moving one changes the file every later index
// means. Index 6, for example, is xfire1 and gives ExtraSpr\xfire1.bmp.
const std::array<TEffectSpriteInfo, EffectSpriteCount> EffectSpriteInfo = {{
    {"xOwner0", 6, 1},    {"xOwner1", 6, 1},  {"xOwner2", 6, 1},    {"xOwner3", 6, 1},  {"xKamin1", 8, 1},
    {"xKamin2", 8, 1},    {"xfire1", 8, 1},   {"xfire2", 8, 1},     {"xfire3", 8, 1},   {"xfire4", 8, 1},
    {"Snow1", 4, 1},      {"Snow2", 4, 1},    {"Snow3", 4, 1},      {"Rain1", 1, 1},    {"Rain2", 1, 1},
    {"Rain3", 1, 1},      {"RainA", 5, 1},    {"CannonF1", 9, 1},   {"CannonF2", 9, 1}, {"CannonF3", 9, 1},
    {"CannonB", 1, 1},    {"CannonE", 9, 1},  {"Pfeil1", 4, 1},     {"Bird", 7, 8},     {"frame0p", 4, 1},
    {"frame1p", 1, 1},    {"HausExp", 10, 1}, {"HausDest", 1, 1},   {"fisch1", 13, 1},  {"fisch2", 13, 1},
    {"fisch3", 13, 1},    {"hai", 6, 8},      {"wood1", 11, 1},     {"wood2", 7, 1},    {"kartoffel", 5, 1},
    {"korn", 5, 1},       {"box", 4, 1},      {"bodengold", 4, 1},  {"bodenerz", 4, 1}, {"bodenzinn", 4, 1},
    {"bodenkohle", 4, 1}, {"bodenTon", 4, 1}, {"bodenstein", 4, 1},
}};

namespace {
// Pads to at least two digits: 7 gives 07, while 123 stays 123. The buffer holds any 32-bit value
// with its sign.
std::string TwoDigits(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", int(n));
  return buf;
}
}  // namespace

// The index goes straight into the table and must be within 0..EffectSpriteCount - 1.
std::string EffectSpriteFile(int32_t index) {
  return std::string("ExtraSpr\\") + EffectSpriteInfo[size_t(index)].Name + ".bmp";
}
std::string GroundSheetFile(int32_t set) { return "Map" + std::to_string(set) + ".bmp"; }
std::string TerrainSpriteFile(int32_t n) { return "LandSpr\\LSpr" + TwoDigits(n) + ".bmp"; }
// Entries count from 0 but the files from 1, so entry 0 is Berge1.bmp. The coast files follow the
// same rule.
std::string MountainSpriteFile(int32_t entry) { return "LandSpr\\Berge" + std::to_string(entry + 1) + ".bmp"; }
std::string CoastSpriteFile(int32_t entry) { return "LandSpr\\Kueste" + std::to_string(entry + 1) + ".bmp"; }
std::string BuildingSpriteFile(int32_t type) { return "BAUSPR\\BAUSP" + TwoDigits(type) + ".bmp"; }
// The phase follows the type without a separator: type 7 in phase 2 is BAUSP072.bmp.
std::string BuildingPhaseFile(int32_t type, int32_t phase) {
  return "BAUSPR\\BAUSP" + TwoDigits(type) + std::to_string(phase) + ".bmp";
}
std::string FigureWalkSheetFile(int32_t type, int32_t n) {
  return "MoveSpr\\MV-" + TwoDigits(type) + "-" + std::to_string(n) + ".BMP";
}
std::string FigureWorkSheetFile(int32_t type, int32_t owner) {
  return "MoveSpr\\MK-" + TwoDigits(type) + "-" + std::to_string(owner) + ".BMP";
}
// Shifted by one, so 0 names Geruest1.BMP, whereas FrameSpriteFile below uses its number
// unchanged.
std::string ExtraSpriteFile(int32_t n) { return "EXTRASPR\\Geruest" + std::to_string(n + 1) + ".BMP"; }
std::string FrameSpriteFile(int32_t n) { return "ExtraSpr\\Frame" + std::to_string(n) + ".bmp"; }
