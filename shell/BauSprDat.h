#pragma once
// Reading BAUSPR.DAT at start-up (its layout: graphics/BuildingSpriteFile.h).
#include <string>

#include "graphics/BuildingSpriteFile.h"

// Reads program folder + "BAUSPR.DAT" into BuildingSpriteData and copies each
// type's group into BuildingTypes[t].SectorTestByte. Raises
// EBuildingSpriteFileError naming the file; the tables keep their values then.
void ReadBuildingSpriteFile();
// The same for any path (Windows-style or native).
void ReadBuildingSpriteFile(const std::string& path);
