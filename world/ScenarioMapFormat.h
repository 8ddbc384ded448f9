#pragma once
// The scenario map file "MAP\World<n>.map": 15 raw blocks, no header, 624,736
// bytes, little-endian. The block table and the one field order below are shared
// by the game's reader and the map writer of tools/, so the two cannot drift.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ByteStream.h"
#include "world/GameState.h"
#include "world/WorldTypes.h"

enum class TMapBlock : int32_t {
  Ground,
  Objects,
  Terrain,
  StartBuildings,
  TripleBytes,
  PlayerValues,
  Figures,
  FigureLayer,
  GoalIds,
  BaseTerrain,
  Stocks,
  Footprints,
  StartTiles,
  Sectors,
  HomeSectors,
};
constexpr int32_t MapBlockCount = 15;

struct TMapBlockInfo {
  size_t Offset;
  size_t Size;
};

namespace map_format_detail {
constexpr std::array<size_t, MapBlockCount> BlockSizes = {MapCells * 2,
                                                          MapCells * 2,
                                                          MapCells,
                                                          BuildingSlots * 12,
                                                          MapCells * 3,
                                                          MaxPlayers * 3 * 4,
                                                          FigureSlots * 32,
                                                          MapCells * 2,
                                                          MaxPlayers * 4,
                                                          MapCells,
                                                          MaxPlayers* GoodsCount * 4,
                                                          BuildingTypeCount * 8 * 10,
                                                          MaxPlayers * 2 * 4,
                                                          MapCells,
                                                          MaxPlayers * 4};

constexpr std::array<TMapBlockInfo, MapBlockCount> MakeBlocks() {
  std::array<TMapBlockInfo, MapBlockCount> blocks{};
  size_t offset = 0;
  for (int32_t i = 0; i < MapBlockCount; ++i) {
    blocks[i] = {offset, BlockSizes[i]};
    offset += BlockSizes[i];
  }
  return blocks;
}
}  // namespace map_format_detail

constexpr std::array<TMapBlockInfo, MapBlockCount> ScenarioMapBlocks = map_format_detail::MakeBlocks();
constexpr size_t ScenarioMapFileSize = 624736;

constexpr const TMapBlockInfo& MapBlock(TMapBlock b) { return ScenarioMapBlocks[static_cast<int32_t>(b)]; }

static_assert(MapBlock(TMapBlock::Objects).Offset == 100352);
static_assert(MapBlock(TMapBlock::StartBuildings).Offset == 250880);
static_assert(MapBlock(TMapBlock::TripleBytes).Offset == 257024);
static_assert(MapBlock(TMapBlock::PlayerValues).Offset == 407552);
static_assert(MapBlock(TMapBlock::Figures).Offset == 407600);
static_assert(MapBlock(TMapBlock::FigureLayer).Offset == 420432);
static_assert(MapBlock(TMapBlock::GoalIds).Offset == 520784);
static_assert(MapBlock(TMapBlock::BaseTerrain).Offset == 520800);
static_assert(MapBlock(TMapBlock::Stocks).Offset == 570976);
static_assert(MapBlock(TMapBlock::Footprints).Offset == 571312);
static_assert(MapBlock(TMapBlock::StartTiles).Offset == 574512);
static_assert(MapBlock(TMapBlock::Sectors).Offset == 574544);
static_assert(MapBlock(TMapBlock::HomeSectors).Offset == 624720);
static_assert(MapBlock(TMapBlock::HomeSectors).Offset + MapBlock(TMapBlock::HomeSectors).Size == ScenarioMapFileSize);

// A figure's start record: one per figure slot, slot 0 ignored by the reader.
struct TMapFigure {
  uint16_t Owner = NoOwner;  // 255 = the slot stays free
  uint16_t Type = 0;
  int32_t X = 0, Y = 0;
  int32_t PixelX = 0, PixelY = 0;
  uint8_t Unused20[8] = {};
  uint16_t Direction = 0;  // 1..12; any other value reads as 4
  uint8_t Unused30[2] = {};
};

constexpr int32_t PlayerValueScenario = 0, PlayerValueMoney = 1, PlayerValueInhabitants = 2;

// The file's contents, block by block, as plain values. About 625 KB: keep it on
// the heap (NewScenarioMap).
struct TScenarioMap {
  uint16_t Ground[MapCells];
  uint16_t Objects[MapCells];
  uint8_t Terrain[MapCells];
  TStartBuilding StartBuildings[BuildingSlots];
  uint8_t TripleBytes[MapCells * 3];
  int32_t PlayerValues[MaxPlayers][3];  // scenario value, money, inhabitants
  TMapFigure Figures[FigureSlots];
  uint16_t FigureLayer[MapCells];
  int32_t GoalIds[MaxPlayers];
  uint8_t BaseTerrain[MapCells];
  int32_t Stocks[MaxPlayers][GoodsCount];
  uint8_t FootprintMasks[BuildingTypeCount][8][10];  // 255 = the cell belongs to the building
  int32_t StartTiles[MaxPlayers][2];
  uint8_t Sectors[MapCells];
  int32_t HomeSectors[MaxPlayers];  // 0 = not given
};

// Value-initialised: every number 0, every figure record free.
inline std::unique_ptr<TScenarioMap> NewScenarioMap() { return std::make_unique<TScenarioMap>(); }

// Walks every field of the file in file order. `s` is a stream with Field()
// overloads for uint8_t, uint16_t, int32_t and BlockStart(TMapBlock); the reader
// passes one that reads, the writer one that writes.
template <typename Stream, typename Map>
void TransferScenarioMap(Stream& s, Map& m) {
  // A stream that can take a whole array at once does (the reader: most of a map is
  // a few large arrays).
  auto arrayField = [&s](auto& array) {
    if constexpr (requires { s.Array(array); }) {
      s.Array(array);
    } else {
      for (auto& v : array) s.Field(v);
    }
  };
  s.BlockStart(TMapBlock::Ground);
  arrayField(m.Ground);
  s.BlockStart(TMapBlock::Objects);
  arrayField(m.Objects);
  s.BlockStart(TMapBlock::Terrain);
  arrayField(m.Terrain);
  s.BlockStart(TMapBlock::StartBuildings);
  for (auto& b : m.StartBuildings) {
    s.Field(b.X);
    s.Field(b.Y);
    s.Field(b.Owner);
    s.Field(b.Type);
  }
  s.BlockStart(TMapBlock::TripleBytes);
  arrayField(m.TripleBytes);
  s.BlockStart(TMapBlock::PlayerValues);
  for (auto& p : m.PlayerValues) arrayField(p);
  s.BlockStart(TMapBlock::Figures);
  for (auto& f : m.Figures) {
    s.Field(f.Owner);
    s.Field(f.Type);
    s.Field(f.X);
    s.Field(f.Y);
    s.Field(f.PixelX);
    s.Field(f.PixelY);
    arrayField(f.Unused20);
    s.Field(f.Direction);
    arrayField(f.Unused30);
  }
  s.BlockStart(TMapBlock::FigureLayer);
  arrayField(m.FigureLayer);
  s.BlockStart(TMapBlock::GoalIds);
  arrayField(m.GoalIds);
  s.BlockStart(TMapBlock::BaseTerrain);
  arrayField(m.BaseTerrain);
  s.BlockStart(TMapBlock::Stocks);
  for (auto& p : m.Stocks) arrayField(p);
  s.BlockStart(TMapBlock::Footprints);
  for (auto& t : m.FootprintMasks)
    for (auto& c : t) arrayField(c);
  s.BlockStart(TMapBlock::StartTiles);
  for (auto& p : m.StartTiles) arrayField(p);
  s.BlockStart(TMapBlock::Sectors);
  arrayField(m.Sectors);
  s.BlockStart(TMapBlock::HomeSectors);
  arrayField(m.HomeSectors);
}

// Reads the fields from a byte buffer; BlockStart checks that the field order
// lands on every block's offset.
class TMapReadStream {
 public:
  explicit TMapReadStream(std::span<const uint8_t> data) : reader_(data) {}
  bool Ok() const { return reader_.Ok() && aligned_; }
  void BlockStart(TMapBlock b) { aligned_ = aligned_ && reader_.Position() == MapBlock(b).Offset; }
  void Field(uint8_t& v) { v = reader_.U8(); }
  void Field(uint16_t& v) { v = reader_.U16(); }
  void Field(int32_t& v) { v = reader_.I32(); }
  // The file's numbers are little-endian, as the machine's: an array is its bytes.
  template <typename T, size_t N>
  void Array(T (&array)[N]) {
    static_assert(std::endian::native == std::endian::little);
    reader_.Bytes(array, sizeof array);
  }

 private:
  platform::TByteReader reader_;
  bool aligned_ = true;
};
