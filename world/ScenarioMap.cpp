#include "world/ScenarioMap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Paths.h"
#include "platform/WholeFile.h"
#include "world/DataPaths.h"
#include "world/Random.h"
#include "world/Sectors.h"
#include "world/WorldData.h"

namespace {

constexpr uint16_t ObjectLoweringThreshold = 33268;
constexpr uint16_t ObjectLowering = 500;
constexpr uint16_t VariedGround = 1795;
constexpr uint8_t FootprintCovered = 255;

// Whether four cells from `cells` on are all empty. Most cells of a layer are, and
// a scan of all fifty thousand one by one was a good part of a map's load.
static_assert(MapCells % 4 == 0);
bool NoneSet(const uint16_t* cells) {
  uint64_t four;
  std::memcpy(&four, cells, sizeof four);
  return four == 0;
}

std::string Tile(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Counts the entries left out and keeps the reason of the first. The reason is
// made only for that one: a damaged file may have a bad entry in every cell.
class TIgnored {
 public:
  explicit TIgnored(std::string* first) : first_(first) {}
  template <typename Reason>
  void Add(Reason reason) {
    if (count_++ == 0 && first_ != nullptr) *first_ = reason();
  }
  int32_t Count() const { return count_; }

 private:
  std::string* first_;
  int32_t count_ = 0;
};

// Why a used start record cannot be used: its owner, type or tile would index
// outside the world's tables; empty when it can.
std::string StartRecordFault(uint16_t owner, bool typeValid, uint16_t type, int32_t x, int32_t y) {
  if (!IsPlayerIndex(owner)) return "den Besitzer " + std::to_string(owner);
  if (!typeValid) return "den Typ " + std::to_string(type);
  if (!InsideMap(x, y)) return "das Feld " + Tile(x, y);
  return {};
}

void IgnoreBadStartBuildings(TScenarioMap& map, TIgnored& ignored) {
  for (int32_t i = 0; i < BuildingSlots; ++i) {
    auto& b = map.StartBuildings[i];
    if (b.Owner == NoOwner) continue;
    const std::string fault = StartRecordFault(b.Owner, IsBuildingType(b.Type), b.Type, b.X, b.Y);
    if (fault.empty()) continue;
    ignored.Add([&] { return "Startgebäude " + std::to_string(i) + " hat " + fault; });
    b.Owner = NoOwner;
  }
}

// Start figures and the figure layer must name each other: a cell names a used
// figure standing there, and a used figure stands in the cell of its tile. A
// figure that is not there is put there when the cell is empty; when another
// figure holds the cell it stays out, as two figures never share a tile.
void IgnoreBadFigures(TScenarioMap& map, TIgnored& ignored) {
  for (int32_t f = 1; f < FigureSlots; ++f) {
    auto& r = map.Figures[f];
    if (r.Owner == NoOwner) continue;
    const std::string fault = StartRecordFault(r.Owner, IsFigureType(r.Type), r.Type, r.X, r.Y);
    if (fault.empty()) continue;
    ignored.Add([&] { return "Figur " + std::to_string(f) + " hat " + fault; });
    r = TMapFigure{};
  }
  for (int32_t four = 0; four < MapCells; four += 4) {
    if (NoneSet(map.FigureLayer + four)) continue;
    for (int32_t i = four; i < four + 4; ++i) {
      const uint16_t f = map.FigureLayer[i];
      if (f == 0) continue;
      const int32_t x = i / MapSize, y = i % MapSize;
      if (IsFigureSlot(f) && map.Figures[f].Owner != NoOwner && CellIndex(map.Figures[f].X, map.Figures[f].Y) == i)
        continue;
      ignored.Add(
          [&] { return "Figurenebene " + Tile(x, y) + " nennt Figur " + std::to_string(f) + ", die dort nicht steht"; });
      map.FigureLayer[i] = 0;
    }
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    auto& r = map.Figures[f];
    if (r.Owner == NoOwner) continue;
    uint16_t& cell = map.FigureLayer[CellIndex(r.X, r.Y)];
    if (cell == f) continue;
    ignored.Add([&] { return "Figur " + std::to_string(f) + " fehlt auf der Figurenebene bei " + Tile(r.X, r.Y); });
    if (cell == 0) {
      cell = static_cast<uint16_t>(f);
    } else {
      r = TMapFigure{};
    }
  }
}

void IgnoreBadObjects(TScenarioMap& map, TIgnored& ignored) {
  for (int32_t four = 0; four < MapCells; four += 4) {
    if (NoneSet(map.Objects + four)) continue;
    for (int32_t i = four; i < four + 4; ++i) {
      // Values below 32,768 without the effect bits name a building slot.
      const uint16_t o = map.Objects[i];
      if (o >= 32768 || (o & 0x1800) != 0 || o < BuildingSlots) continue;
      ignored.Add(
          [&] { return "Objektebene " + Tile(i / MapSize, i % MapSize) + " nennt Gebäude " + std::to_string(o); });
      map.Objects[i] = 0;
    }
  }
}

// A goal the game does not know is no goal; a start tile off the map is the
// nearest tile on it, which is where the view would go for it anyway. Home
// sectors stand as they are: the renumbering gives a number that matches no tile,
// or that an earlier player already took, no home area.
void IgnoreBadPlayerValues(TScenarioMap& map, TIgnored& ignored) {
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const std::string who = "Spieler " + std::to_string(p);
    if (!IsGoalId(map.GoalIds[p])) {
      ignored.Add([&] { return who + " hat das Ziel " + std::to_string(map.GoalIds[p]); });
      map.GoalIds[p] = 0;
    }
    auto& [x, y] = map.StartTiles[p];
    if (!InsideMap(x, y)) {
      ignored.Add([&] { return who + " hat das Startfeld " + Tile(map.StartTiles[p][0], map.StartTiles[p][1]); });
      x = std::clamp(x, 0, MapSize - 1);
      y = std::clamp(y, 0, MapSize - 1);
    }
  }
}

void CopyStartFigure(int32_t f, const TMapFigure& r) {
  auto& fig = Figures[f];
  std::memset(&fig, 0, sizeof fig);
  fig.Flag = 1;
  fig.HitPoints = 999;
  GameState.FigureMaxHitPoints[f] = 999;
  if (r.Owner == NoOwner) {
    fig.Owner = NoOwner;
    return;
  }
  fig.Owner = r.Owner;
  fig.Type = r.Type;
  fig.X = fig.TargetX = r.X;
  fig.Y = fig.TargetY = r.Y;
  fig.PixelX = r.PixelX;
  fig.PixelY = r.PixelY;
  fig.Direction = StartFigureDirection(r.Direction);
  // Counted like any created figure, so the first removal cannot make a count negative.
  ++Players[r.Owner].FigureCounts[r.Type];
}

}  // namespace

bool DecodeScenarioMap(std::span<const uint8_t> bytes, TScenarioMap& map, std::string* error) {
  if (bytes.size() != ScenarioMapFileSize) {
    if (error != nullptr)
      *error =
          "Szenariokarte hat " + std::to_string(bytes.size()) + " Bytes statt " + std::to_string(ScenarioMapFileSize);
    return false;
  }
  TMapReadStream stream(bytes);
  TransferScenarioMap(stream, map);
  return stream.Ok();
}

int32_t IgnoreBadEntries(TScenarioMap& map, std::string* first) {
  TIgnored ignored(first);
  IgnoreBadStartBuildings(map, ignored);
  IgnoreBadFigures(map, ignored);
  IgnoreBadObjects(map, ignored);
  IgnoreBadPlayerValues(map, ignored);
  return ignored.Count();
}

void ApplyScenarioMap(const TScenarioMap& map) {
  std::memcpy(GroundLayer.Cells, map.Ground, sizeof map.Ground);
  std::memcpy(ObjectLayer.Cells, map.Objects, sizeof map.Objects);
  std::memcpy(GameState.StartBuildings, map.StartBuildings, sizeof map.StartBuildings);
  std::memcpy(TripleByteLayer.Bytes, map.TripleBytes, sizeof map.TripleBytes);
  std::memcpy(FigureLayer.Cells, map.FigureLayer, sizeof map.FigureLayer);
  std::memcpy(GameState.GoalIds, map.GoalIds, sizeof map.GoalIds);
  std::memcpy(BaseTerrainLayer.Cells, map.BaseTerrain, sizeof map.BaseTerrain);
  std::memcpy(TerrainLayer.Cells, map.BaseTerrain, sizeof map.BaseTerrain);
  std::memcpy(GameState.StartTiles, map.StartTiles, sizeof map.StartTiles);
  std::memcpy(SectorLayer.Cells, map.Sectors, sizeof map.Sectors);
  std::memcpy(GameState.HomeSector, map.HomeSectors, sizeof map.HomeSectors);

  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r)
        GameState.Footprints[t][c][r] =
            map.FootprintMasks[t][c][r] == FootprintCovered ? static_cast<uint8_t>(t) : FootprintCovered;

  // One pass over the cells for what each needs. The ground variants are the only
  // draws of the load, so drawing them here keeps their order.
  for (int32_t i = 0; i < MapCells; ++i) {
    if (ObjectLayer.Cells[i] >= ObjectLoweringThreshold) ObjectLayer.Cells[i] -= ObjectLowering;
    TripleByteLayer.Bytes[i * 3 + 1] = 255;
    if (GroundLayer.Cells[i] == VariedGround) GroundLayer.Cells[i] = static_cast<uint16_t>(VariedGround + Random(5));
  }

  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p].ScenarioValue = map.PlayerValues[p][PlayerValueScenario];
    Players[p].Money = map.PlayerValues[p][PlayerValueMoney];
    Players[p].Inhabitants = map.PlayerValues[p][PlayerValueInhabitants];
  }

  for (int32_t f = 1; f < FigureSlots; ++f) CopyStartFigure(f, map.Figures[f]);

  const int32_t local = GameState.LocalPlayer;
  if (IsPlayerIndex(local))
    for (int32_t g = 0; g < GoodsCount; ++g) Players[local].Stocks[g] = map.Stocks[local][g];

  RenumberSectors();
}

bool LoadScenarioMapBytes(std::span<const uint8_t> bytes, std::string* error) {
  // One decoding area for the program's life: a load touches no fresh memory, and
  // a decode that passes the size check writes every field of it.
  static TScenarioMap& map = *NewScenarioMap().release();
  if (!DecodeScenarioMap(bytes, map, error)) return false;
  IgnoreBadEntries(map);
  ApplyScenarioMap(map);
  return true;
}

bool LoadScenarioMapFile(const std::string& path, std::string* error) {
  static std::vector<uint8_t> bytes(ScenarioMapFileSize);  // as the decoding area: no fresh memory per load
  std::string reason;
  // Read so that no pipe in the map's place can hold the program; the reason names
  // the file, its size when it is another, or what the system said.
  if (!platform::ReadFileExactly(path, bytes, &reason)) {
    if (error != nullptr) *error = "Szenariokarte: " + reason;
    return false;
  }
  if (!LoadScenarioMapBytes(bytes, &reason)) {
    if (error != nullptr) *error = reason + " (" + path + ")";
    return false;
  }
  return true;
}

bool LoadScenarioMap(std::string_view name, std::string* error) {
  return LoadScenarioMapFile(platform::ResolvePath(GetMapPath(std::string(name) + ".map")), error);
}

int32_t ScenarioMapGoal(std::string_view name, int32_t seat) {
  if (!IsPlayerIndex(seat)) return 0;
  std::vector<uint8_t> bytes(ScenarioMapFileSize);
  std::string reason;
  if (!platform::ReadFileExactly(platform::ResolvePath(GetMapPath(std::string(name) + ".map")), bytes, &reason))
    return 0;
  const auto map = NewScenarioMap();
  if (!DecodeScenarioMap(bytes, *map, &reason)) return 0;
  IgnoreBadEntries(*map);
  return map->GoalIds[seat];
}
