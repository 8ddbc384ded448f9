// Who may send what: the relay's filter, a client's test that a record came from
// the host (also before the host's id is known), and the seat of a request.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/BuildingMessages.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SetupMessages.h"
#include "world/GameFlags.h"

namespace {

class SenderRules : public fixture::WorldTest {
 protected:
  void TearDown() override {
    PlayerIds = {1, 2, 3, 4};
    IsHost = 1;
    GameSpeed = 5;
    ResetRefusals();
  }
};

// A defeat reaches another player from the host, once the host has seen the win.
TEST_F(SenderRules, AMemberMayRelayOnlyChat) {
  EXPECT_TRUE(MemberMayRelay(EncodeChat("Hallo")));
  for (const auto& record : {EncodeMessage(TPlayerLost{6}), EncodeMessage(TDemolishBuilding{1}),
                             EncodeMessage(TGameSpeed{5}), EncodeMessage(TGameSetup{}), std::vector<uint8_t>{0, 0}})
    EXPECT_FALSE(MemberMayRelay(record));
}

TEST_F(SenderRules, AClientKnowsTheHostByItsIdOrItsFirstSetUp) {
  PlayerIds = {0, 0, 0, 0};  // just joined: no set-up yet
  TGameSetup setup;
  setup.Ids = {9, 0, 0, 0};
  EXPECT_TRUE(SentByHost(9, EncodeMessage(setup)));
  EXPECT_FALSE(SentByHost(5, EncodeMessage(setup)));  // a set-up naming another host
  EXPECT_TRUE(SentByHost(9, EncodeMessage(TPlayerCount{1})));
  EXPECT_FALSE(SentByHost(0, EncodeMessage(TPlayerCount{1})));  // id 0 is no member's
  EXPECT_FALSE(SentByHost(9, EncodeMessage(TDemolishBuilding{1})));  // no game record before the set-up
  PlayerIds = {9, 10, 11, 0};
  EXPECT_TRUE(SentByHost(9, EncodeMessage(TDemolishBuilding{1})));
  EXPECT_FALSE(SentByHost(10, EncodeMessage(TDemolishBuilding{1})));
  EXPECT_FALSE(SentByHost(10, EncodeMessage(setup)));
  EXPECT_TRUE(SentByHost(10, EncodeChat("Hallo")));  // chat comes from anyone
  EXPECT_FALSE(SentByHost(10, EncodeMessage(TPlayerLost{6})));
}

// A client plays at the speed the host sets: another member's speed record, or
// one from a member of no seat, leaves the bar where it is.
TEST_F(SenderRules, AClientTakesTheGameSpeedFromTheHostOnly) {
  PlayerIds = {9, 10, 11, 0};
  IsHost = 0;
  GameState.LocalPlayer = 1;
  GameSpeed = 3;
  for (const int32_t sender : {11, 12}) {  // another seat's member, a member of none
    TakeNetMessage(sender, EncodeMessage(TGameSpeed{1}));
    EXPECT_EQ(GameSpeed, 3) << "from " << sender;
  }
  EXPECT_EQ(RefusalsReported(), 2);
  TakeNetMessage(9, EncodeMessage(TGameSpeed{1}));
  EXPECT_EQ(GameSpeed, 1);
}

TEST_F(SenderRules, OnlyARemoteSeatAsks) {
  PlayerIds = {9, 10, 0, 11};
  GameState.LocalPlayer = 0;
  EXPECT_EQ(RequestSeat(10), 1);
  EXPECT_EQ(RequestSeat(11), 3);
  EXPECT_EQ(RequestSeat(9), -1);   // the host's own id
  EXPECT_EQ(RequestSeat(12), -1);  // a member without a seat
  EXPECT_EQ(RequestSeat(0), -1);
}

}  // namespace
