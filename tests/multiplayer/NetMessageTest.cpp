// Every message's one layout serves the writer and the checking reader: what is
// written reads back the same, at the record size and code the peers expect, and
// a record of another size or code reads as nothing.
#include "multiplayer/NetMessage.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/BuildingMessages.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/DepositMessages.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/MarketMessages.h"
#include "multiplayer/MarketPurchaseMessages.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MoveOrderMessage.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/StandingMessages.h"
#include "multiplayer/StartFigureMessage.h"
#include "multiplayer/TradeRequestMessages.h"
#include "multiplayer/TradeTableMessages.h"
#include "world/Figures.h"

namespace {

// The fields of a message in the order its layout lists them.
struct TFieldList {
  // Every field is widened to int32_t, so fields of different width can be compared in one list.
  std::vector<int32_t> Values;
  void I32(int32_t v) { Values.push_back(v); }
  void U16(int32_t v) { Values.push_back(v); }
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& bytes) {
    // One entry per byte, so a difference inside a byte array shows up at its own position.
    Values.insert(Values.end(), bytes.begin(), bytes.end());
  }
  // Padding holds no field and is left out of the comparison.
  void Zeros(size_t) {}
};

// Passes the message through its own Layout with a collecting visitor. The message is const here,
// which is why TFieldList takes its values by copy where TNumbering takes references.
template <typename Message>
std::vector<int32_t> Fields(const Message& message) {
  TFieldList list;
  Message::Layout(list, message);
  return list.Values;
}

// Numbers every field 1, 2, 3, ... (within 16 bits, so every field survives).
struct TNumbering {
  // Starts at 1 so that the first fields differ from a zeroed message, and counts on across all
  // fields, so two swapped fields do not read back equal.
  int32_t Next = 1;
  void I32(int32_t& v) { v = Next++; }
  void U16(int32_t& v) { v = Next++; }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& bytes) {
    // Keeps the low 8 bits: number 255 is stored as 255, 256 as 0 and 257 as 1.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(Next++);
  }
  void Zeros(size_t) {}
};

template <typename Message>
class MessageLayoutTest : public testing::Test {};

using TMessages = testing::Types<
    TPlaceBuilding, TPlaceBuildingRequest, TDemolishBuilding, TDemolishBuildingRequest, TCreateFigure,
    TCreateFigureRequest, TReleaseFigure, TReleaseFigureRequest, TSetFigureDestination, TSetFigureDestinationRequest,
    TSetFigureTargetBuilding, TSetFigureTargetBuildingRequest, TSetFigureTargetFigure, TSetFigureTargetFigureRequest,
    TLockstepTick, TLockstepAck, TPlayerLost, TGameSpeed, TWeather, TCharge, TCredit, TChargeRequest, TCreditRequest,
    TOfferBoardTable, THarbourSellTable, THarbourBuyTable, TOfferBoardRequest, THarbourSellRequest, THarbourBuyRequest,
    TEdgeSpawns, TMarketPrices, TPlayerStocks, TPlayerStocksRequest, TDefenceDamage, TPlayerStanding,
    TPlayerStandingRequest, TMarkDeposit, TMarkDepositRequest, TMarketPurchaseMade, TMarketPurchaseRequest, TStartGame,
    TAllReady, TReadyToHost, TGameSetup, TPlayerCount, TWorldSeed, TStartWait, TGamePause, TStartFigures, TMoveOrders,
    TPlayerSnapshot, TPlayerSnapshotRequest, THarbourDealRequest, THarbourDealMade, TMarketOfferRequest, TTradeRefused>;
// Runs the test below once for each listed type. A new message has to be added to TMessages to be
// covered.
TYPED_TEST_SUITE(MessageLayoutTest, TMessages);

// Fills the message through the same Layout that EncodeMessage and DecodeMessage use, then
// compares field by field. Size and Code are checked against the bytes themselves, because a
// layout that is wrong in both directions would still read back equal.
TYPED_TEST(MessageLayoutTest, WrittenFieldsReadBackAtTheRecordSize) {
  using M = TypeParam;
  M message{};
  TNumbering numbering;
  M::Layout(numbering, message);
  const std::vector<uint8_t> record = EncodeMessage(message);
  ASSERT_EQ(record.size(), M::Size);
  EXPECT_EQ((TRecordingTransport::TSent{0, 0, record}.Code()), M::Code);
  const auto read = DecodeMessage<M>(record);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Fields(*read), Fields(message));

  // The size must match exactly. One byte less or one byte more makes the whole record unreadable,
  // even though the fields in it are intact.
  auto shorter = record;
  shorter.pop_back();
  EXPECT_FALSE(DecodeMessage<M>(shorter).has_value());
  auto longer = record;
  longer.push_back(0);
  EXPECT_FALSE(DecodeMessage<M>(longer).has_value());
  auto other = record;
  // Flips the lowest bit of the code, which can yield another real message: 100 becomes 101, and
  // both placement records have 24 bytes. The size does not tell them apart, so the reader must
  // compare the code.
  other[0] ^= 1;
  EXPECT_FALSE(DecodeMessage<M>(other).has_value());
}

class NetReceiveTest : public fixture::WorldTest {
 protected:
  // Builds a record by hand instead of through a Layout, so these tests fix the wire format
  // independently. Fields are 32 bits each and zeros fill up to size: two fields with size 12 get
  // four zero bytes. Fields that already exceed size are not cut.
  static std::vector<uint8_t> Record(std::initializer_list<int32_t> fields, size_t size) {
    platform::TByteWriter out;
    for (const int32_t f : fields) out.I32(f);
    while (out.Position() < size) out.U8(0);
    return out.Take();
  }
  static void AsHost() { NetworkGame = 1, IsHost = 1; }
  static void AsClient() { NetworkGame = 1, IsHost = 0; }
};

// Figure 1 belongs to player 1 and the record comes from that player's id. The host passes the
// order on under its broadcast code with the same three words.
TEST_F(NetReceiveTest, TheHostAppliesAClientsDestinationOrderAndSendsItOn) {
  ASSERT_EQ(CreateFigure(60, 60, 1, ftBauer), 1);
  AsHost();
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[1], Record({NetSetFigureDestinationToHost, 1, 70, 80}, 16)));
  EXPECT_EQ(Figures[1].TargetX, 70);
  EXPECT_EQ(Figures[1].TargetY, 80);
  const auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetSetFigureDestinationMsg);
  EXPECT_EQ(sent[0].Words, (std::vector<int32_t>{1, 70, 80}));
}

// The orders name a tile, and the receiver looks up what stands there. At 4,5 there is no
// building, so figure 1 heads for a building but has no target; at 30,10 stands figure 3, which
// becomes figure 2's target.
TEST_F(NetReceiveTest, AttackOrdersReachTheirRulesOnEveryOtherMachine) {
  ASSERT_EQ(CreateFigure(10, 10, 1, ftBauer), 1);
  ASSERT_EQ(CreateFigure(20, 10, 1, ftBauer), 2);
  ASSERT_EQ(CreateFigure(30, 10, 0, ftBauer), 3);
  AsClient();
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetSetFigureTargetBuildingMsg, 1, 4, 5}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetSetFigureTargetFigureMsg, 2, 30, 10}, 16)));
  // True does not mean that the order was carried out: the client returns it for a request meant
  // for hosts and leaves HeadingForFigureFlag at 0.
  EXPECT_TRUE(
      ReceiveCommandRecord(PlayerIds[0], Record({NetSetFigureTargetFigureToHost, 1, 30, 10}, 16)));  // hosts only
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag, 1);
  EXPECT_EQ(Figures[1].HeadingForFigureFlag, 0);
  EXPECT_EQ(Figures[1].TargetBuilding, NoBuilding);
  EXPECT_EQ(Figures[2].HeadingForFigureFlag, 1);
  EXPECT_EQ(Figures[2].TargetFigure, 3);
  EXPECT_EQ(Figures[2].OrderX, 30);
  EXPECT_TRUE(fixture::SentMessages().empty());
}

// The record carries the new value and not the loss: a building at 500 receives 440 and then has
// 440. Refused records also return true, so the stored values have to show the refusal.
TEST_F(NetReceiveTest, TheHostsDefenceDamageIsTakenForATakenSlotLeftStanding) {
  ASSERT_EQ(CreateFigure(10, 10, 1, ftBauer), 1);
  Buildings[3].Owner = 2;
  Buildings[3].Condition = 500;
  AsClient();
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedBuilding, 3, 440}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedFigure, 1, 699}, 16)));
  EXPECT_EQ(Buildings[3].Condition, 440);
  EXPECT_EQ(Figures[1].HitPoints, 699);
  // Refused: a free slot, a slot out of range, an unknown kind, a value that would remove.
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedBuilding, 4, 10}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedFigure, 0, 10}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedFigure, 401, 10}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, 2, 1, 10}, 16)));
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetDefenceDamage, DamagedFigure, 1, 0}, 16)));
  // Slot 4 is free and must still hold the condition of a default record.
  EXPECT_EQ(Buildings[4].Condition, TBauSpritesInfoIndex{}.Condition);
  EXPECT_EQ(Figures[1].HitPoints, 699);
}

// Weather and countdown are taken or refused together: with the unknown weather 3 the countdown
// stays at 140 and does not become 7.
TEST_F(NetReceiveTest, TheHostsWeatherIsTakenWhenItIsAWeather) {
  AsClient();
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetWeather, 2, 140}, 12)));
  EXPECT_EQ(Weather, 2);
  EXPECT_EQ(GameState.RainCountdown, 140);
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], Record({NetWeather, 3, 7}, 12)));
  EXPECT_EQ(Weather, 2);
  EXPECT_EQ(GameState.RainCountdown, 140);
}

}  // namespace
