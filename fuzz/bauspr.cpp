// BAUSPR.DAT as the game reads it at start-up: the file through the shell's reader
// into the building-sprite tables and the build-menu groups. A refused file must
// leave the tables as they were.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "shell/BauSprDat.h"
#include "tools/BauSprWriter.h"
#include "tools/FileBytes.h"
#include "tools/SampleSprites.h"
#include "world/WorldData.h"

ZAV_FUZZ_FIXED_SIZE(bauspr::FileSize)

namespace {

struct TTables {
  TBuildingSpriteFile Data;
  uint8_t Groups[BuildingTypeCount];
  void Take() {
    Data = BuildingSpriteData;
    for (int32_t t = 0; t < BuildingTypeCount; ++t) Groups[t] = BuildingTypes[t].SectorTestByte;
  }
  void Give() const {
    BuildingSpriteData = Data;
    for (int32_t t = 0; t < BuildingTypeCount; ++t) BuildingTypes[t].SectorTestByte = Groups[t];
  }
  bool Same() const {
    TTables now;
    now.Take();
    // Compared as written, so that padding bytes do not count.
    return WriteBuildingSpriteFile(now.Data) == WriteBuildingSpriteFile(Data) &&
           std::memcmp(now.Groups, Groups, sizeof Groups) == 0;
  }
};

// The tables as the sample file leaves them.
const TTables& Before() {
  static const TTables* tables = [] {
    const std::string path = FuzzScratchFolder() + "/BAUSPR.DAT";
    if (!SaveBuildingSpriteFile(path, tools::SampleBuildingSpriteFile())) std::abort();
    ReadBuildingSpriteFile(path);
    auto* t = new TTables;
    t->Take();
    return t;
  }();
  return *tables;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("sample.dat", WriteBuildingSpriteFile(tools::SampleBuildingSpriteFile()));
  seeds.Add("empty-tables.dat", WriteBuildingSpriteFile(TBuildingSpriteFile{}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TTables& before = Before();
  before.Give();
  const std::string path = FuzzScratchFolder() + "/input.dat";
  if (!tools::SaveFileBytes(path, std::vector<uint8_t>(data, data + size))) std::abort();
  try {
    ReadBuildingSpriteFile(path);
  } catch (const EBuildingSpriteFileError&) {
    if (!before.Same()) {
      std::fprintf(stderr, "a refused BAUSPR.DAT changed the tables\n");
      std::abort();
    }
  }
  return 0;
}
