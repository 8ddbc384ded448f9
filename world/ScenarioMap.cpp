#include "world/ScenarioMap.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/Paths.h"
#include "world/DataPaths.h"
#include "world/Random.h"
#include "world/Sectors.h"
#include "world/WorldData.h"

namespace {

constexpr uint16_t ObjectLoweringThreshold = 33268;
constexpr uint16_t ObjectLowering = 500;
constexpr uint16_t VariedGround = 1795;
constexpr uint8_t FootprintCovered = 255;

bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = "Szenariokarte ungültig: " + std::move(text);
  return false;
}

std::string Tile(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

int32_t EffectiveHomeSector(int32_t fileNumber) { return fileNumber == 0 ? 255 : fileNumber; }

// A used start record: its owner a player, its type in range, its tile on the map.
bool ValidateStartRecord(const std::string& what, uint16_t owner, bool typeValid, uint16_t type, int32_t x, int32_t y,
                         std::string* error) {
  if (!IsPlayerIndex(owner)) return Fail(error, what + " hat den Besitzer " + std::to_string(owner));
  if (!typeValid) return Fail(error, what + " hat den Typ " + std::to_string(type));
  if (!InsideMap(x, y)) return Fail(error, what + " liegt außerhalb der Karte " + Tile(x, y));
  return true;
}

bool ValidateStartRecords(const TScenarioMap& map, std::string* error) {
  for (int32_t i = 0; i < BuildingSlots; ++i) {
    const auto& b = map.StartBuildings[i];
    if (b.Owner != NoOwner && !ValidateStartRecord("Startgebäude " + std::to_string(i), b.Owner, IsBuildingType(b.Type),
                                                   b.Type, b.X, b.Y, error))
      return false;
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& r = map.Figures[f];
    if (r.Owner == NoOwner) continue;
    if (!ValidateStartRecord("Figur " + std::to_string(f), r.Owner, IsFigureType(r.Type), r.Type, r.X, r.Y, error))
      return false;
    // A figure missing from the figure layer would share its tile with another
    // (the first to walk off clears the other's cell) and could never be found there.
    if (map.FigureLayer[CellIndex(r.X, r.Y)] != f)
      return Fail(error, "Figur " + std::to_string(f) + " fehlt auf der Figurenebene bei " + Tile(r.X, r.Y));
  }
  return true;
}

bool ValidateLayers(const TScenarioMap& map, std::string* error) {
  for (int32_t x = 0; x < MapSize; ++x) {
    for (int32_t y = 0; y < MapSize; ++y) {
      const int32_t i = CellIndex(x, y);
      const uint16_t f = map.FigureLayer[i];
      if (f != 0) {
        if (!IsFigureSlot(f)) return Fail(error, "Figurenebene " + Tile(x, y) + " nennt Figur " + std::to_string(f));
        const auto& r = map.Figures[f];
        if (r.Owner == NoOwner || r.X != x || r.Y != y)
          return Fail(error,
                      "Figurenebene " + Tile(x, y) + " nennt Figur " + std::to_string(f) + ", die dort nicht steht");
      }
      // Values below 32,768 without the effect bits name a building slot.
      const uint16_t o = map.Objects[i];
      if (o < 32768 && (o & 0x1800) == 0 && o >= BuildingSlots)
        return Fail(error, "Objektebene " + Tile(x, y) + " nennt Gebäude " + std::to_string(o));
    }
  }
  return true;
}

bool ValidatePlayerBlocks(const TScenarioMap& map, int32_t lastPlayerIndex, std::string* error) {
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const std::string who = "Spieler " + std::to_string(p);
    if (map.GoalIds[p] < 0 || map.GoalIds[p] > 40)
      return Fail(error, who + " hat das Ziel " + std::to_string(map.GoalIds[p]));
    if (!InsideMap(map.StartTiles[p][0], map.StartTiles[p][1]))
      return Fail(error, who + " hat das Startfeld " + Tile(map.StartTiles[p][0], map.StartTiles[p][1]));
    if (map.HomeSectors[p] < 0 || map.HomeSectors[p] > 255)
      return Fail(error, who + " hat den Sektor " + std::to_string(map.HomeSectors[p]));
  }
  const int32_t last = std::min(std::max(lastPlayerIndex, 0), MaxPlayers - 1);
  for (int32_t p = 0; p <= last; ++p)
    for (int32_t q = p + 1; q <= last; ++q)
      if (EffectiveHomeSector(map.HomeSectors[p]) == EffectiveHomeSector(map.HomeSectors[q]))
        return Fail(error, "Spieler " + std::to_string(p) + " und " + std::to_string(q) + " haben denselben Sektor " +
                               std::to_string(EffectiveHomeSector(map.HomeSectors[p])));
  return true;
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

bool ValidateScenarioMap(const TScenarioMap& map, int32_t lastPlayerIndex, std::string* error) {
  return ValidateStartRecords(map, error) && ValidateLayers(map, error) &&
         ValidatePlayerBlocks(map, lastPlayerIndex, error);
}

void ApplyScenarioMap(const TScenarioMap& map) {
  std::memcpy(GroundLayer.Cells, map.Ground, sizeof map.Ground);
  std::memcpy(ObjectLayer.Cells, map.Objects, sizeof map.Objects);
  std::memcpy(GameState.StartBuildings, map.StartBuildings, sizeof map.StartBuildings);
  std::memcpy(TripleByteLayer.Bytes, map.TripleBytes, sizeof map.TripleBytes);
  std::memcpy(FigureLayer.Cells, map.FigureLayer, sizeof map.FigureLayer);
  std::memcpy(GameState.GoalIds, map.GoalIds, sizeof map.GoalIds);
  std::memcpy(BaseTerrainLayer.Cells, map.BaseTerrain, sizeof map.BaseTerrain);
  std::memcpy(GameState.StartTiles, map.StartTiles, sizeof map.StartTiles);
  std::memcpy(SectorLayer.Cells, map.Sectors, sizeof map.Sectors);
  std::memcpy(GameState.HomeSector, map.HomeSectors, sizeof map.HomeSectors);

  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r)
        GameState.Footprints[t][c][r] =
            map.FootprintMasks[t][c][r] == FootprintCovered ? static_cast<uint8_t>(t) : FootprintCovered;

  for (int32_t i = 0; i < MapCells; ++i) {
    if (ObjectLayer.Cells[i] >= ObjectLoweringThreshold) ObjectLayer.Cells[i] -= ObjectLowering;
    TerrainLayer.Cells[i] = BaseTerrainLayer.Cells[i];
    TripleByteLayer.Bytes[i * 3 + 1] = 255;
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

  for (int32_t i = 0; i < MapCells; ++i) {
    if (GroundLayer.Cells[i] != VariedGround) continue;
    const int32_t variant = Random(5);
    GroundLayer.Cells[i] = static_cast<uint16_t>(VariedGround + variant);
  }
}

bool LoadScenarioMapBytes(std::span<const uint8_t> bytes, std::string* error) {
  auto map = NewScenarioMap();
  if (!DecodeScenarioMap(bytes, *map, error)) return false;
  if (!ValidateScenarioMap(*map, GameState.LastPlayerIndex, error)) return false;
  ApplyScenarioMap(*map);
  return true;
}

bool LoadScenarioMapFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    if (error != nullptr) *error = "Szenariokarte nicht gefunden: " + path;
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size != static_cast<std::streamoff>(ScenarioMapFileSize)) {
    if (error != nullptr)
      *error = "Szenariokarte hat " + std::to_string(size) + " Bytes statt " + std::to_string(ScenarioMapFileSize) +
               ": " + path;
    return false;
  }
  std::vector<uint8_t> bytes(ScenarioMapFileSize);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    if (error != nullptr) *error = "Szenariokarte nicht lesbar: " + path;
    return false;
  }
  std::string reason;
  if (!LoadScenarioMapBytes(bytes, &reason)) {
    if (error != nullptr) *error = reason + " (" + path + ")";
    return false;
  }
  return true;
}

bool LoadScenarioMap(std::string_view name, std::string* error) {
  return LoadScenarioMapFile(platform::ResolvePath(GetMapPath(std::string(name) + ".map")), error);
}
