#pragma once
// A small, fully known world for the rule tests: free ground everywhere, sector 0
// everywhere, every building type with the same 3 x 3 footprint, costs and upkeep
// from a simple table, player 0 at this machine, a single game.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "multiplayer/NetTransport.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace fixture {

// What the commands sent, as the code, the recipient and the 32-bit fields after the code.
struct TSentMessage {
  int32_t Code;
  bool ToHost;
  std::vector<int32_t> Words;
};

inline TRecordingTransport& Transport() {
  static TRecordingTransport transport;
  return transport;
}

inline std::vector<TSentMessage> SentMessages() {
  std::vector<TSentMessage> messages;
  for (const auto& sent : Transport().Sent) {
    TSentMessage m{sent.Code(), sent.To == PlayerIds[0], {}};
    for (size_t offset = 4; offset + 4 <= sent.Bytes.size() && offset <= 24; offset += 4)
      m.Words.push_back(sent.Int32At(offset));
    messages.push_back(m);
  }
  return messages;
}

inline void ClearSent() { Transport().Sent.clear(); }

// Footprint of every type: columns 0..2, rows 3..5, so the cells (x..x+2, y-2..y).
constexpr int32_t FootprintColumns[] = {0, 1, 2};
constexpr int32_t FootprintRows[] = {3, 4, 5};

inline int32_t BuildCost(int32_t type) { return 100 + type; }
inline int32_t Upkeep(int32_t type) { return type % 7; }

inline void ResetWorld() {
  std::memset(&GameState, 0, sizeof GameState);
  for (auto& b : Buildings) {
    b = TBauSpritesInfoIndex{};
    b.Owner = NoOwner;
    b.State = 1;
    b.ConstructionStage = 5;
  }
  for (auto& f : Figures) {
    f = TFigureRecord{};
    f.Owner = NoOwner;
  }
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    Players[p] = TPlayerRecord{};
    Players[p].PlayerNumber = p;
    Players[p].Money = 10000;
  }
  for (auto& t : BuildingTypes) t.SectorTestByte = 0;
  for (auto& j : GameState.TrainingJobs) j.Owner = NoOwner;
  for (auto& r : GameState.FigureRoute) r.WalkIndex = RouteFinished;
  std::memset(GameState.Footprints, 255, sizeof GameState.Footprints);
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    for (int32_t c : FootprintColumns)
      for (int32_t r : FootprintRows) GameState.Footprints[t][c][r] = static_cast<uint8_t>(t);
    GameState.BuildingCosts[t][0] = BuildCost(t);
    GameState.BuildingCosts[t][1] = Upkeep(t);
  }
  for (int32_t k = 0; k < FigureTypeCount; ++k) GameState.TrainingCosts[k] = 10 + k;
  GameState.TrainingCosts[ftReiter] = 0;
  for (int32_t i = 0; i < MapCells; ++i) {
    TerrainLayer.Cells[i] = 255;
    BaseTerrainLayer.Cells[i] = 255;
    BuildingLayer.Cells[i] = NoBuilding;
    FigureLayer.Cells[i] = 0;
    ObjectLayer.Cells[i] = 0;
    SectorLayer.Cells[i] = 0;
    GroundLayer.Cells[i] = 0;
  }
  GameState.LocalPlayer = 0;
  GameState.GameRunning = 1;
  GameState.WeatherEnabled = 1;
  GameState.TrainingTickCountdown = 14;
  GameState.LastMonth = GameState.Month;
  GameState.LastDay = GameState.Day;
  GameState.LocalMarktSlot = 5000;
  GameState.MoveBuildingType = 255;
  for (auto& r : GameState.MarktRouteIndex) r = RouteFinished;
  ResetPanelLinks();
  ClearSent();
  SetNetTransport(&Transport());
  PlayerIds = {1, 2, 3, 4};  // the host's id apart from the broadcast route
  WorldRandom.Seed(1234);
}

// A square of water (terrain and base terrain 128) with its top-left corner at (x, y).
inline void Flood(int32_t x, int32_t y, int32_t size) {
  for (int32_t i = x; i < x + size; ++i)
    for (int32_t j = y; j < y + size; ++j) {
      SetMapTerrain(i, j, 128);
      BaseTerrainLayer.Cells[CellIndex(i, j)] = 128;
    }
}

inline void SetSector(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t sector) {
  for (int32_t i = x; i < x + width; ++i)
    for (int32_t j = y; j < y + height; ++j) SetMapSector(i, j, sector);
}

template <typename T>
void AppendBytes(std::vector<uint8_t>& bytes, const T& block) {
  const auto* b = reinterpret_cast<const uint8_t*>(&block);
  bytes.insert(bytes.end(), b, b + sizeof block);
}

// The whole mutable world as bytes, to prove that a request changed nothing.
inline std::vector<uint8_t> Snapshot() {
  std::vector<uint8_t> bytes;
  AppendBytes(bytes, GameState);
  AppendBytes(bytes, Players);
  AppendBytes(bytes, Buildings);
  AppendBytes(bytes, Figures);
  AppendBytes(bytes, TerrainLayer);
  AppendBytes(bytes, BuildingLayer);
  AppendBytes(bytes, FigureLayer);
  AppendBytes(bytes, ObjectLayer);
  return bytes;
}

class WorldTest : public testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

}  // namespace fixture
