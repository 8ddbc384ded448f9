#pragma once
// Writes BAUSPR.DAT from its tables (the layout of shell/BauSprDat.h).
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/BuildingSpriteFile.h"

std::vector<uint8_t> WriteBuildingSpriteFile(const TBuildingSpriteFile& file);
// Writes the bytes to a native path; false when it cannot be written.
bool SaveBuildingSpriteFile(const std::string& path, const TBuildingSpriteFile& file);
