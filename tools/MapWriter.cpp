/*
 * Builds blank scenario maps and turns a map into the bytes of its file. EncodeScenarioMap runs
 * TransferScenarioMap over a stream that appends each field and compares its position with the
 * block table at each block start. WriteScenarioMap puts those bytes on disk, while
 * SetFootprintMask changes a map in memory before it is encoded.
 */
#include "tools/MapWriter.h"

#include <cstring>
#include <fstream>

namespace {

class TMapWriteStream {
 public:
  // One block at a wrong offset keeps aligned_ false for good, even if later blocks line up again.
  void BlockStart(TMapBlock b) { aligned_ = aligned_ && writer_.Position() == MapBlock(b).Offset; }
  void Field(const uint8_t& v) { writer_.U8(v); }
  void Field(const uint16_t& v) { writer_.U16(v); }
  void Field(const int32_t& v) { writer_.I32(v); }
  bool Aligned() const { return aligned_; }
  std::vector<uint8_t> Take() { return writer_.Take(); }

 private:
  platform::TByteWriter writer_;
  bool aligned_ = true;
};

}  // namespace

std::unique_ptr<TScenarioMap> NewBlankScenarioMap() {
  auto map = NewScenarioMap();
  auto& m = *map;
  for (auto& g : m.Ground) g = 1795;
  for (auto& t : m.Terrain) t = 255;
  for (auto& t : m.BaseTerrain) t = 255;
  for (auto& s : m.Sectors) s = 150;
  for (auto& b : m.StartBuildings) b.Owner = NoOwner;
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    m.HomeSectors[p] = 128 + p;
    m.StartTiles[p][0] = m.StartTiles[p][1] = 20;
    m.GoalIds[p] = 1;
  }
  return map;
}

std::vector<uint8_t> EncodeScenarioMap(const TScenarioMap& map) {
  TMapWriteStream stream;
  TransferScenarioMap(stream, map);
  if (!stream.Aligned()) return {};  // the field walk no longer matches the block table
  return stream.Take();
}

bool WriteScenarioMap(const std::string& path, const TScenarioMap& map, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeScenarioMap(map);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches a write that fails only then, as
  // on a full disk.
  out.close();
  if (!out) {
    if (error != nullptr) *error = "cannot write " + path;
    return false;
  }
  return true;
}

void SetFootprintMask(TScenarioMap& map, int32_t type, int32_t width, int32_t height) {
  if (!IsBuildingType(type)) return;
  // Width 2 and height 3 set columns 0 and 1 of rows 3 to 5 and clear the other cells. Row 5 is
  // the anchor row.
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 10; ++r) map.FootprintMasks[type][c][r] = (c < width && r <= 5 && r > 5 - height) ? 255 : 0;
}
