#include "shell/BauSprDat.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/Paths.h"
#include "shell/BuildMenu.h"
#include "world/DataPaths.h"
#include "world/TypeTables.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw EBuildingSpriteFileError(path + ": " + what);
}

}  // namespace

void ReadBuildingSpriteFile(const std::string& path) {
  std::ifstream in(platform::ResolvePath(path), std::ios::binary);
  if (!in) Fail(path, "cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A longer file is read up to the known blocks; the rest is left alone.
  if (size < bauspr::FileSize)
    Fail(path, std::to_string(size) + " bytes, expected " + std::to_string(bauspr::FileSize));
  in.seekg(0);
  std::vector<uint8_t> bytes(size_t(bauspr::FileSize), 0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bauspr::FileSize)) Fail(path, "cannot be read");
  BuildingSpriteData = ParseBuildingSpriteFile(bytes, path);
  std::array<uint8_t, BuildingTypeCount> groups{};
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    BuildingTypes[t].SectorTestByte = BuildingSpriteData.Types[t].Group;
    groups[t] = BuildingSpriteData.Types[t].Group;
  }
  // Not fatal: the menu offers the first seven; the data is to be mended.
  for (int32_t g : OverfullBuildGroups(groups))
    std::fprintf(stderr, "Zavrana: %s: build group %d holds more types than the menu's %d slots\n", path.c_str(), g,
                 BuildSlotCount);
}

void ReadBuildingSpriteFile() { ReadBuildingSpriteFile(ProgramPath() + "BAUSPR.DAT"); }
