#pragma once
// Reading a scenario map into the world. The file is read whole into a buffer and
// checked before anything of the live world changes: a missing, short or long
// file, or values that would index outside the world's tables, give an error text
// and leave the world as it was.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/ScenarioMapFormat.h"

// Decodes a file image. False (with the reason) when the size is not exactly
// ScenarioMapFileSize.
bool DecodeScenarioMap(std::span<const uint8_t> bytes, TScenarioMap& map, std::string* error);

// Checks every value the world would use as an index: owners 0..3 (or 255),
// building types 0..39, figure types 0..28, tiles 0..223, figure layer cells that
// name a used figure standing there (and every used figure named by the cell of
// its tile), object cells that would name a building slot
// beyond 511, goal ids 0..40, home sectors 0..255 and distinct for players
// 0..lastPlayerIndex.
bool ValidateScenarioMap(const TScenarioMap& map, int32_t lastPlayerIndex, std::string* error);

// Copies a checked map into the world and post-processes it: footprints inverted,
// objects from 33,268 lowered by 500, terrain from the base terrain, fertility
// 255, player values, start figures (counted in their owners' figure counts),
// the local player's stocks, the sectors renumbered, ground 1795 varied.
void ApplyScenarioMap(const TScenarioMap& map);

// Loads a map from a buffer or a native file path: decode, validate, apply.
bool LoadScenarioMapBytes(std::span<const uint8_t> bytes, std::string* error);
bool LoadScenarioMapFile(const std::string& path, std::string* error);

// The game's entry: `name` without folder and extension ("World3"); the file is
// "MAP\" + name + ".map" below the program folder.
bool LoadScenarioMap(std::string_view name, std::string* error = nullptr);

// The direction a start figure gets from its record.
constexpr uint16_t StartFigureDirection(uint16_t fileDirection) {
  return fileDirection >= 1 && fileDirection <= 12 ? fileDirection : 4;
}
