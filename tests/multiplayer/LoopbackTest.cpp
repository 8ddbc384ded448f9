// Three machines of one network game in one process: each keeps its own copy of
// the world, the commands travel as the records the multiplayer layer sends, and
// after a script of requests from the host and both clients every machine holds
// the same buildings, figures, players and boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "multiplayer/BuildingMessages.h"
#include "multiplayer/CommandReceiver.h"
#include "multiplayer/Defeats.h"
#include "multiplayer/FigureMessages.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/LevelMessages.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MultiplayerBindings.h"
#include "multiplayer/NetCommands.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/PelkNet.h"
#include "multiplayer/PlayerSnapshotMessage.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/SharedStateHash.h"
#include "multiplayer/TrainingMessages.h"
#include "simulation/EndTests.h"
#include "simulation/MonthEnd.h"
#include "world/HarbourTrade.h"
#include "world/MapHelpers.h"
#include "world/MarketOffers.h"
#include "world/PageLevels.h"
#include "world/Placement.h"
#include "world/Sectors.h"
#include "world/Slots.h"
#include "world/Training.h"

namespace {

struct TBlock {
  void* Data;
  size_t Size;
};

std::vector<TBlock> WorldBlocks() {
  return {{&GameState, sizeof GameState},       {Players, sizeof Players},
          {Buildings, sizeof Buildings},        {Figures, sizeof Figures},
          {&TerrainLayer, sizeof TerrainLayer}, {&BuildingLayer, sizeof BuildingLayer},
          {&FigureLayer, sizeof FigureLayer},   {&ObjectLayer, sizeof ObjectLayer},
          {&SectorLayer, sizeof SectorLayer},   {&GameResult, sizeof GameResult}};
}

struct TMachine {
  std::vector<uint8_t> World;
  TRecordingTransport Transport;
  int32_t Player = 0;

  void Save() {
    World.clear();
    for (const auto& b : WorldBlocks()) {
      const auto* p = static_cast<const uint8_t*>(b.Data);
      World.insert(World.end(), p, p + b.Size);
    }
  }
  void Restore() const {
    size_t offset = 0;
    for (const auto& b : WorldBlocks()) {
      std::memcpy(b.Data, World.data() + offset, b.Size);
      offset += b.Size;
    }
  }
};

class LoopbackTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    BindPlayerEconomyOutcalls();
    BindTradeOutcalls();
    fixture::SetSector(0, 0, 70, 224, 0);
    fixture::SetSector(70, 0, 70, 224, 1);
    fixture::SetSector(140, 0, 84, 224, 2);
    for (auto* table : {&GameState.OfferBoard, &GameState.HarbourSellOffers, &GameState.HarbourBuyRequests})
      ClearOfferBoard(*table);
    for (int32_t p = 0; p < 3; ++p) {
      Players[p].Money = 1000;
      ASSERT_TRUE(PlaceBuilding(20 + 70 * p, 20, p, 0, btHaupthaus));
    }
    GameFrameCounter = 0;
    for (int32_t i = 0; i < 3; ++i) {
      machines_[i].Player = i;
      GameState.LocalPlayer = i;
      machines_[i].Save();
    }
  }
  void TearDown() override {
    SetNetTransport(&fixture::Transport());
    NetworkGame = 0;
    IsHost = 0;
    ResetTrainings();  // the trainings the host kept stay with this test
    GameFrameCounter = 0;
    fixture::UnbindOutcalls();
    BindNetOutcalls();
    BindPanelLinks();
  }

  // The steps of the type's training pass.
  static void LetTrainingRun(int32_t type) { GameFrameCounter += (TrainingTime(type) - 1) * TrainingTickSteps; }

  // Runs an action on machine i as that machine.
  void On(int32_t i, const std::function<void()>& action) {
    auto& m = machines_[i];
    m.Restore();
    NetworkGame = 1;
    IsHost = i == 0 ? 1 : 0;
    SetNetTransport(&m.Transport);
    action();
    m.Save();
  }

  // Hands every sent record to its receivers until nothing is left in flight.
  void Deliver() {
    for (bool moved = true; moved;) {
      moved = false;
      for (int32_t from = 0; from < 3; ++from) {
        auto sent = std::move(machines_[from].Transport.Sent);
        machines_[from].Transport.Sent.clear();
        for (const auto& record : sent) {
          moved = true;
          for (int32_t to = 0; to < 3; ++to) {
            if (to == from) continue;
            if (record.To != RouteAll && record.To != PlayerIds[to]) continue;
            On(to, [&] { TakeNetMessage(PlayerIds[from], record.Bytes); });
          }
        }
      }
    }
  }

  void ExpectAllAlike() {
    machines_[0].Restore();
    const std::vector<uint8_t> reference = Shared();
    for (int32_t i = 1; i < 3; ++i) {
      machines_[i].Restore();
      EXPECT_TRUE(Shared() == reference) << "machine " << i;
    }
  }

  static std::vector<uint8_t> Shared() {
    std::vector<uint8_t> bytes;
    fixture::AppendBytes(bytes, Players);
    fixture::AppendBytes(bytes, Buildings);
    fixture::AppendBytes(bytes, Figures);
    fixture::AppendBytes(bytes, TerrainLayer);
    fixture::AppendBytes(bytes, BuildingLayer);
    fixture::AppendBytes(bytes, FigureLayer);
    fixture::AppendBytes(bytes, GameState.OfferBoard);
    fixture::AppendBytes(bytes, GameState.HarbourPositions);
    return bytes;
  }

  // A value as every machine holds it.
  template <typename Read>
  std::vector<int32_t> OnEvery(Read read) {
    std::vector<int32_t> values;
    for (const auto& m : machines_) {
      m.Restore();
      values.push_back(read());
    }
    return values;
  }
  void OnEach(const std::function<void()>& change) {
    for (int32_t i = 0; i < 3; ++i) On(i, change);
  }
  // The figures of player 2, the peer's, as the machine restored holds them.
  static int32_t PeersFigures() {
    int32_t n = 0;
    for (const TFigureRecord& f : Figures) n += f.Owner == 2;
    return n;
  }
  // A finished building of the player's, put up alike on every machine; its slot.
  int32_t BuildOnEvery(int32_t x, int32_t y, int32_t player, int32_t type) {
    OnEach([&] { ASSERT_TRUE(PlaceBuilding(x, y, player, 0, type)); });
    return OnEvery([&] {
      for (int32_t slot = 1; slot < BuildingSlots; ++slot)
        if (Buildings[slot].X == x && Buildings[slot].Y == y && Buildings[slot].Owner == player) return slot;
      return 0;
    })[0];
  }

  std::array<TMachine, 3> machines_;
};

using TValues = std::vector<int32_t>;

TEST_F(LoopbackTest, AScriptOfRequestsLeavesEveryMachineAlike) {
  // Both clients want a farm; the host's record of the money decides.
  On(1, [] { NetPlaceBuilding(90, 60, 1, 1, btBauernhof); });
  On(2, [] { NetPlaceBuilding(160, 60, 2, 1, btBauernhof); });
  On(0, [] { NetPlaceBuilding(30, 60, 0, 1, btBauernhof); });
  Deliver();
  machines_[1].Restore();
  EXPECT_EQ(Players[1].Money, 1000 - fixture::BuildCost(btBauernhof));  // charged once, on every machine
  EXPECT_EQ(Buildings[5].ConstructionTimeLeft, 100);

  On(1, [] { NetChargeMoney(1, 25); });
  On(0, [] { NetCreditMoney(2, 40); });
  // Each client trains at its Ausbildungshaus and, when the job ends, asks for the figure.
  const int32_t school1 = BuildOnEvery(90, 100, 1, btAusbildungshaus);
  const int32_t school2 = BuildOnEvery(160, 100, 2, btAusbildungshaus);
  On(2, [&] { EXPECT_TRUE(StartTraining(160, 105, 2, school2, 1, ftHolzfaeller)); });
  On(1, [&] { EXPECT_TRUE(StartTraining(90, 105, 1, school1, 1, ftBauer)); });
  Deliver();
  LetTrainingRun(ftHolzfaeller);
  On(2, [] { CreateFigureNetAware(150, 120, 2, ftHolzfaeller); });
  On(1, [] { CreateFigureNetAware(80, 120, 1, ftBauer); });
  Deliver();
  // Each client asks for what is another player's: the host refuses both.
  On(2, [] { NetReleaseFigure(1); });
  On(1, [] { NetDemolishBuilding(4); });
  On(1, [] {
    Players[1].Stocks[gHolz] = 5;
    AddMarketOffer(1, gHolz, 5, 12, 0);
  });
  Deliver();
  // Every machine runs its month end; upkeep is charged once, by the host.
  for (int32_t i = 0; i < 3; ++i) On(i, [] { ChargeUpkeep(); });
  Deliver();

  ExpectAllAlike();
  machines_[2].Restore();
  const int32_t upkeep =
      fixture::Upkeep(btHaupthaus) + fixture::Upkeep(btBauernhof) + fixture::Upkeep(btAusbildungshaus);
  EXPECT_EQ(Players[1].Money, 1000 - fixture::BuildCost(btBauernhof) - 25 - GameState.TrainingCosts[ftBauer] - upkeep);
  EXPECT_EQ(Players[2].Money,
            1000 - fixture::BuildCost(btBauernhof) + 40 - GameState.TrainingCosts[ftHolzfaeller] - upkeep);
  EXPECT_EQ(GameState.OfferBoard[0].Seller, 1);
  EXPECT_EQ(Buildings[4].Owner, 0);  // the host's farm stands
  EXPECT_EQ(Players[0].BuildingCounts[btBauernhof], 1);
  EXPECT_EQ(Figures[1].Owner, 1);  // the requests reached the host in machine order
  EXPECT_EQ(Figures[2].Owner, 2);
}

// A client's cancelled training is cancelled in the host's books: half its cost
// comes back on every machine, and the training gives no figure any more. A
// training the host never took (its books held less money than the client's)
// gives nothing back.
TEST_F(LoopbackTest, AClientsCancelIsTakenByTheHost) {
  const int32_t cost = GameState.TrainingCosts[ftEroberer];
  const int32_t camp = BuildOnEvery(160, 100, 2, btArmeehuette);
  On(2, [&] { EXPECT_TRUE(StartTraining(160, 105, 2, camp, 1, ftEroberer)); });
  Deliver();
  On(2, [] { EXPECT_TRUE(CancelTrainingJob(2, ftEroberer)); });
  Deliver();
  const int32_t refunded = 1000 - cost + cost / 2;
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{refunded, refunded, refunded}));
  LetTrainingRun(ftEroberer);
  On(2, [] { CreateFigureNetAware(165, 110, 2, ftEroberer); });
  Deliver();
  EXPECT_EQ(OnEvery(PeersFigures), (TValues{0, 0, 0}));
  ExpectAllAlike();

  On(0, [cost] { Players[2].Money = cost - 1; });
  On(1, [cost] { Players[2].Money = cost - 1; });
  On(2, [cost, camp] {
    Players[2].Money = cost;
    EXPECT_TRUE(StartTraining(160, 105, 2, camp, 1, ftEroberer));
  });
  Deliver();
  On(2, [] { EXPECT_TRUE(CancelTrainingJob(2, ftEroberer)); });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{cost - 1, cost - 1, cost}));
}

// A building's output rate is run by its owner's machine and reaches the others
// with its snapshot. A client's building pulled down, by its owner or by the host,
// after the owner changed its rate since its last snapshot leaves its slot alike
// on every machine.
TEST_F(LoopbackTest, ARemovedBuildingLeavesItsSlotAlikeOnEveryMachine) {
  for (const int32_t remover : {2, 0}) {
    SCOPED_TRACE(remover);
    const int32_t farm = BuildOnEvery(160, 60 + 40 * remover, 2, btBauernhof);
    On(2, [&] { SendOwnSnapshot(); });
    Deliver();
    On(2, [&] { Buildings[farm].OutputRate += 5; });  // its next production pass
    On(remover, [&] { NetDemolishBuilding(farm); });
    Deliver();
    std::vector<uint64_t> parts;
    for (const auto& m : machines_) {
      m.Restore();
      parts.push_back(SharedStateParts().Buildings);
    }
    EXPECT_EQ(OnEvery([&] { return static_cast<int32_t>(Buildings[farm].Owner); }),
              (TValues{NoOwner, NoOwner, NoOwner}));
    EXPECT_EQ(parts[1], parts[0]);
    EXPECT_EQ(parts[2], parts[0]);
  }
}

TEST_F(LoopbackTest, RefusedAndMalformedRecordsChangeNothing) {
  const auto before = [&] {
    machines_[1].Restore();
    return Shared();
  }();
  auto record = [](std::initializer_list<int32_t> fields, size_t size) {
    std::vector<uint8_t> bytes;
    for (int32_t f : fields)
      for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(f) >> (8 * k)));
    bytes.resize(size, 0);
    return bytes;
  };
  const std::vector<std::vector<uint8_t>> records = {
      record({101, 30, 60, 0x00280000}, 24),   // type 40
      record({101, 30, 60, 0x00020004}, 24),   // player 4
      record({101, 300, 60, 0x00020000}, 24),  // x outside the map
      record({101, 30, 60, 0x00020000}, 20),   // short
      record({102, 0, 5, 5, 0}, 20),           // slot 0
      record({102, 401, 5, 5, 0}, 20),
      record({107, 999}, 8),
      record({109, 4096}, 8),
      record({1012, 7, 100}, 12),  // player 7
      record({1013, -1, 100}, 12),
      record({1014, 9, 0}, TradeTableRecordSize),         // seller 9
      record({100, 30, 60, 0x00020000, 0, 1000000}, 24),  // a request: hosts only
      record({1011, 1, 50}, 12),
      record({112, 0}, 12),  // no such reason
  };
  for (const auto& r : records) On(1, [&] { TakeNetMessage(PlayerIds[0], r); });
  On(1, [] { EXPECT_FALSE(ReceiveCommandRecord(PlayerIds[0], std::vector<uint8_t>{110, 0, 0, 0})); });
  machines_[1].Restore();
  EXPECT_TRUE(Shared() == before);
  EXPECT_EQ(GameResult, 0);
  EXPECT_TRUE(machines_[1].Transport.Sent.empty());
}

// Trades asked of the host: two clients racing for one consignment or one free
// entry of the board are served one after the other, each change once everywhere.
TEST_F(LoopbackTest, TwoClientsRacingForOneConsignmentBuyItOnce) {
  OnEach([] { GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, gHolz, 10, 7, 0, 0}; });
  On(1, [] { EXPECT_TRUE(BuyHarbourOffer(1, 0)); });
  On(2, [] { EXPECT_TRUE(BuyHarbourOffer(2, 0)); });
  EXPECT_EQ(OnEvery([] { return Players[1].Money; }), (TValues{1000, 1000, 1000}));  // asked, nothing moved
  SetStatusText("");
  Deliver();
  // Player 1's request reached the host first: it pays and gets the goods once.
  EXPECT_EQ(OnEvery([] { return Players[1].Money; }), (TValues{930, 930, 930}));
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{1000, 1000, 1000}));
  EXPECT_EQ(OnEvery([] { return Players[1].Stocks[gHolz]; }), (TValues{10, 10, 10}));
  EXPECT_EQ(OnEvery([] { return Players[2].Stocks[gHolz]; }), (TValues{0, 0, 0}));
  EXPECT_EQ(OnEvery([] { return GameState.HarbourSellOffers[0].Seller; }), (TValues{NoOwner, NoOwner, NoOwner}));
  EXPECT_EQ(GetStatusText(), "");  // the second buyer just sees the table as it stands
  ExpectAllAlike();
}

TEST_F(LoopbackTest, TheHostChecksTheHarbourBuyersMoneyOnItsOwnBooks) {
  OnEach([] { GameState.HarbourSellOffers[0] = TOfferEntry{OverseasTrader, gHolz, 10, 7, 0, 0}; });
  On(0, [] { Players[1].Money = 50; });  // spent, and the client has not heard of it yet
  On(1, [] { EXPECT_TRUE(BuyHarbourOffer(1, 0)); });
  SetStatusText("");
  Deliver();
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld");
  EXPECT_EQ(OnEvery([] { return GameState.HarbourSellOffers[0].Seller; }),
            (TValues{OverseasTrader, OverseasTrader, OverseasTrader}));
  EXPECT_EQ(OnEvery([] { return Players[1].Stocks[gHolz]; }), (TValues{0, 0, 0}));
}

TEST_F(LoopbackTest, TwoClientsFillingOneBuyRequestSellOnceAndTheSecondGetsItsGoodsBack) {
  OnEach([] {
    GameState.HarbourBuyRequests[4] = TOfferEntry{OverseasTrader, gHolz, 10, 3, 0, 0};
    Players[1].Stocks[gHolz] = 25;
    Players[2].Stocks[gHolz] = 12;
  });
  On(1, [] { EXPECT_TRUE(SellToHarbourOffer(1, 4)); });
  On(2, [] {
    EXPECT_TRUE(SellToHarbourOffer(2, 4));
    EXPECT_EQ(Players[2].Stocks[gHolz], 2);  // set aside while asked
  });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Players[1].Money; }), (TValues{1030, 1030, 1030}));
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{1000, 1000, 1000}));
  EXPECT_EQ(OnEvery([] { return Players[1].Stocks[gHolz]; }), (TValues{15, 15, 15}));
  EXPECT_EQ(OnEvery([] { return Players[2].Stocks[gHolz]; }), (TValues{12, 12, 12}));
  EXPECT_EQ(OnEvery([] { return GameState.HarbourBuyRequests[4].Seller; }), (TValues{NoOwner, NoOwner, NoOwner}));
  ExpectAllAlike();
}

TEST_F(LoopbackTest, TwoClientsOfferingAtOnceKeepBothOffers) {
  OnEach([] {
    Players[1].Stocks[gHolz] = 20;
    Players[2].Stocks[gStein] = 8;
  });
  On(1, [] {
    EXPECT_TRUE(AddMarketOffer(1, gHolz, 15, 9, 100));
    EXPECT_EQ(GameState.OfferBoard[0].Seller, NoOwner);  // the host places it
  });
  On(2, [] { EXPECT_TRUE(AddMarketOffer(2, gStein, 8, 4, 101)); });
  On(0, [] {
    Players[0].Stocks[gHolz] = 3;
    EXPECT_TRUE(AddMarketOffer(0, gHolz, 3, 5, 102));  // the host's own: placed at once
  });
  Deliver();
  const auto entry = [](int32_t i) {
    return [i] { return GameState.OfferBoard[i].Seller * 100 + GameState.OfferBoard[i].Good; };
  };
  EXPECT_EQ(OnEvery(entry(0)), (TValues{gHolz, gHolz, gHolz}));
  EXPECT_EQ(OnEvery(entry(1)), (TValues{100 + gHolz, 100 + gHolz, 100 + gHolz}));
  EXPECT_EQ(OnEvery(entry(2)), (TValues{200 + gStein, 200 + gStein, 200 + gStein}));
  EXPECT_EQ(OnEvery([] { return Players[1].Stocks[gHolz]; }), (TValues{5, 5, 5}));
  EXPECT_EQ(OnEvery([] { return Players[2].Stocks[gStein]; }), (TValues{0, 0, 0}));
  EXPECT_EQ(OnEvery([] { return Players[0].Stocks[gHolz]; }), (TValues{0, 0, 0}));
  ExpectAllAlike();
}

TEST_F(LoopbackTest, AnOfferTheHostHasNoRoomForComesBack) {
  OnEach([] { Players[1].Stocks[gHolz] = 20; });
  // The host's board filled up before the client's copy heard of it.
  On(0, [] {
    for (auto& e : GameState.OfferBoard) e = TOfferEntry{2, gStein, 1, 1, 0, 0};
  });
  On(1, [] { EXPECT_TRUE(AddMarketOffer(1, gHolz, 15, 9, 100)); });
  SetStatusText("");
  Deliver();
  EXPECT_EQ(GetStatusText(), "Kein Handelsplatz mehr frei");
  EXPECT_EQ(OnEvery([] { return Players[1].Stocks[gHolz]; }), (TValues{20, 20, 20}));
  machines_[0].Restore();
  EXPECT_EQ(GameState.OfferBoard[0].Seller, 2);
}

// A peer that plays by no rule: machine 2 holds seat 2 and sends records by hand,
// a member without a seat (a stranger that joined after the start) too. The
// host and the honest client keep their game as it was and alike.
class HostilePeerTest : public LoopbackTest {
 protected:
  static constexpr int32_t Stranger = 77;  // a session id that holds no seat

  void SetUp() override {
    LoopbackTest::SetUp();
    ResetRefusals();
    On(0, [] { CreateFigureNetAware(30, 100, 0, ftBauer); });  // the host's figure 1
    Deliver();
    // The peer's Ausbildungshaus and Armeehütte, finished.
    school_ = BuildOnEvery(160, 100, 2, btAusbildungshaus);
    camp_ = BuildOnEvery(190, 100, 2, btArmeehuette);
    GameResult = 0;
  }
  void TearDown() override {
    ResetRefusals();
    ForgetWinClaims();
    LoopbackTest::TearDown();
  }

  int32_t school_ = 0, camp_ = 0;

  struct TAttack {
    const char* What;
    int32_t Sender;
    int32_t Receiver;  // the machine that gets the record
    std::vector<uint8_t> Record;
  };
};

TEST_F(HostilePeerTest, RequestsAndBroadcastsFromTheWrongSenderChangeNothing) {
  const int32_t peer = PlayerIds[2];
  std::vector<TAttack> attacks = {
      {"the host's Haupthaus", peer, 0, EncodeMessage(TDemolishBuildingRequest{1})},
      {"a host figure", peer, 0, EncodeMessage(TReleaseFigureRequest{{1}})},
      {"a host figure sent off", peer, 0, EncodeMessage(TSetFigureDestinationRequest{1, 60, 60})},
      {"a farm for the host", peer, 0,
       EncodeMessage(TPlaceBuildingRequest{.X = 30, .Y = 60, .Player = 0, .Type = btBauernhof})},
      {"player 1's level", peer, 0, EncodeMessage(TPageLevelRequest{lsPlayer, PlayerAlcoholTaxField, 1, 3})},
      {"player 1's training cancelled", peer, 0, EncodeMessage(TTrainingCancelRequest{1, 2, ftBauer})},
      {"a stranger's demolition", Stranger, 0, EncodeMessage(TDemolishBuildingRequest{3})},
      {"a stranger's defeat of the host", Stranger, 0, EncodeMessage(TPlayerLost{3})},
      {"a stranger's speed", Stranger, 0, EncodeMessage(TGameSpeed{5})},
      {"a defeat that is no win of the peer", peer, 0, EncodeMessage(TPlayerLost{3})},
      {"the host's demolition, forged", peer, 1, EncodeMessage(TDemolishBuilding{1})},
      {"a set-up, forged", peer, 1, EncodeMessage(TGameSetup{})},
      {"a client defeated by another's goal", peer, 1, EncodeMessage(TPlayerLost{lrGoalOfPlayer0})},
  };
  // Twenty Eroberer of player 1 beside the host's Haupthaus.
  for (int32_t i = 0; i < 20; ++i)
    attacks.push_back(
        {"an Eroberer of player 1", peer, 0, EncodeMessage(TCreateFigureRequest{0, 24 + i, 26, 1, ftEroberer})});
  std::array<std::vector<uint8_t>, 3> before;
  for (int32_t i = 0; i < 3; ++i) {
    machines_[i].Restore();
    before[i] = Shared();
  }
  On(0, [] { GameSpeed = 3; });
  for (const TAttack& a : attacks) On(a.Receiver, [&] { TakeNetMessage(a.Sender, a.Record); });
  for (int32_t i = 0; i < 2; ++i) {
    machines_[i].Restore();
    EXPECT_TRUE(Shared() == before[i]) << "machine " << i;
    EXPECT_EQ(GameResult, 0) << "machine " << i;
    EXPECT_TRUE(machines_[i].Transport.Sent.empty()) << "machine " << i;
  }
  EXPECT_EQ(GameSpeed, 3);
  // Reported once per sender and kind: the twenty requests are one report.
  EXPECT_EQ(RefusalsReported(), 13);
}

// A client's training with exactly its cost in the treasury is taken and paid
// down to nothing on every machine; a request one Taler short is not taken.
TEST_F(HostilePeerTest, TheHostTakesATrainingPaidWithExactlyItsCost) {
  const int32_t cost = GameState.TrainingCosts[ftBauer];
  const int32_t peer = PlayerIds[2];
  OnEach([cost] { Players[2].Money = cost - 1; });
  On(0, [&] { TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, school_, ftBauer})); });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{cost - 1, cost - 1, cost - 1}));
  OnEach([cost] { Players[2].Money = cost; });
  On(2, [&] { EXPECT_TRUE(StartTraining(160, 105, 2, school_, 1, ftBauer)); });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{0, 0, 0}));
  ExpectAllAlike();
}

TEST_F(HostilePeerTest, ASeatedClientStillActsForItsOwnPlayer) {
  const int32_t peer = PlayerIds[2];
  On(0, [&] {
    TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, school_, ftBauer}));  // at its own Ausbildungshaus
    LetTrainingRun(ftBauer);
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 150, 110, 2, ftBauer}));
    TakeNetMessage(peer, EncodeMessage(TDemolishBuildingRequest{3}));  // its own Haupthaus
  });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Figures[2].Owner; }), (TValues{2, 2, 2}));
  EXPECT_EQ(OnEvery([] { return Buildings[3].Owner; }), (TValues{NoOwner, NoOwner, NoOwner}));
  const int32_t paid = 1000 - GameState.TrainingCosts[ftBauer];
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{paid, paid, paid}));
  EXPECT_EQ(RefusalsReported(), 0);
  ExpectAllAlike();
}

// A figure of the sender's own player, asked for at a place and time the host's
// state does not explain, is refused; a training the host took gives one figure
// once its time has run.
TEST_F(HostilePeerTest, AFigureComesOnlyFromATrainingTheHostTook) {
  const int32_t peer = PlayerIds[2];
  On(0, [&] {
    // Forty Eroberer beside the host's Haupthaus, with no training at all.
    for (int32_t i = 0; i < 40; ++i)
      TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 10 + i, 26, 2, ftEroberer}));
    // A training at a building that is not the sender's, and a free Reiter off a Markt.
    TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, 1, ftEroberer}));
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 24, 26, 2, ftEroberer}));
    TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, 3, ftReiter}));
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 165, 30, 2, ftReiter}));
  });
  Deliver();
  EXPECT_EQ(OnEvery(PeersFigures), (TValues{0, 0, 0}));
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{1000, 1000, 1000}));

  On(0, [&] {
    TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, camp_, ftEroberer}));  // at its own Armeehütte
    GameFrameCounter += (TrainingTime(ftEroberer) - 1) * TrainingTickSteps - 1;
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 195, 110, 2, ftEroberer}));  // a step too early
    ++GameFrameCounter;
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 24, 26, 2, ftEroberer}));    // far from it
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 195, 110, 2, ftSaboteur}));  // not what it trained
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 195, 110, 2, ftEroberer}));
    TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 196, 110, 2, ftEroberer}));  // the training is used up
  });
  Deliver();
  EXPECT_EQ(OnEvery(PeersFigures), (TValues{1, 1, 1}));
  const int32_t paid = 1000 - GameState.TrainingCosts[ftEroberer];
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{paid, paid, paid}));
  ExpectAllAlike();
}

// The host takes a training only where the building's page offers that type, at
// the type's cost, and gives its figure only after the type's time: a type no page
// trains (the Prinz, free and at once), another building's type, or a building
// still going up gives nothing, however often it is asked for.
TEST_F(HostilePeerTest, TheHostTakesOnlyATrainingTheBuildingsPageOffers) {
  const int32_t peer = PlayerIds[2];
  const int32_t granary = BuildOnEvery(160, 140, 2, btKornlager);
  const int32_t rising = BuildOnEvery(190, 140, 2, btArmeehuette);
  OnEach([rising] {
    Buildings[rising].ConstructionStage = 3;
    Buildings[rising].ConstructionTimeLeft = 50;
  });
  const int32_t home = 3;
  struct TCase {
    const char* What;
    int32_t Slot;
    int32_t Type;
    bool Taken;
  };
  const TCase cases[] = {
      {"a Prinz at the Ausbildungshaus", school_, ftPrinz, false},
      {"a Prinz at the Haupthaus", home, ftPrinz, false},
      {"an Eroberer at a Kornlager", granary, ftEroberer, false},
      {"an Eroberer at the Haupthaus", home, ftEroberer, false},
      {"an Eroberer at an Armeehütte going up", rising, ftEroberer, false},
      {"a Bauer at the Armeehütte", camp_, ftBauer, false},
      {"a Reiter at the Ausbildungshaus", school_, ftReiter, false},
      {"a Gouverneur at the Haupthaus", home, ftGouverneur, true},
      {"an Eroberer at the Armeehütte", camp_, ftEroberer, true},
      {"a Bauer at the Ausbildungshaus", school_, ftBauer, true},
  };
  std::array<std::vector<uint8_t>, 3> start;
  for (int32_t i = 0; i < 3; ++i) start[i] = machines_[i].World;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    for (int32_t i = 0; i < 3; ++i) machines_[i].World = start[i];
    ResetTrainings();
    ResetRefusals();
    GameFrameCounter = 0;
    constexpr int32_t Treasury = 10000;
    OnEach([] { Players[2].Money = Treasury; });
    machines_[0].Restore();
    const TBauSpritesInfoIndex b = Buildings[c.Slot];
    const int32_t cost = GameState.TrainingCosts[c.Type];
    // The flood: a hundred requests, then a figure asked for each of them.
    On(0, [&] {
      for (int32_t k = 0; k < 100; ++k) TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, c.Slot, c.Type}));
    });
    Deliver();
    const int32_t trained = c.Taken ? std::min(100, Treasury / cost) : 0;
    const int32_t money = Treasury - trained * cost;
    EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{money, money, money}));
    On(0, [&] {
      GameFrameCounter += (std::max(TrainingTime(c.Type), 1) - 1) * TrainingTickSteps - 1;
      TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, b.X + 3, b.Y + 8, 2, c.Type}));  // a step early
      GameFrameCounter += 1;
      for (int32_t k = 0; k < 100; ++k)
        TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, b.X + k % 8, b.Y + 6 + k / 8, 2, c.Type}));
    });
    Deliver();
    EXPECT_EQ(OnEvery(PeersFigures), (TValues{trained, trained, trained}));
    if (!c.Taken) {
      EXPECT_GT(RefusalsReported(), 0);
    }
    ExpectAllAlike();
  }
}

// A finished Markt sends out one free Reiter: a hundred requests for it give one
// rider, and more give none while it stands.
TEST_F(HostilePeerTest, AMarktGivesOneFreeReiter) {
  const int32_t peer = PlayerIds[2];
  const int32_t markt = BuildOnEvery(160, 140, 2, btMarkt);
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    On(0, [&] {
      for (int32_t k = 0; k < 100; ++k) TakeNetMessage(peer, EncodeMessage(TTrainingRequest{2, markt, ftReiter}));
      LetTrainingRun(ftReiter);
      for (int32_t k = 0; k < 100; ++k)
        TakeNetMessage(peer, EncodeMessage(TCreateFigureRequest{0, 160 + k % 8, 146 + k / 8, 2, ftReiter}));
    });
    Deliver();
    EXPECT_EQ(OnEvery(PeersFigures), (TValues{1, 1, 1}));
    EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{1000, 1000, 1000}));
  }
  ExpectAllAlike();
}

// A win the host sees ends the game of every other seat, the last one's too; no
// client takes a defeat that names its own win, not even from the host.
TEST_F(HostilePeerTest, AWinTheHostSeesEndsEveryOtherSeatsGame) {
  std::array<std::vector<uint8_t>, 3> start;
  OnEach([] {
    GameState.LastPlayerIndex = 2;
    GameState.GoalIds[1] = GameState.GoalIds[2] = 11;  // a Hafen
  });
  for (int32_t i = 0; i < 3; ++i) start[i] = machines_[i].World;
  for (const int32_t winner : {1, 2}) {
    SCOPED_TRACE(winner);
    for (int32_t i = 0; i < 3; ++i) machines_[i].World = start[i];
    OnEach([winner] { Players[winner].BuildingCounts[btHafen] = 1; });
    On(0, [&] { TakeNetMessage(PlayerIds[winner], EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + winner})); });
    Deliver();
    TValues lost = {2, 2, 2};
    lost[static_cast<size_t>(winner)] = 0;
    EXPECT_EQ(OnEvery([] { return GameResult; }), lost);
    // The host's word of the winner's own win, as a forged or stray record would bring it.
    On(winner, [&] { TakeNetMessage(PlayerIds[0], EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + winner})); });
    EXPECT_EQ(OnEvery([] { return GameResult; }), lost);
  }
}

// The peer is credited on its own account, then charges another player the same
// amount: another player's money moves only by a rule the host runs.
TEST_F(HostilePeerTest, AMemberChangesNoOtherPlayersMoney) {
  const int32_t peer = PlayerIds[2];
  On(0, [&] {
    TakeNetMessage(peer, EncodeMessage(TCreditRequest{2, 500}));
    TakeNetMessage(peer, EncodeMessage(TChargeRequest{0, 500}));
    TakeNetMessage(peer, EncodeMessage(TCreditRequest{2, 500}));
    TakeNetMessage(peer, EncodeMessage(TChargeRequest{1, 500}));
    TakeNetMessage(peer, EncodeMessage(TChargeRequest{2, 200}));
    TakeNetMessage(peer, EncodeMessage(TCreditRequest{1, 200}));
  });
  Deliver();
  EXPECT_EQ(OnEvery([] { return Players[0].Money; }), (TValues{1000, 1000, 1000}));
  EXPECT_EQ(OnEvery([] { return Players[1].Money; }), (TValues{1000, 1000, 1000}));
  EXPECT_EQ(OnEvery([] { return Players[2].Money; }), (TValues{1800, 1800, 1800}));  // its own, as it says
  ExpectAllAlike();
}

// The levels of the game state cost every player each month: a member's change is
// refused; the host's applies everywhere, and a machine that holds other levels is
// out of step.
TEST_F(HostilePeerTest, OnlyTheHostSetsTheGamesLevels) {
  const int32_t peer = PlayerIds[2];
  On(0, [&] {
    TakeNetMessage(peer, EncodeMessage(TPageLevelRequest{lsGame, GameBooksField, 2, 3}));
    TakeNetMessage(peer, EncodeMessage(TPageLevelRequest{lsGame, 2, 2, 3}));
  });
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameState.LevelFee; }), (TValues{0, 0, 0}));
  EXPECT_EQ(OnEvery([] { return GameState.Levels[2]; }), (TValues{0, 0, 0}));
  EXPECT_EQ(RefusalsReported(), 1);

  On(0, [] { NetSetPageLevel(lsGame, 2, 0, 2); });
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameState.Levels[2]; }), (TValues{2, 2, 2}));
  const auto market = [&](int32_t i) {
    machines_[i].Restore();
    return SharedStateParts().Market;
  };
  EXPECT_EQ(market(1), market(0));
  On(1, [] { GameState.Levels[2] = 3; });
  EXPECT_NE(market(1), market(0));
}

// A win ends another player's game only when the host sees it in its own state:
// the claim goes to the host, which tests the winner's goal there, loses by its own
// test, and tells the others; a claim it cannot see ends nobody's game, and a
// client takes a defeat from the host only.
TEST_F(HostilePeerTest, AWinEndsOtherGamesOnlyWhenTheHostSeesIt) {
  const int32_t peer = PlayerIds[2];
  OnEach([] {
    GameState.LastPlayerIndex = 2;
    GameState.GoalIds[2] = 11;  // a Hafen
  });
  On(0, [&] { TakeNetMessage(peer, EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + 2})); });
  On(1, [&] { TakeNetMessage(peer, EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + 2})); });  // past the host
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameResult; }), (TValues{0, 0, 0}));
  EXPECT_TRUE(machines_[0].Transport.Sent.empty());

  // The peer built its Hafen: its machine tells the host, with its snapshot first.
  OnEach([] { Players[2].BuildingCounts[btHafen] = 1; });
  On(2, [&] {
    for (int32_t p = 0; p < 2; ++p) TellDefeatByWin(p, lrGoalOfPlayer0 + 2);
    ASSERT_EQ(machines_[2].Transport.Sent.size(), 2u);
    EXPECT_EQ(machines_[2].Transport.Sent[0].Code(), NetPlayerSnapshotToHost);
    EXPECT_EQ(machines_[2].Transport.Sent[1].To, PlayerIds[0]);
  });
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameResult; }), (TValues{2, 2, 0}));
  EXPECT_EQ(OnEvery([] { return GameState.LoseReason; }), (TValues{7, 7, 0}));
}

// The winner's stocks reach the host with its snapshot: a claim that came before
// the host saw the goal is kept, and the snapshot that shows it ends the others'
// games by the winner's goal.
TEST_F(HostilePeerTest, AWinTheHostSeesAfterTheClaimStillEndsTheOtherGames) {
  const int32_t peer = PlayerIds[2];
  OnEach([] {
    GameState.LastPlayerIndex = 2;
    GameState.GoalIds[2] = 1;  // more than 1,500 Korn
  });
  On(2, [] { Players[2].Stocks[gKorn] = 1600; });
  On(0, [&] { TakeNetMessage(peer, EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + 2})); });
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameResult; }), (TValues{0, 0, 0}));

  On(2, [] { SendOwnSnapshot(); });  // its next one on the rhythm
  Deliver();
  EXPECT_EQ(OnEvery([] { return GameResult; }), (TValues{2, 2, 0}));
  EXPECT_EQ(OnEvery([] { return GameState.LoseReason; }), (TValues{7, 7, 0}));
  EXPECT_EQ(RefusalsReported(), 0);
}

// A claim the host does not see is kept for two snapshots of its seat or
// WinClaimSteps of the host's steps (a seat that left sends no snapshot); a goal
// that shows only after that ends nobody's game, and the claim is reported once.
TEST_F(HostilePeerTest, AClaimTheHostDoesNotSeeIsDroppedAfterItsBound) {
  struct TCase {
    const char* What;
    int32_t Snapshots;  // of the seat, showing too little, before the goal shows
    int32_t Steps;      // of the host, before the goal shows in its own state
    bool Settled;
  };
  const TCase cases[] = {
      {"shown by the second snapshot", 1, 0, true},
      {"shown by the third snapshot", 2, 0, false},
      {"shown at the last step", 0, WinClaimSteps - 1, true},
      {"shown a step too late", 0, WinClaimSteps, false},
  };
  const int32_t peer = PlayerIds[2];
  OnEach([] {
    GameState.LastPlayerIndex = 2;
    GameState.GoalIds[2] = 1;  // more than 1,500 Korn
  });
  std::array<std::vector<uint8_t>, 3> start;
  for (int32_t i = 0; i < 3; ++i) start[i] = machines_[i].World;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    for (int32_t i = 0; i < 3; ++i) machines_[i].World = start[i];
    ResetRefusals();
    ForgetWinClaims();
    On(0, [&] { TakeNetMessage(peer, EncodeMessage(TPlayerLost{lrGoalOfPlayer0 + 2})); });
    for (int32_t k = 0; k < c.Snapshots; ++k) {
      On(2, [] {
        Players[2].Stocks[gKorn] = 1000;
        SendOwnSnapshot();
      });
      Deliver();
    }
    for (int32_t k = 0; k < c.Steps; ++k) On(0, [] { FinishLockstepTick(); });
    if (c.Snapshots > 0) {
      On(2, [] {
        Players[2].Stocks[gKorn] = 1600;
        SendOwnSnapshot();
      });
    } else {
      On(0, [] {
        Players[2].Stocks[gKorn] = 1600;  // a step of the host's brought it
        FinishLockstepTick();
      });
    }
    Deliver();
    On(0, [] { FinishLockstepTick(); });  // nothing is kept past its bound
    Deliver();
    const int32_t lost = c.Settled ? 2 : 0;
    EXPECT_EQ(OnEvery([] { return GameResult; }), (TValues{lost, lost, 0}));
    EXPECT_EQ(RefusalsReported(), c.Settled ? 0 : 1);
  }
}

// The world counts the local player's sectors; the host counts every player's
// annexations, so that it sees a member's sector goal too.
TEST_F(HostilePeerTest, TheHostSeesAMembersSectorGoal) {
  On(0, [] {
    GameState.LastPlayerIndex = 2;
    GameState.GoalIds[2] = 4;  // four sectors
    ResetSectorsAnnexed();
    SectorsAnnexed[2] = 2;
    EXPECT_FALSE(WinSeenHere(2));
    SectorsAnnexed[2] = 3;  // and its home sector
    EXPECT_TRUE(WinSeenHere(2));
    ResetSectorsAnnexed();
  });
}

}  // namespace
