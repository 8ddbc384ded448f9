// The host lets the boats in and sends them (1008); a client that takes the message
// has the same boats, and both move them alike from then on.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/WorldFixture.h"
#include "multiplayer/EdgeSpawnMessage.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetState.h"
#include "simulation/BoatOutcalls.h"
#include "simulation/BoatSteps.h"
#include "simulation/EdgeFigures.h"
#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/ViewState.h"

namespace {

// Session ids, not player indexes: in PlayerIds the host's id 1 sits in seat 0 and the client's id
// 2 in seat 1.
constexpr int32_t HostId = 1, ClientId = 2;

// Sea along the top of the map, a Hafen of player 1 and a Fischerhütte of player 2
// by it; the same world every time it is made.
void MakeSeaWorld() {
  fixture::ResetWorld();
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < 60; ++y) {
      SetMapGround(x, y, OpenWaterGround);
      SetMapTerrain(x, y, 128);
    }
  auto& b = Buildings[7];
  b.Owner = 1;
  b.Type = btHafen;
  b.X = 100;
  b.Y = 62;
  // Nine tiles, x 100 to 102 and y 60 to 62, with the building's own position at the lowest x and
  // highest y. The tiles and HarbourPositions must both name slot 7.
  for (int32_t cx = 100; cx < 103; ++cx)
    for (int32_t cy = 60; cy <= 62; ++cy) SetMapBuilding(cx, cy, 7);
  GameState.HarbourPositions[1] = THarbourPosition{100, 62, 7};
  Players[1].BuildingCounts[btHafen] = 1;
  Players[2].BuildingCounts[btFischerhuette] = 1;
  GameState.FishingWater[2] = TFishingWater{1, {}, 60, 30};
  GameState.LastPlayerIndex = 3;
  ViewState.EdgeFigureCount = 0;
  for (auto& r : ViewState.EdgeFigures) r = TEdgeFigureRecord{};
  ResetEdgeFigures();
  // The same seed for both runs; with different random streams the boats could not be compared
  // step by step.
  SeedGameStreams(5);
  GamePaused = 0;
  // Unbinds everything first, so that only the three spawn calls set below are live.
  BoatOutcalls = UnboundBoatOutcalls();
  BoatOutcalls.ClearEdgeSpawnList = ClearEdgeSpawnList;
  BoatOutcalls.AddEdgeSpawn = [](int32_t x, int32_t y, int32_t owner, int32_t type) {
    AddEdgeSpawn(x, y, owner, type);
  };
  BoatOutcalls.SendEdgeSpawns = SendEdgeSpawns;
}

std::vector<uint8_t> BoatState() {
  std::vector<uint8_t> bytes;
  fixture::AppendBytes(bytes, Figures);
  fixture::AppendBytes(bytes, FigureLayer);
  fixture::AppendBytes(bytes, ViewState.EdgeFigures);
  fixture::AppendBytes(bytes, ViewState.EdgeFigureCount);
  // The random state is compared too: the host's many spawn attempts must leave it where a client
  // that only took the message has it.
  fixture::AppendBytes(bytes, WorldRandom.State());
  return bytes;
}

class EdgeSpawnNetTest : public testing::Test {
 protected:
  void TearDown() override {
    BoatOutcalls = UnboundBoatOutcalls();
    ViewState.EdgeFigureCount = 0;
    for (auto& r : ViewState.EdgeFigures) r = TEdgeFigureRecord{};
    ResetEdgeFigures();
    ResetLockstepQueue();
    NetworkGame = 0;
    IsHost = 0;
    fixture::UnbindOutcalls();
  }
};

TEST_F(EdgeSpawnNetTest, AClientsBoatsGoWhereTheHostsGo) {
  MakeSeaWorld();
  NetworkGame = 1, IsHost = 1, PlayerIds = {HostId, ClientId, 0, 0};
  std::vector<uint8_t> spawned;
  // Tries until a spawn message goes out; the bound of 2000 turns a spawn that never comes into a
  // failure instead of an endless loop.
  for (int32_t call = 0; call < 2000 && spawned.empty(); ++call) {
    SpawnEdgeFigures();
    for (const auto& m : fixture::Transport().Sent)
      if (m.Code() == NetEdgeSpawns) spawned = m.Bytes;
  }
  ASSERT_FALSE(spawned.empty());
  ASSERT_EQ(ViewState.EdgeFigures[1].Type, ftHandelsboot);
  const std::vector<uint8_t> hostAfterSpawn = BoatState();
  std::vector<std::vector<uint8_t>> hostMoves;
  for (int32_t step = 0; step < 3000; ++step) {
    MoveEdgeFigures();
    // Samples after steps 99, 199 and so on to 2999, which makes 30 states; the client's loop
    // finds the matching one at step / 100, so 99 gives 0 and 2999 gives 29.
    if (step % 100 == 99) hostMoves.push_back(BoatState());
  }
  // The host's trade boat made for the harbour.
  const TEdgeFigureRecord& trade = ViewState.EdgeFigures[1];
  // Without this the comparison below could pass with boats that never moved.
  EXPECT_TRUE(Figures[trade.Figure].Y != trade.EntryY || Figures[trade.Figure].X != trade.EntryX);

  // From here the same globals play the client, so the host's world survives only in the saved
  // bytes.
  MakeSeaWorld();
  NetworkGame = 1, IsHost = 0, PlayerIds = {HostId, ClientId, 0, 0};
  NetWorldStarted();
  for (int32_t call = 0; call < 5; ++call) SpawnEdgeFigures();  // a client lets no boat in itself
  EXPECT_EQ(ViewState.EdgeFigureCount, 0);
  ReceiveNetMessage(HostId, spawned);
  EXPECT_TRUE(BoatState() == hostAfterSpawn);
  for (int32_t step = 0; step < 3000; ++step) {
    MoveEdgeFigures();
    if (step % 100 == 99) {
      // Stops at the first difference and names its step, since states after it would most likely
      // differ as well.
      ASSERT_TRUE(BoatState() == hostMoves[static_cast<size_t>(step / 100)]) << step;
    }
  }
}

}  // namespace
