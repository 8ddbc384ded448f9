#pragma once
// Reading a scenario map into the world. The file is read whole into a buffer;
// only a missing, short or long file is refused (with an error text, the world as
// it was). Values are taken as they stand, entry by entry: an entry that would
// index outside the world's tables is left out and the rest of the map is used.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/ScenarioMapFormat.h"

// Decodes a file image. False (with the reason) when the size is not exactly
// ScenarioMapFileSize.
bool DecodeScenarioMap(std::span<const uint8_t> bytes, TScenarioMap& map, std::string* error);

// Leaves out every entry the world would use as an index outside its tables and
// returns how many (the first one's reason in `first`): a start building or figure
// whose owner is not 0..3, whose type is unknown or whose tile is off the map
// (the slot stays free); a figure layer cell naming no used figure standing there
// (the cell empties); a used figure not in the cell of its tile (put there when
// the cell is empty, else left out); an object cell naming a building slot beyond
// 511 (the cell empties); a goal outside 0..40 (no goal); a start tile off the map
// (the nearest tile on it).
int32_t IgnoreBadEntries(TScenarioMap& map, std::string* first = nullptr);

// Copies a map, its bad entries left out, into the world and post-processes it:
// footprints inverted, objects from 33,268 lowered by 500, terrain from the base
// terrain, fertility 255, player values, start figures (counted in their owners' figure counts),
// the local player's stocks, the sectors renumbered, ground 1795 varied.
void ApplyScenarioMap(const TScenarioMap& map);

// Loads a map from a buffer or a native file path: decode, leave out bad entries, apply.
bool LoadScenarioMapBytes(std::span<const uint8_t> bytes, std::string* error);
bool LoadScenarioMapFile(const std::string& path, std::string* error);

// The game's entry: `name` without folder and extension ("World3"); the file is
// "MAP\" + name + ".map" below the program folder.
bool LoadScenarioMap(std::string_view name, std::string* error = nullptr);

// The goal a map gives a seat, as a load of "MAP\" + name + ".map" would give it,
// without touching the world; 0 (no goal) when the map cannot be read.
int32_t ScenarioMapGoal(std::string_view name, int32_t seat);

// The direction a start figure gets from its record.
constexpr uint16_t StartFigureDirection(uint16_t fileDirection) {
  return fileDirection >= 1 && fileDirection <= 12 ? fileDirection : 4;
}
