/*
 * Checks the sending side of the network code without a network: a recording transport keeps each
 * record with its receiver and flags, and the tests read the bytes back by offset. The fixture
 * installs that transport and gives the seats session ids, which decide where a record goes.
 * Broadcasts go to RouteAll, requests to the id of seat 0, and a notice for one player to that
 * seat's id. Calls with a wrong code, a seat without a machine or no transport must send nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "multiplayer/NetFigureOrders.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/PelkNet.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// The id of seat 0, where a client's requests must arrive.
constexpr int32_t HostSessionId = 7001;

class NetSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetTransport(&transport);
    // The last seat stays at 0, meaning that no machine sits there.
    PlayerIds = {HostSessionId, 7002, 7003, 0};
    NetworkGame = 0;
    IsHost = 0;
    ClearEdgeSpawnList();
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
  }
  void TearDown() override {
    // The transport is a member of the fixture and dies with it, so the global pointer has to be
    // dropped first.
    SetNetTransport(nullptr);
    PlayerIds = {0, 0, 0, 0};
    NetworkGame = 0;
    IsHost = 0;
  }
  TRecordingTransport transport;
};

}  // namespace

// For each order the single game applies it silently, the host applies it and broadcasts, and a
// client sends the request code to the host and leaves its own figure alone.
TEST_F(NetSeamTest, FigureOrdersFollowTheRoleOfThisMachine) {
  enum Role { Single, Host, Client };
  struct Wrapper {
    const char* name;
    void (*run)(int32_t, int32_t, int32_t);
    int32_t broadcast, request;
  } wrappers[] = {
      {"destination", NetSetFigureDestination, 104, 105},
      {"target building", NetSetFigureTargetBuilding, 114, 113},
      {"target figure", NetSetFigureTargetFigure, 116, 115},
  };
  for (const Wrapper& w : wrappers)
    for (const Role role : {Single, Host, Client}) {
      NetworkGame = role == Single ? 0 : 1;
      IsHost = role == Host ? 1 : 0;
      // Starts from a default record each time, so a change can come from this run alone.
      Figures[12] = TFigureRecord{};
      transport.Sent.clear();
      w.run(12, 30, 40);
      const bool appliesHere = role != Client;
      // Each order is the world's own rule: an applied order changes the figure's record.
      const TFigureRecord untouched{};
      // Compares the whole record, so the test need not know which fields an order sets.
      EXPECT_EQ(std::memcmp(&Figures[12], &untouched, sizeof untouched) != 0, appliesHere)
          << w.name << " role " << role;
      if (role == Single) {
        EXPECT_TRUE(transport.Sent.empty()) << w.name;
        continue;
      }
      ASSERT_EQ(transport.Sent.size(), 1u) << w.name << " role " << role;
      const auto& sent = transport.Sent[0];
      EXPECT_EQ(sent.Code(), role == Host ? w.broadcast : w.request) << w.name;
      EXPECT_EQ(sent.To, role == Host ? RouteAll : HostSessionId) << w.name;
      EXPECT_EQ(sent.Flags, SendGuaranteedAsync);
      // Four 32-bit words: the code, the figure and the two coordinates.
      EXPECT_EQ(sent.Bytes.size(), 16u);
      EXPECT_EQ(sent.Int32At(4), 12);
      EXPECT_EQ(sent.Int32At(8), 30);
      EXPECT_EQ(sent.Int32At(12), 40);
    }
}

// The first part checks code, size and receiver of each record; the second looks at single fields.
// The notice of a lost game goes to one machine: for player 2 that is id 7003. A trade table has
// 4828 bytes, which is the code and 201 entries of 24 bytes.
TEST_F(NetSeamTest, RecordLayouts) {
  struct Case {
    const char* what;
    void (*send)();
    int32_t code;
    size_t size;
    int32_t to;
  } cases[] = {
      {"place", [] { SendPlaceBuilding(5, 6, 2, 39); }, 101, 24, RouteAll},
      {"place to host", [] { SendPlaceBuildingToHost(5, 6, 2, 9000, 17, 39); }, 100, 24, HostSessionId},
      {"create", [] { SendCreateFigure(400, 5, 6, 3, 28); }, 102, 20, RouteAll},
      {"create to host", [] { SendCreateFigureToHost(5, 6, 3, 28); }, 103, 20, HostSessionId},
      {"release", [] { SendReleaseFigure(0x12345); }, 107, 8, RouteAll},
      {"release to host", [] { SendReleaseFigureToHost(9); }, 106, 8, HostSessionId},
      {"demolish", [] { SendDemolishBuilding(511); }, 109, 8, RouteAll},
      {"demolish to host", [] { SendDemolishBuildingToHost(511); }, 108, 8, HostSessionId},
      {"tick", [] { SendLockstepTick(); }, 110, 12, RouteAll},
      {"ack", [] { SendLockstepAckToHost(); }, 111, 12, HostSessionId},
      {"lost", [] { SendPlayerLost(2, 3); }, 112, 12, 7003},
      {"weather", [] { SendWeather(2, 140); }, 1009, 12, RouteAll},
      {"charge", [] { SendMoneyChange(1012, 1, 250); }, 1012, 12, RouteAll},
      {"credit to host", [] { SendMoneyChangeToHost(1010, 1, 250); }, 1010, 12, HostSessionId},
      {"offer board", [] { SendTradeTable(1014); }, 1014, 4828, RouteAll},
      {"harbour buy requests to host", [] { SendTradeTableToHost(1019); }, 1019, 4828, HostSessionId},
  };
  for (const Case& c : cases) {
    transport.Sent.clear();
    c.send();
    ASSERT_EQ(transport.Sent.size(), 1u) << c.what;
    EXPECT_EQ(transport.Sent[0].Code(), c.code) << c.what;
    EXPECT_EQ(transport.Sent[0].Bytes.size(), c.size) << c.what;
    EXPECT_EQ(transport.Sent[0].To, c.to) << c.what;
  }
  transport.Sent.clear();
  // Arguments and record differ in order: 9000 is passed before 17 but written after it, at 20
  // instead of 16. Player 2 and type 39 share one word as 16-bit halves at 12 and 14.
  SendPlaceBuildingToHost(5, 6, 2, 9000, 17, 39);
  const auto& place = transport.Sent[0];
  EXPECT_EQ(place.Int32At(4), 5);
  EXPECT_EQ(place.Int32At(8), 6);
  EXPECT_EQ(place.UInt16At(12), 2);
  EXPECT_EQ(place.UInt16At(14), 39);
  EXPECT_EQ(place.Int32At(16), 17);
  EXPECT_EQ(place.Int32At(20), 9000);
  transport.Sent.clear();
  SendCreateFigure(400, 5, 6, 3, 28);
  EXPECT_EQ(transport.Sent[0].Int32At(4), 400);
  EXPECT_EQ(transport.Sent[0].UInt16At(16), 3);
  EXPECT_EQ(transport.Sent[0].UInt16At(18), 28);
  transport.Sent.clear();
  // The argument needs 17 bits. The field keeps the lower 16, so 0x12345 arrives as 0x2345.
  SendReleaseFigure(0x12345);
  EXPECT_EQ(transport.Sent[0].Int32At(4), 0x2345);  // 16 bits of figure
}

// The broadcasting and the asking function accept their own codes only: 1010 and 1017 are
// requests, 1012 and 1014 are the host's. The player numbers 4 and -1 lie outside the table of
// seats and must not be looked up.
TEST_F(NetSeamTest, WrongCodesAndPlayersSendNothing) {
  SendMoneyChange(1010, 0, 5);
  SendMoneyChangeToHost(1012, 0, 5);
  SendTradeTable(1017);
  SendTradeTableToHost(1014);
  SendPlayerLost(4, 1);
  SendPlayerLost(-1, 1);
  const int32_t id = PlayerIds[3];
  PlayerIds[3] = 0;  // a seat without a machine: id 0 would reach every machine
  SendPlayerLost(3, 1);
  PlayerIds[3] = id;
  SendEdgeSpawns();  // empty list
  EXPECT_TRUE(transport.Sent.empty());
  SetNetTransport(nullptr);
  SendLockstepTick();  // no session: dropped
  EXPECT_TRUE(transport.Sent.empty());
}

// Uses the last entry, 200, because a table cut short would lose it first. It starts at 4 + 200 *
// 24 = 4804 and ends exactly at the record's 4828 bytes.
TEST_F(NetSeamTest, TradeTablesTravelWhole) {
  GameState.HarbourSellOffers[200] = TOfferEntry{3, 20, 55, 71, 9, 0};
  SendTradeTable(1015);
  const auto& sent = transport.Sent.at(0);
  const size_t last = 4 + 200 * 24;
  EXPECT_EQ(sent.Int32At(last), 3);
  EXPECT_EQ(sent.Int32At(last + 4), 20);
  EXPECT_EQ(sent.Int32At(last + 8), 55);
  EXPECT_EQ(sent.Int32At(last + 12), 71);
  // SetUp does not reset GameState, so the entry is put back by hand.
  GameState.HarbourSellOffers[200] = TOfferEntry{255, 255, 0, 0, 0, 0};
}

// Entry i gets x = i, y = 2i, player i % 4 and type 24 + i % 2, so each entry can be recognised in
// the record. The seventeenth is refused and leaves the count at 16. In the record the entries
// fill 8 to 263, and the edge figure count follows at 264.
TEST_F(NetSeamTest, EdgeSpawnListHoldsSixteen) {
  for (int32_t i = 0; i < EdgeSpawnCapacity; ++i) EXPECT_TRUE(AddEdgeSpawn(i, 2 * i, i % 4, 24 + i % 2));
  EXPECT_FALSE(AddEdgeSpawn(1, 1, 0, 24));
  EXPECT_EQ(EdgeSpawnCount, 16);
  ViewState.EdgeFigureCount = 5;
  ViewState.EdgeFigures[12].SpawnCountdown = 77;
  SendEdgeSpawns();
  const auto& sent = transport.Sent.at(0);
  EXPECT_EQ(sent.Code(), 1008);
  EXPECT_EQ(sent.Bytes.size(), static_cast<size_t>(EdgeSpawnRecordSize));
  EXPECT_EQ(sent.Int32At(4), 15);                 // count - 1
  EXPECT_EQ(sent.Int32At(8 + 15 * 16), 15);       // last entry's x
  EXPECT_EQ(sent.Int32At(8 + 15 * 16 + 12), 25);  // and its type
  EXPECT_EQ(sent.Int32At(264), 5);
  EXPECT_EQ(sent.Int32At(268 + 194 * 4), 77);
  ClearEdgeSpawnList();
  EXPECT_EQ(EdgeSpawnCount, 0);
  // ViewState is global and SetUp leaves it alone, so the changed values are cleared here.
  ViewState.EdgeFigures[12].SpawnCountdown = 0;
  ViewState.EdgeFigureCount = 0;
}

// The speed goes out with SendGuaranteed, unlike the figure orders, which carry
// SendGuaranteedAsync.
TEST_F(NetSeamTest, GameSpeedGoesWithoutTheAsyncFlag) {
  GameSpeed = 4;
  SendGameSpeed();
  EXPECT_EQ(transport.Sent.at(0).Flags, SendGuaranteed);
  EXPECT_EQ(transport.Sent.at(0).Int32At(4), 4);
  GameSpeed = 3;
}
