#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MapViewFixture.h"
#include "graphics/DefenceReach.h"
#include "multiplayer/DefenceDamageMessage.h"
#include "multiplayer/NetTransport.h"
#include "world/GameFlags.h"

namespace {
std::vector<int32_t> demolished, released;
bool authority = true;

class DefenceScan : public MapViewFixture {
 protected:
  void SetUp() override {
    MapViewFixture::SetUp();
    demolished.clear();
    released.clear();
    authority = true;
    NetOutcalls.HasWorldAuthority = [] { return authority; };
    NetOutcalls.NetDemolishBuilding = [](int32_t slot) { demolished.push_back(slot); };
    NetOutcalls.NetReleaseFigure = [](int32_t figure) { released.push_back(figure); };
    GameState.LocalPlayer = 0;
    // Reach list 0: one offset (0, 0), so a cannon at (x, y) aims at (x + 3, y - 2).
    GameState.RevealOffsetLast[0] = 0;
    // The view far away, so the cannon is not drawn and deals the damage itself.
    Scroll(0, 0);
  }
  int32_t Cannon(int32_t slot, int32_t x, int32_t y, int32_t owner = 0) {
    Buildings[slot] = TBauSpritesInfoIndex{};
    Buildings[slot].X = static_cast<uint16_t>(x);
    Buildings[slot].Y = static_cast<uint16_t>(y);
    Buildings[slot].Owner = static_cast<uint16_t>(owner);
    Buildings[slot].Type = btKanonenstellung;
    return slot;
  }
  int32_t Target(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t condition) {
    Buildings[slot] = TBauSpritesInfoIndex{};
    Buildings[slot].Owner = static_cast<uint16_t>(owner);
    Buildings[slot].Type = btBauernhof;
    Buildings[slot].Condition = condition;
    SetMapBuilding(x, y, static_cast<uint16_t>(slot));
    return slot;
  }
  // One scan over slots 1..16; returns its result.
  bool Scan() {
    ViewState.DefenceScanCountdown = 1;
    ViewState.DefenceScanSlot = 0;
    return ScanDefences();
  }
};
}  // namespace

TEST_F(DefenceScan, EveryTenthCallScansSixteenSlots) {
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);
  ViewState.DefenceScanCountdown = 10;
  int32_t results = 0;
  for (int32_t call = 1; call <= 30; ++call) results += ScanDefences();
  // Calls 10, 20 and 30 scan; the first covers slots 1..16, the next two 17..48.
  EXPECT_EQ(results, 1);
  EXPECT_EQ(ViewState.DefenceScanSlot, 48);
  EXPECT_EQ(ViewState.BlinkRefreshBand, 3);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(103, 98)], 10);
}

TEST_F(DefenceScan, DamageAroundTheTargetHitsWhateverStandsThere) {
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);  // centre: -60
  Target(4, 104, 98, 2, 100);  // neighbour: -30
  Target(5, 102, 97, 0, 100);  // the cannon owner's own building: hit too
  Target(6, 105, 98, 1, 100);  // outside the 3 x 3
  Target(7, 103, 99, 1, 20);   // falls below 1 and is removed
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Buildings[3].Condition, 40);
  EXPECT_EQ(Buildings[4].Condition, 70);
  EXPECT_EQ(Buildings[5].Condition, 70);
  EXPECT_EQ(Buildings[6].Condition, 100);
  EXPECT_EQ(Buildings[7].Condition, 0);
  EXPECT_EQ(demolished, (std::vector<int32_t>{7}));
}

TEST_F(DefenceScan, FiguresAroundAFigureTarget) {
  Cannon(2, 50, 50);
  PlaceFigure(1, 53, 48, 1, ftBauer);
  PlaceFigure(2, 54, 48, 0, ftBauer);  // the cannon owner's own: hit too
  PlaceFigure(3, 52, 49, 3, ftWolf);   // an animal next to it is hit
  Figures[3].Owner = 3;
  PlaceFigure(4, 53, 47, 2, ftBauer);
  Figures[4].HitPoints = 250;
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Figures[1].HitPoints, 999 - 600);
  EXPECT_EQ(Figures[2].HitPoints, 999 - 300);
  EXPECT_EQ(Figures[3].HitPoints, 999 - 300);
  EXPECT_EQ(Figures[4].HitPoints, 0);
  EXPECT_EQ(released, (std::vector<int32_t>{4}));
}

TEST_F(DefenceScan, AHostSendsTheDamageShortOfRemovalToEveryMachine) {
  TRecordingTransport transport;
  SetNetTransport(&transport);
  NetworkGame = 1;
  IsHost = 1;
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);  // centre: 40 left
  Target(4, 104, 98, 2, 100);  // neighbour: 70 left
  Target(7, 103, 99, 1, 20);   // removed: through its own message, not this one
  EXPECT_TRUE(Scan());
  std::vector<std::vector<int32_t>> sent;
  for (const auto& record : transport.Sent) {
    EXPECT_EQ(record.Code(), NetDefenceDamage);
    EXPECT_EQ(record.To, RouteAll);
    EXPECT_EQ(record.Bytes.size(), 16u);
    sent.push_back({record.Int32At(4), record.Int32At(8), record.Int32At(12)});
  }
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::vector<int32_t>>{{DamagedBuilding, 3, 40}, {DamagedBuilding, 4, 70}}));
  EXPECT_EQ(demolished, (std::vector<int32_t>{7}));

  transport.Sent.clear();  // a client deals no damage and sends none
  authority = false;
  IsHost = 0;
  EXPECT_TRUE(Scan());
  EXPECT_TRUE(transport.Sent.empty());
  NetworkGame = 0;
  SetNetTransport(nullptr);
}

TEST_F(DefenceScan, AnAnimalAloneIsNoTarget) {
  Cannon(2, 50, 50);
  PlaceFigure(1, 53, 48, 1, ftBaer);
  EXPECT_FALSE(Scan());
  EXPECT_EQ(Figures[1].HitPoints, 999);
}

TEST_F(DefenceScan, WithoutAuthorityOnlyMarksAndAlerts) {
  authority = false;
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Buildings[3].Condition, 100);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(103, 98)], 10);
}

TEST_F(DefenceScan, AVisibleCannonLeavesTheDamageToItsShots) {
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);
  VisibleCannonCount = 1;
  VisibleCannons[0] = 2;
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Buildings[3].Condition, 100);
  VisibleCannonCount = 0;
}

TEST_F(DefenceScan, TargetsBeyondTheMapEdgeAreSkipped) {
  // The aim point (224, 5) lies outside: the layer getter's 1 there must not
  // become building slot 1 or figure 1.
  Cannon(2, 221, 7);
  Target(1, 10, 10, 1, 100);
  PlaceFigure(1, 11, 11, 1, ftBauer);
  EXPECT_FALSE(Scan());
  EXPECT_EQ(Buildings[1].Condition, 100);
  EXPECT_EQ(Figures[1].HitPoints, 999);
  // Next to the edge the 3 x 3 keeps to the map.
  Cannon(2, 220, 7);
  Target(3, 223, 5, 1, 100);
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Buildings[3].Condition, 40);
  EXPECT_EQ(Buildings[1].Condition, 100);
}

TEST_F(DefenceScan, WatchTowersMarkWithoutDamage) {
  Buildings[2] = TBauSpritesInfoIndex{};
  Buildings[2].X = 60;
  Buildings[2].Y = 60;
  Buildings[2].Owner = 0;
  Buildings[2].Type = btWachturm;
  Target(3, 60, 60, 2, 100);
  EXPECT_TRUE(Scan());
  EXPECT_EQ(Buildings[3].Condition, 100);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(60, 60)], 10);
}

TEST_F(DefenceScan, OtherPlayersAndUnfinishedBuildingsDoNotScan) {
  Cannon(2, 100, 100, 1);
  Target(3, 103, 98, 2, 100);
  EXPECT_FALSE(Scan());
  Cannon(2, 100, 100, 0);
  Buildings[2].ConstructionStage = 3;
  EXPECT_FALSE(Scan());
}

TEST_F(DefenceScan, SlotAndBandFromASavedGameAreKeptInRange) {
  ViewState.DefenceScanSlot = 5000;
  ViewState.BlinkRefreshBand = -7;
  Scan();
  EXPECT_GE(ViewState.DefenceScanSlot, 0);
  EXPECT_LT(ViewState.DefenceScanSlot, 512);
  EXPECT_GE(ViewState.BlinkRefreshBand, 0);
  EXPECT_LT(ViewState.BlinkRefreshBand, 14);
}

TEST_F(DefenceScan, AlertTextOnlyWithTheSwitch) {
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 100);
  const platform::RECT alert{264, 64, 600, 110};
  ViewState.DefenceScanCountdown = 1;
  DrawMapObjects();
  EXPECT_EQ(CountNonZero(alert), 0);
  ViewSwitches.AttackAlert = true;
  ViewState.DefenceScanCountdown = 1;
  ViewState.DefenceScanSlot = 0;
  ResetFrameCounters();
  DrawMapObjects();
  EXPECT_GT(CountNonZero(alert), 100);
  EXPECT_EQ(FrameCounters.DefenceHits, 1);
  // The frames between scans show no alert.
  FrameSurface->Fill(0);
  DrawMapObjects();
  EXPECT_EQ(CountNonZero(alert), 0);
}

TEST_F(DefenceScan, VisibleCannonJoinsTheListAndMarksItsTargets) {
  Cannon(2, 10, 10);
  Buildings[2].Counters[1] = 7;
  SetMapObject(10, 10, 2);
  GameState.RevealOffsetLast[0] = 4;
  for (int32_t k = 0; k < 5; ++k) {
    GameState.RevealOffsets[0][k][0] = k;
    GameState.RevealOffsets[0][k][1] = 0;
    Target(10 + k, 13 + k, 8, 1, 100);
  }
  ViewState.DefenceScanCountdown = 5;
  DrawMapObjects();
  ASSERT_EQ(VisibleCannonCount, 1);
  EXPECT_EQ(VisibleCannons[0], 2);
  EXPECT_EQ(Buildings[2].Counters[1], 0);
  // Every enemy in reach is marked while shots are still free to aim.
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(13, 8)], 10);
}

TEST_F(DefenceScan, CountersFromASavedGameWithOddValuesStillScan) {
  // The countdown, band and slot are read from saved games as they stand.
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 1000);
  const int32_t extremes[] = {INT32_MAX, INT32_MIN, 1 << 30, -5};
  for (int32_t v : extremes) {
    ViewState.DefenceScanCountdown = v;
    ViewState.BlinkRefreshBand = v;
    ViewState.DefenceScanSlot = v;
    int32_t scans = 0;
    for (int32_t call = 0; call < 10; ++call) {
      const int32_t slotBefore = ViewState.DefenceScanSlot;
      ScanDefences();
      if (ViewState.DefenceScanSlot != slotBefore) ++scans;
    }
    // Within ten frames a scan has run, whatever the countdown held.
    EXPECT_GE(scans, 1) << v;
    EXPECT_GE(ViewState.BlinkRefreshBand, 0);
    EXPECT_LT(ViewState.BlinkRefreshBand, 14);
    EXPECT_GE(ViewState.DefenceScanSlot, 0);
    EXPECT_LT(ViewState.DefenceScanSlot, BuildingSlots);
  }
}

TEST_F(DefenceScan, ReachListsFromASavedGameWithOddValues) {
  // The reach lists stand in the saved game state: any count and any offset is
  // walked without leaving the list or overflowing, and only map tiles are visited.
  Cannon(2, 100, 100);
  Target(3, 103, 98, 1, 1000);
  for (const int32_t last : {INT32_MAX, INT32_MIN, 5000}) {
    GameState.RevealOffsetLast[0] = last;
    GameState.RevealOffsets[0][1][0] = INT32_MAX;
    GameState.RevealOffsets[0][1][1] = INT32_MIN;
    GameState.RevealOffsets[0][2][0] = INT32_MIN;
    GameState.RevealOffsets[0][2][1] = INT32_MAX;
    int32_t visits = 0;
    ForEachReachTile(0, 100, 100, [&](int32_t x, int32_t y) {
      EXPECT_TRUE(InsideMap(x, y));
      ++visits;
    });
    EXPECT_EQ(visits, last < 0 ? 0 : 1001 - 2);  // every (0, 0) offset but the two far ones
    Scan();
  }
}
