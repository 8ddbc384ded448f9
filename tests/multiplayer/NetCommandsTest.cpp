/*
 * Runs the calls that change the world in the three roles a machine can have and checks what
 * changed locally and which records went out. A single game applies a call and sends nothing, the
 * host applies it and broadcasts the result, and a client sends a request and leaves its world to
 * the host's answer. The role lives in the globals NetworkGame and IsHost, which SetMode sets once
 * the world has been prepared. The founding test plays both machines in one process by feeding a
 * client's recorded request to ReceiveCommandRecord. The other tests cover range checks, reused
 * slots, money sums and the calls bound into NetOutcalls.
 */
#include "multiplayer/NetCommands.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixtures/WorldFixture.h"
#include "graphics/MapClick.h"
#include "multiplayer/CommandReceiver.h"
#include "world/Figures.h"
#include "world/Placement.h"
#include "world/PlayerCommands.h"

namespace {

class NetCommandsTest : public fixture::WorldTest {};

enum class TMode { Single, Host, Client };

// The role is two globals: Single is 0/0, Host 1/1 and Client 1/0 for NetworkGame and IsHost.
// Nothing else changes here, so a test can switch roles in the middle and keep its world.
void SetMode(TMode mode) {
  NetworkGame = mode == TMode::Single ? 0 : 1;
  IsHost = mode == TMode::Host ? 1 : 0;
}

// LocalEffect is what Applied must return right after Run. Messages must match in number and
// order, so an extra or swapped record fails too.
struct TExpect {
  bool LocalEffect;
  std::vector<std::pair<int32_t, bool>> Messages;  // code, to the host
};

// Prepare runs after the world reset and before the role is set, so what it sets up is not part of
// the operation under test. Run then acts in the chosen role.
struct TOperation {
  const char* Name;
  std::function<void()> Prepare;
  std::function<void()> Run;
  std::function<bool()> Applied;
  TExpect Single, Host, Client;
};

constexpr int32_t X = 60, Y = 60;

// The building and figure rows name slot 1, which is the first slot a freshly reset world hands
// out. The money rows count from the 10000 a player starts with, so a credit of 50 must give 10050
// and a charge of 50 must give 9950.
TEST_F(NetCommandsTest, SingleHostClientTable) {
  // A host's placement sends two records, 101 for the building and then 1012 for its price, while
  // the client's request is the single record 100. The sync rows change nothing that could be
  // compared, so their Applied returns true in each role and the messages alone decide.
  const TOperation operations[] = {
      {"credit",
       [] {},
       [] { NetCreditMoney(1, 50); },
       [] { return Players[1].Money == 10050; },
       {true, {}},
       {true, {{1013, false}}},
       {false, {{1010, true}}}},
      {"charge",
       [] {},
       [] { NetChargeMoney(1, 50); },
       [] { return Players[1].Money == 9950; },
       {true, {}},
       {true, {{1012, false}}},
       {false, {{1011, true}}}},
      {"place",
       [] {},
       [] { NetPlaceBuilding(X, Y, 0, 1, btBauernhof); },
       [] { return Buildings[1].Owner == 0 && Players[0].Money == 10000 - fixture::BuildCost(btBauernhof); },
       {true, {}},
       {true, {{101, false}, {1012, false}}},
       {false, {{100, true}}}},
      {"create",
       [] {},
       [] { CreateFigureNetAware(X, Y, 2, ftBauer); },
       [] { return Figures[1].Owner == 2; },
       {true, {}},
       {true, {{102, false}}},
       {false, {{103, true}}}},
      {"demolish",
       [] { ASSERT_TRUE(PlaceBuilding(X, Y, 0, 0, btBauernhof)); },
       [] { NetDemolishBuilding(1); },
       [] { return Buildings[1].Owner == NoOwner; },
       {true, {}},
       {true, {{109, false}}},
       {false, {{108, true}}}},
      {"release",
       [] { ASSERT_EQ(CreateFigure(X, Y, 0, ftBauer), 1); },
       [] { NetReleaseFigure(1); },
       [] { return Figures[1].Owner == NoOwner; },
       {true, {}},
       {true, {{107, false}}},
       {false, {{106, true}}}},
      {"sync offers",
       [] {},
       [] { SyncOfferBoard(); },
       [] { return true; },
       {true, {}},
       {true, {{1014, false}}},
       {true, {{1017, true}}}},
      {"sync harbour sales",
       [] {},
       [] { SyncHarbourSellOffers(); },
       [] { return true; },
       {true, {}},
       {true, {{1015, false}}},
       {true, {{1018, true}}}},
      {"sync harbour purchases",
       [] {},
       [] { SyncHarbourBuyRequests(); },
       [] { return true; },
       {true, {}},
       {true, {{1016, false}}},
       {true, {{1019, true}}}},
  };
  for (const auto& op : operations) {
    for (TMode mode : {TMode::Single, TMode::Host, TMode::Client}) {
      SCOPED_TRACE(std::string(op.Name) + " mode " + std::to_string(static_cast<int>(mode)));
      // Without a reset for each role the slots and money of the previous run would remain, and
      // slot 1 would no longer be the one the row looks at.
      fixture::ResetWorld();
      op.Prepare();
      SetMode(mode);
      op.Run();
      const TExpect& expect = mode == TMode::Single ? op.Single : mode == TMode::Host ? op.Host : op.Client;
      EXPECT_EQ(op.Applied(), expect.LocalEffect);
      std::vector<std::pair<int32_t, bool>> sent;
      for (const auto& m : fixture::SentMessages()) sent.emplace_back(m.Code, m.ToHost);
      EXPECT_EQ(sent, expect.Messages);
    }
  }
}

// The host decides by its own copy of the money. The refused test still leaves its trace:
// LastPlacementPassed is 0 and LastTestedPlacement names player 1, the requester.
TEST_F(NetCommandsTest, HostRefusesWhatItsOwnRecordsDoNotAllow) {
  SetMode(TMode::Host);
  Players[1].Money = 5;  // the requester may believe otherwise
  EXPECT_FALSE(HostPlaceBuilding(X, Y, 1, 0, btBauernhof));
  EXPECT_TRUE(fixture::SentMessages().empty());
  EXPECT_EQ(LastPlacementPassed, 0);
  EXPECT_EQ(LastTestedPlacement.Player, 1);
}

// A single building comes once per player, whatever a client's menu offered: the
// host refuses a second request, as it refuses the client's own second placement.
TEST_F(NetCommandsTest, HostRefusesASecondSingleBuilding) {
  SetMode(TMode::Host);
  // Enough money for several buildings, so that the second request cannot fail for lack of it.
  Players[0].Money = 100000;
  for (const int32_t type : {btMarkt, btHandelszentrum}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(HostPlaceBuilding(X, Y, 0, 0, type));
    // Drops the records of the accepted placement; what is left after the second call can come
    // from the refusal alone.
    fixture::ClearSent();
    EXPECT_FALSE(HostPlaceBuilding(X + 12, Y, 0, 0, type));
    EXPECT_TRUE(fixture::SentMessages().empty());
    EXPECT_EQ(Players[0].BuildingCounts[type], 1);
    // Frees the spot and the player's count before the next type is tried at the same place. The
    // search starts at 1 because slot 0 is not a building slot.
    for (int32_t slot = 1; slot < BuildingSlots; ++slot)
      if (Buildings[slot].Owner == 0 && Buildings[slot].Type == type) RemoveBuilding(slot);
  }
  ASSERT_TRUE(HostPlaceBuilding(X, Y, 0, 0, btBauernhof));
  EXPECT_TRUE(HostPlaceBuilding(X + 12, Y, 0, 0, btBauernhof));  // any other type as often as paid
}

// A slot keeps old values after its building is removed, so InsertBuilding has to set the
// construction fields itself. The asserted return value 1 proves that the used slot was taken
// again; without the reset its condition would still be 0 instead of 999.
TEST_F(NetCommandsTest, NetworkPlacementGoesUpLikeASingleGamePlacement) {
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 1, btBauernhof));
  RemoveBuilding(1);  // leaves condition 0 in the slot
  SetMode(TMode::Client);
  ASSERT_EQ(InsertBuilding(X, Y, 0, btBauernhof), 1);
  const auto& b = Buildings[1];
  EXPECT_EQ(b.Condition, 999);
  EXPECT_EQ(b.ConstructionStage, 5);
  EXPECT_EQ(b.ConstructionTimeLeft, 100);
  EXPECT_EQ(Players[0].BuildingCounts[btBauernhof], 1);
}

// Host and client reach the same end by different ways: the host's demolition releases the rider
// itself, while the client gets two separate orders. Both must leave the building slot free and
// the MarktFigure entry at 0.
TEST_F(NetCommandsTest, TheMarktRiderIsReleasedOnceWhenItsMarktGoes) {
  for (TMode mode : {TMode::Host, TMode::Client}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fixture::ResetWorld();
    ASSERT_TRUE(PlaceBuilding(X, Y, 0, 0, btMarkt));
    ASSERT_EQ(CreateFigure(X + 10, Y, 0, ftReiter), 1);
    // Makes figure 1 the rider of player 0's Markt; this entry is how the demolition finds which
    // figure to release.
    GameState.MarktFigure[0] = 1;
    SetMode(mode);
    if (mode == TMode::Host) {
      NetDemolishBuilding(1);
      // The order matters, since 107 must reach the clients before 109. Exactly one 107 also shows
      // that the rider is not released twice.
      std::vector<int32_t> codes;
      for (const auto& m : fixture::SentMessages()) codes.push_back(m.Code);
      EXPECT_EQ(codes, (std::vector<int32_t>{107, 109}));
      EXPECT_EQ(Figures[1].Owner, NoOwner);
    } else {
      // The host's release (107) came first; now its demolition (109) is applied.
      ReleaseFigure(1);
      // The rider is already gone here, so the demolition has to cope with an empty link. It must
      // also stay silent, because a client applying the host's order has nothing to ask for.
      DemolishBuilding(1);
      EXPECT_TRUE(fixture::SentMessages().empty());
    }
    EXPECT_EQ(Buildings[1].Owner, NoOwner);
    EXPECT_EQ(GameState.MarktFigure[0], 0);
  }
}

// The request is made in the client role and then handed to the host role over the same world.
// Each row varies what the host finds: the normal case, a requester without money, and a builder
// figure that belongs to player 2 although player 1 asks.
TEST_F(NetCommandsTest, AClientsFoundingPersonIsReleasedOnlyWithItsBuilding) {
  const struct {
    const char* Name;
    int32_t BuilderOwner;
    bool HostCanPay, Released;
  } table[] = {
      {"placed", 1, true, true},
      {"refused by the host", 1, false, false},
      {"another player's figure named as builder", 2, true, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Name);
    fixture::ResetWorld();
    fixture::SetSector(0, 0, MapSize, MapSize, 1);  // the client's player 1
    Players[1].Money = 10000;
    ASSERT_EQ(CreateFigure(X, Y, row.BuilderOwner, ftBauer), 1);
    SetMode(TMode::Client);
    // Set just for the call and cleared again, so the host part can learn the builder from the
    // request's bytes and not from this global.
    GameState.BuilderFigure = 1;
    NetPlaceBuilding(X - 2, Y, 1, 1, btBauernhof);
    GameState.BuilderFigure = 0;
    ASSERT_EQ(fixture::Transport().Sent.size(), 1u);
    // A copy, because ClearSent empties the list the bytes live in.
    const std::vector<uint8_t> request = fixture::Transport().Sent[0].Bytes;
    fixture::ClearSent();
    SetMode(TMode::Host);
    // The client still had its 10000 when it asked, so the request went out; only the host's later
    // look at the money refuses it.
    if (!row.HostCanPay) Players[1].Money = 0;
    ReceiveCommandRecord(PlayerIds[1], request);
    EXPECT_EQ(Buildings[1].Owner == 1, row.HostCanPay);
    // In the third row the building is placed but the figure keeps owner 2: a request may use up a
    // figure of its own player only.
    EXPECT_EQ(Figures[1].Owner == NoOwner, row.Released);
  }
}

// The client tests the placement itself before asking. True means that the request was sent, not
// that a building stands, so slot 1 stays free afterwards.
TEST_F(NetCommandsTest, AClientAsksOnlyForAPlacementItsWorldAllows) {
  SetMode(TMode::Client);
  Players[0].Money = 5;
  EXPECT_FALSE(NetPlaceBuilding(X, Y, 0, 1, btBauernhof));  // too poor: the placement stays armed
  EXPECT_FALSE(NetPlaceBuilding(-3, Y, 0, 1, btBauernhof));
  EXPECT_TRUE(fixture::SentMessages().empty());
  Players[0].Money = 10000;
  EXPECT_TRUE(NetPlaceBuilding(X, Y, 0, 1, btBauernhof));
  ASSERT_EQ(fixture::SentMessages().size(), 1u);
  EXPECT_EQ(fixture::SentMessages()[0].Code, 100);
  EXPECT_EQ(Buildings[1].Owner, NoOwner);  // it comes with the host's answer
}

// The person is not released by a request of its own (106). The host does that together with the
// placement, so a refused founding costs the client nothing.
TEST_F(NetCommandsTest, AClientFoundingABuildingSendsOnlyTheRequest) {
  ASSERT_EQ(CreateFigure(X, Y, 0, ftBauer), 1);
  Figures[1].Selected = 1;
  GameState.MovingBuilding = 1;
  SetMode(TMode::Client);
  BuildWithSelectedPerson(0, 0, btBauernhof);
  std::vector<int32_t> codes;
  for (const auto& m : fixture::SentMessages()) codes.push_back(m.Code);
  EXPECT_EQ(codes, (std::vector<int32_t>{100}));
  EXPECT_EQ(Figures[1].Owner, 0);
}

// Most inputs lie just outside a valid range: player 4 after 0 to 3, figure 401 after 400,
// building slot 512 after 511, coordinate 224 after 223. Slot 0 counts as invalid for both figures
// and buildings.
TEST_F(NetCommandsTest, ApplyFunctionsRejectOutOfRangeInput) {
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 0, btBauernhof));
  ASSERT_EQ(CreateFigure(X + 10, Y, 1, ftBauer), 1);
  SetMode(TMode::Client);
  // The requests run one after another on the same world and each is compared with this one
  // snapshot, so the first reported index names the request that changed something.
  const auto before = fixture::Snapshot();
  const std::function<void()> requests[] = {
      [] { CreditMoney(4, 10); },
      [] { CreditMoney(-1, 10); },
      [] { ChargeMoney(255, 10); },
      [] { InsertBuilding(X, Y, 4, btBauernhof); },
      [] { InsertBuilding(X, Y, 0, 40); },
      [] { InsertBuilding(X, Y, 0, -3); },
      [] { InsertBuilding(224, Y, 0, btBauernhof); },
      [] { InsertBuilding(X, -1, 0, btBauernhof); },
      [] { DemolishBuilding(0); },
      [] { DemolishBuilding(512); },
      [] { DemolishBuilding(-7); },
      [] { DemolishBuilding(2); },  // free slot
      [] { ReleaseFigure(0); },
      [] { ReleaseFigure(401); },
      [] { ReleaseFigure(2); },  // free figure
      [] { EXPECT_FALSE(CreateFigureInSlot(0, 5, 5, 0, ftBauer)); },
      [] { EXPECT_FALSE(CreateFigureInSlot(401, 5, 5, 0, ftBauer)); },
      [] { EXPECT_FALSE(CreateFigureInSlot(1, 5, 5, 0, ftBauer)); },  // occupied
      [] { EXPECT_FALSE(CreateFigureInSlot(3, 5, 5, 4, ftBauer)); },
      [] { EXPECT_FALSE(CreateFigureInSlot(3, 5, 5, 0, 29)); },
      [] { EXPECT_FALSE(CreateFigureInSlot(3, 224, 5, 0, ftBauer)); },
      [] { EXPECT_FALSE(CanPlaceBuilding(X, Y, 0, 99999, 401, btBauernhof)); },
      [] { SetGameLost(0); },
      [] { SetGameLost(9); },
  };
  int i = 0;
  for (const auto& request : requests) {
    request();
    // CanPlaceBuilding remembers what it tested; that is all it may change.
    LastTestedPlacement = {};
    LastPlacementPassed = 0;
    EXPECT_TRUE(fixture::Snapshot() == before) << "request " << i;
    ++i;
  }
  EXPECT_EQ(GameResult, 0);
}

// The slot is made dirty first: a fighting flag and a route at its start. Both must be gone
// afterwards, or the new figure would fight or walk on where the slot's last user stopped.
TEST_F(NetCommandsTest, CreateInSlotGivesTheSlotAFreshFigure) {
  Figures[3].FightingFlag = 1;
  GameState.FigureRoute[3].WalkIndex = 0;
  ASSERT_TRUE(CreateFigureInSlot(3, 7, 8, 2, ftSpion));
  EXPECT_EQ(Figures[3].Owner, 2);
  EXPECT_EQ(Figures[3].FightingFlag, 0);
  EXPECT_EQ(GameState.FigureRoute[3].WalkIndex, RouteFinished);
  EXPECT_EQ(GetMapFigure(7, 8), 3);
  EXPECT_EQ(Players[2].FigureCounts[ftSpion], 1);
  EXPECT_EQ(GameState.FigureMaxHitPoints[3], 999);
}

// The month sums follow player 0, the local one: 70 in and 30 out give 70 and -30, and the 500s of
// players 1 and 2 do not show. Charges are summed as negative numbers.
TEST_F(NetCommandsTest, MoneyKeepsTheLocalMonthSums) {
  CreditMoney(0, 70);
  ChargeMoney(0, 30);
  CreditMoney(1, 500);
  ChargeMoney(2, 500);
  EXPECT_EQ(GameState.MonthCredits, 70);
  EXPECT_EQ(GameState.MonthCharges, -30);
  Players[3].Money = INT32_MIN + 5;
  ChargeMoney(3, 100);  // saturates instead of wrapping to a fortune
  EXPECT_EQ(Players[3].Money, INT32_MIN);
}

// Each check uses another tile and changes one thing on it, so ground, terrain and a standing
// figure are each shown to block a tile alone. Terrain as such does not block: 156 leaves the tile
// free and 128 does not. A tile off the map is not free either.
TEST_F(NetCommandsTest, LostGameAndFreeTiles) {
  SetGameLost(6);
  EXPECT_EQ(GameResult, 2);
  EXPECT_EQ(GameState.LoseReason, 6);
  EXPECT_TRUE(IsTileFreeForFigure(5, 5));
  GroundLayer.Cells[CellIndex(5, 5)] = 1787;
  EXPECT_FALSE(IsTileFreeForFigure(5, 5));
  SetMapTerrain(6, 6, 156);
  EXPECT_TRUE(IsTileFreeForFigure(6, 6));
  SetMapTerrain(6, 6, 128);
  EXPECT_FALSE(IsTileFreeForFigure(6, 6));
  SetMapFigure(7, 7, 3);
  EXPECT_FALSE(IsTileFreeForFigure(7, 7));
  EXPECT_FALSE(IsTileFreeForFigure(-1, 0));
}

}  // namespace

#include "multiplayer/MultiplayerBindings.h"

namespace {

// The bindings are made once, before any role is set, and must read the role at each call: the
// same NetReleaseFigure asks with 106 as a client and releases the figure itself as soon as IsHost
// is 1.
TEST_F(NetCommandsTest, MovementAndCombatFollowTheAuthorityOnceBound) {
  BindMultiplayerOutcalls();
  ASSERT_EQ(CreateFigure(X, Y, 0, ftBauer), 1);
  NetworkGame = 1;
  IsHost = 0;
  EXPECT_FALSE(NetOutcalls.HasWorldAuthority());
  NetOutcalls.NetReleaseFigure(1);
  EXPECT_EQ(Figures[1].Owner, 0);  // a client only asks
  ASSERT_EQ(fixture::SentMessages().size(), 1u);
  EXPECT_EQ(fixture::SentMessages()[0].Code, 106);
  IsHost = 1;
  EXPECT_TRUE(NetOutcalls.HasWorldAuthority());
  NetOutcalls.NetReleaseFigure(1);
  EXPECT_EQ(Figures[1].Owner, NoOwner);
  // NetOutcalls is global and would keep its bindings beyond this test.
  fixture::UnbindOutcalls();
}

}  // namespace
