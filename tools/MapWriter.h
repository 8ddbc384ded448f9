#pragma once
// Writes scenario map files: the inverse of the game's reader, walking the same
// field order (TransferScenarioMap), so a written map reads back field for field.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/ScenarioMapFormat.h"

// A map with nothing on it that the reader accepts: free land (ground 1795,
// terrain 255) in one neutral sector 150, no objects, buildings or figures,
// home sectors 128..131 named but not on the map, start tiles (20, 20), goal 1.
std::unique_ptr<TScenarioMap> NewBlankScenarioMap();

std::vector<uint8_t> EncodeScenarioMap(const TScenarioMap& map);
// Writes the file (native path); false with the reason when it cannot be written.
bool WriteScenarioMap(const std::string& path, const TScenarioMap& map, std::string* error = nullptr);

// The footprint mask a writer gives a building type: `width` columns from the
// anchor to the right and `height` rows up to the anchor row are covered.
void SetFootprintMask(TScenarioMap& map, int32_t type, int32_t width, int32_t height);
