#include "shell/BauSprDat.h"

#include <array>
#include <cstdio>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"
#include "shell/BuildMenu.h"
#include "world/DataPaths.h"
#include "world/TypeTables.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw EBuildingSpriteFileError(path + ": " + what);
}

}  // namespace

void ReadBuildingSpriteFile(const std::string& name) {
  const std::string path = platform::ResolvePath(name);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(platform::OpenRegularFileStream(path, "rb"), std::fclose);
  if (!in) Fail(path, "Datei nicht lesbar: " + platform::SystemErrorText(errno));
  // A longer file is read up to the known blocks; the rest is left alone. A shorter
  // one is told by its size.
  std::vector<uint8_t> bytes(size_t(bauspr::FileSize), 0);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
  if (std::ferror(in.get())) Fail(path, "Datei nicht lesbar: " + platform::SystemErrorText(errno));
  BuildingSpriteData = ParseBuildingSpriteFile(bytes, path);
  std::array<uint8_t, BuildingTypeCount> groups{};
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    BuildingTypes[t].SectorTestByte = BuildingSpriteData.Types[t].Group;
    groups[t] = BuildingSpriteData.Types[t].Group;
  }
  // Not fatal: the menu offers the first seven; the data is to be mended.
  for (int32_t g : OverfullBuildGroups(groups))
    std::fprintf(stderr, "Zavrana: %s: Baumenü-Gruppe %d hat mehr Gebäudetypen als die %d Plätze des Menüs\n", path.c_str(), g,
                 BuildSlotCount);
}

void ReadBuildingSpriteFile() { ReadBuildingSpriteFile(ProgramPath() + "BAUSPR.DAT"); }
