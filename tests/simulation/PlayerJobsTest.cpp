/*
 * Checks the jobs that act on the players' affairs: scores, sector influence and its fees, the
 * market rider, the advisor's warnings, and slow changes such as mood. The tests write a small
 * situation straight into the global world tables, run one job, and read its result back from
 * those tables or from its return value. Orders that leave a job pass through outcall tables; some
 * tests replace an entry with a lambda that records into a vector at namespace scope, so that
 * vector has to be cleared before it is used. Player 0 is the player at this machine, which
 * matters for the warnings and the training field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "fixtures/EconomyRecorder.h"
#include "fixtures/WorldFixture.h"
#include "multiplayer/NetCodes.h"
#include "simulation/AdvisorWarnings.h"
#include "simulation/EventOutcalls.h"
#include "simulation/MarketRider.h"
#include "simulation/PlayerDrift.h"
#include "simulation/PlayerScores.h"
#include "simulation/SectorInfluence.h"
#include "simulation/SimulationBindings.h"
#include "world/GameFlags.h"
#include "world/SoundOutcalls.h"
#include "world/Training.h"

namespace {

// Writes the building's record and its map cell together, because jobs find a building by slot and
// also by tile. State, Efficiency, ConstructionStage and the owner's BuildingCounts keep their
// values, so a test that depends on them sets them itself.
int32_t PutBuilding(int32_t slot, int32_t owner, int32_t type, int32_t x, int32_t y) {
  auto& b = Buildings[slot];
  b.Owner = static_cast<uint16_t>(owner);
  b.Type = static_cast<uint16_t>(type);
  b.X = static_cast<uint16_t>(x);
  b.Y = static_cast<uint16_t>(y);
  SetMapBuilding(x, y, static_cast<uint16_t>(slot));
  return slot;
}

// The target equals the position, so the figure starts out with nowhere to go. Unlike PutBuilding
// it leaves the map alone, and it does not raise the owner's FigureCounts.
void PutFigure(int32_t f, int32_t owner, int32_t type, int32_t x, int32_t y) {
  auto& r = Figures[f];
  r.Owner = static_cast<uint16_t>(owner);
  r.Type = static_cast<uint16_t>(type);
  r.X = r.TargetX = x;
  r.Y = r.TargetY = y;
}

class PlayerJobsTest : public fixture::WorldTest {
 protected:
  // Both flags are globals that the fee test changes. Left set, they would make later tests in the
  // same process run as a network game.
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
  }
};

// ---- Scores

TEST_F(PlayerJobsTest, ScoreSteps) {
  // One value is put through both scales. The steps begin just above a round number: 1000 is worth
  // no money points, 1001 is worth 8; 250 inhabitants score 0, 251 score 8.
  const struct {
    int32_t Value, Money, Inhabitants;
  } table[] = {{1000, 0, 16}, {1001, 8, 28}, {3001, 16, 40}, {60000, 80, 80},
               {250, 0, 0},   {251, 0, 8},   {10001, 40, 80}};
  for (const auto& row : table) {
    EXPECT_EQ(MoneyScore(row.Value), row.Money) << row.Value;
    EXPECT_EQ(InhabitantScore(row.Value), row.Inhabitants) << row.Value;
  }
  // The same stock is worth different points depending on the good: 150 of gGold give 8, 150 of
  // gHolz give none.
  EXPECT_EQ(GoodScore(gGold, 150), 8);
  EXPECT_EQ(GoodScore(gHolz, 150), 0);
  EXPECT_EQ(GoodScore(gHolz, 2001), 12);
  EXPECT_EQ(GoodScore(gStoffe, 21), 2);
  EXPECT_EQ(GoodScore(gKorn, 100000), 0);  // good 0 is not counted
  EXPECT_EQ(GoodScore(gNone20, 100000), 0);
}

// The number behind each line is the points that entry adds. Player 1 comes to 113 and player 2 to
// 21, while players 0 and 3 own nothing and must stay at 0.
TEST_F(PlayerJobsTest, ScoreTableFromAPreparedWorld) {
  // The fixture gives players a starting 10000, which would score by itself and spoil the expected
  // zeros.
  for (auto& p : Players) p.Money = 0;
  PutBuilding(1, 1, btBauernhof, 10, 10);       // 1
  PutBuilding(2, 1, btHandelszentrum, 20, 10);  // 9
  PutBuilding(3, 1, btTheater, 30, 10);         // 6
  Buildings[3].ConstructionStage = 3;           // under construction counts alike
  PutBuilding(4, 2, btKirche, 40, 10);          // 8
  PutFigure(1, 1, ftHaendler, 5, 5);            // 7
  PutFigure(2, 1, ftSchmuggler, 6, 5);          // 6
  PutFigure(3, 1, ftFischerboot, 7, 5);         // boats are not scored
  PutFigure(4, 2, ftGouverneur, 8, 5);          // 5
  Players[1].Stocks[gGold] = 150;               // 8
  Players[1].Stocks[gKorn] = 5000;              // good 0: nothing
  Players[1].Money = 20001;                     // 60
  Players[1].Inhabitants = 501;                 // 16
  Players[2].Stocks[gHolz] = 1001;              // 8
  ComputePlayerScores();
  EXPECT_EQ(GameState.PlayerScores[0], 0);
  EXPECT_EQ(GameState.PlayerScores[1], 1 + 9 + 6 + 7 + 6 + 8 + 60 + 16);
  EXPECT_EQ(GameState.PlayerScores[2], 8 + 5 + 8);
  EXPECT_EQ(GameState.PlayerScores[3], 0);
}

TEST_F(PlayerJobsTest, FreeSlotEfficiencyStaysWithin0And100) {
  // Odd slots start at 0 and even ones at 100, the two ends of the range, so a step that
  // overshoots either end shows up at once.
  for (int32_t s = 1; s < BuildingSlots; ++s) Buildings[s].Efficiency = s % 2 ? 0 : 100;
  // An owned building among the free slots: its 77 must survive all 3000 calls, since the walk may
  // touch only slots without an owner.
  PutBuilding(7, 0, btStall, 10, 10);
  Buildings[7].Efficiency = 77;
  int32_t moved = 0;
  for (int32_t i = 0; i < 3000; ++i) RandomWalkBuildingValue();
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    EXPECT_LE(Buildings[s].Efficiency, 100) << s;
    if (Buildings[s].Efficiency != (s % 2 ? 0 : 100)) ++moved;
  }
  EXPECT_EQ(Buildings[7].Efficiency, 77);
  EXPECT_GT(moved, 0);
}

// ---- Sector influence

TEST_F(PlayerJobsTest, InfluenceTable) {
  // At level 0 influence decays, but only above a floor: a citizen house leaves 50 alone and turns
  // 51 into 1. Church setting 3 takes 230 off, so 300 becomes 70, while 51 stops at 0 and does not
  // go negative. Levels 1 to 3 add influence for a fee. A level outside the table, such as 4 or 7,
  // changes nothing and costs nothing.
  const struct {
    int32_t Setting;  // -1 = citizen house
    int32_t Level, Before, After, Fee;
  } table[] = {
      {-1, 0, 50, 50, 0}, {-1, 0, 51, 1, 0},   {-1, 1, 0, 30, 50},  {-1, 2, 0, 40, 100}, {-1, 3, 0, 60, 200},
      {-1, 4, 9, 9, 0},   {0, 0, 500, 500, 0}, {0, 0, 501, 351, 0}, {0, 1, 0, 35, 75},   {0, 2, 0, 55, 125},
      {0, 3, 0, 75, 200}, {1, 0, 101, 0, 0},   {1, 1, 0, 45, 50},   {1, 2, 0, 60, 100},  {1, 3, 0, 80, 150},
      {2, 0, 201, 1, 0},  {2, 1, 0, 30, 50},   {2, 2, 0, 60, 100},  {2, 3, 0, 120, 200}, {3, 0, 51, 0, 0},
      {3, 0, 300, 70, 0}, {3, 1, 0, 10, 60},   {3, 2, 0, 20, 80},   {3, 3, 0, 40, 100},  {3, 7, 5, 5, 0},
  };
  for (const auto& row : table) {
    const TInfluenceChange c = row.Setting < 0 ? CitizenHouseInfluence(row.Before, row.Level)
                                               : ChurchInfluence(row.Before, row.Setting, row.Level);
    EXPECT_EQ(c.Influence, row.After) << row.Setting << "/" << row.Level << "/" << row.Before;
    EXPECT_EQ(c.Fee, row.Fee) << row.Setting << "/" << row.Level;
  }
}

// One recorded request to annex a sector: which sector, and for which player.
struct TAnnex {
  int32_t Sector, Player;
};
// Kept at namespace scope because the recording lambda captures nothing and can reach only
// globals.
std::vector<TAnnex> Annexed;

TEST_F(PlayerJobsTest, ChurchesUseTheirOwnersSettingsAndFeesAreChargedOnce) {
  Annexed.clear();
  EventOutcalls.AnnexSector = [](int32_t s, int32_t h) { Annexed.push_back({s, h}); };
  // Sector 130 is read back below as influence column 2, and sector 131 in the next test as column
  // 3: the column is the sector number less 128.
  fixture::SetSector(0, 0, 50, 50, 130);
  PutBuilding(1, 0, btKirche, 10, 10);
  PutBuilding(2, 1, btKirche, 20, 10);
  PutBuilding(3, 1, btBuergerhaus, 30, 10);
  Buildings[3].State = 3;
  // The index is the church setting and the value its level. Level 9 is outside the table, so
  // those settings add no influence and no fee, and only the levels noted here count.
  Players[0].ChurchSettings[0] = 3;  // 75, fee 200
  Players[0].ChurchSettings[1] = 9;
  Players[0].ChurchSettings[2] = 9;
  Players[0].ChurchSettings[3] = 9;
  Players[1].ChurchSettings[0] = 1;  // 35, fee 75
  Players[1].ChurchSettings[1] = 1;  // 45, fee 50
  Players[1].ChurchSettings[2] = 9;
  Players[1].ChurchSettings[3] = 9;
  GameState.AnnexThreshold = 2250;
  RunSectorInfluence();
  EXPECT_EQ(GameState.SectorInfluence[0][2], 75);
  EXPECT_EQ(GameState.SectorInfluence[1][2], 60 + 35 + 45);  // the citizen house comes first
  EXPECT_EQ(Players[0].Money, 10000 - 200);
  EXPECT_EQ(Players[1].Money, 10000 - 200 - 75 - 50);
  EXPECT_TRUE(Annexed.empty());

  // Over the threshold the sector joins the owner; not the home sector.
  GameState.SectorInfluence[1][2] = 2250;
  GameState.HomeSector[1] = 5;
  RunSectorInfluence();
  ASSERT_FALSE(Annexed.empty());
  EXPECT_EQ(Annexed[0].Sector, 130);
  EXPECT_EQ(Annexed[0].Player, 1);
  Annexed.clear();
  // With 130 as player 1's own home the influence is still over the threshold, yet no request may
  // come.
  GameState.HomeSector[1] = 130;
  RunSectorInfluence();
  EXPECT_TRUE(Annexed.empty());

  // A client charges nothing itself and asks for nothing: the host charges every owner once.
  fixture::ClearSent();
  NetworkGame = 1;
  IsHost = 0;
  const int32_t before = Players[1].Money;
  RunSectorInfluence();
  EXPECT_EQ(Players[1].Money, before);
  EXPECT_TRUE(fixture::SentMessages().empty());
  // The host reports each fee as its own message and also takes it from its own copy of the money:
  // 200 + 75 + 50 = 325 for player 1.
  IsHost = 1;
  RunSectorInfluence();
  int32_t charges = 0;
  for (const auto& m : fixture::SentMessages())
    if (m.Code == NetCharge) ++charges;
  EXPECT_EQ(charges, 4);  // 200 of player 0; 200, 75 and 50 of player 1
  EXPECT_EQ(Players[1].Money, before - 325);
}

TEST_F(PlayerJobsTest, InfluenceOverTheThresholdAnnexesTheSectorForTheOwner) {
  // Binds the real outcalls in place of a recorder, so the annexation really rewrites the sector
  // map.
  BindSimulationOutcalls();
  fixture::SetSector(0, 0, 40, 40, 131);
  fixture::SetSector(40, 0, 10, 10, 1);  // player 1's home
  GameState.HomeSector[1] = 1;
  PutBuilding(1, 1, btBuergerhaus, 10, 10);
  Buildings[1].State = 1;  // +30
  GameState.AnnexThreshold = 2250;
  // Each run adds 30: the first reaches 2230, below the threshold, and the second 2260, above it.
  GameState.SectorInfluence[1][3] = 2200;
  RunSectorInfluence();
  EXPECT_EQ(GetMapSector(10, 10), 131);  // 2230: not yet
  RunSectorInfluence();
  // Annexed tiles take the number of the owner's home sector. The opposite corner changes too, the
  // home tiles keep their 1, and the tile outside both sectors stays 0.
  EXPECT_EQ(GetMapSector(10, 10), 1);
  EXPECT_EQ(GetMapSector(39, 39), 1);
  EXPECT_EQ(GetMapSector(45, 5), 1);
  EXPECT_EQ(GetMapSector(60, 60), 0);
}

// Sector 200 would be column 72, past the end of the influence table. The whole world is compared,
// so neither influence nor the fee of 200 for a citizen house in state 3 may appear.
TEST_F(PlayerJobsTest, SectorBeyondTheTableIsLeftAlone) {
  fixture::SetSector(0, 0, 50, 50, 200);
  PutBuilding(1, 0, btBuergerhaus, 10, 10);
  Buildings[1].State = 3;
  const auto before = fixture::Snapshot();
  RunSectorInfluence();
  EXPECT_EQ(fixture::Snapshot(), before);
}

// ---- Market rider

std::vector<int32_t> Visits;

TEST_F(PlayerJobsTest, RiderVisitsOwnBuildingsNeverTheSameTwiceInARow) {
  // Replaces the order to the rider: notes which building stands on the target tile and sets the
  // target directly, so the loop below can let the rider arrive by copying the target to the
  // position.
  NetOutcalls.NetSetFigureTargetBuilding = [](int32_t f, int32_t x, int32_t y) {
    Visits.push_back(GetMapBuilding(x, y));
    Figures[f].TargetX = x;
    Figures[f].TargetY = y;
  };
  Visits.clear();
  SendMarketRiders();
  EXPECT_EQ(GameState.MarktFlag[0], 0);  // no Reiter, no rider
  for (int32_t s : {5, 6, 7}) PutBuilding(s, 0, btMarkt, 10 * s, 20);
  PutBuilding(9, 1, btMarkt, 100, 20);  // another player's
  // PutBuilding does not count buildings, and the rider's choice of type reads the counts, so
  // without this line no Markt would be picked.
  Players[0].BuildingCounts[btMarkt] = 3;
  PutFigure(3, 0, ftReiter, 2, 2);
  // Only draws 20 to 24 out of 25 name the Markt, so many rounds send the rider nowhere. 400
  // rounds leave enough visits to meet all three buildings.
  for (int32_t i = 0; i < 400; ++i) {
    SendMarketRiders();
    Figures[3].X = Figures[3].TargetX;  // the rider arrives
    Figures[3].Y = Figures[3].TargetY;
  }
  EXPECT_EQ(GameState.MarktFigure[0], 3);
  ASSERT_GT(Visits.size(), 10u);
  EXPECT_EQ(std::set<int32_t>(Visits.begin(), Visits.end()), (std::set<int32_t>{5, 6, 7}));
  for (size_t i = 1; i < Visits.size(); ++i) EXPECT_NE(Visits[i], Visits[i - 1]);

  // A rider that dies is released; a figure of another owner in its slot gets no orders.
  Figures[3].Owner = 2;
  Visits.clear();
  for (int32_t i = 0; i < 100; ++i) SendMarketRiders();
  EXPECT_EQ(GameState.MarktFlag[0], 0);
  EXPECT_TRUE(Visits.empty());
}

// Every player without a rider takes its Reiter in the highest slot, whichever
// players need one in the same step and whatever else stands above it.
TEST_F(PlayerJobsTest, EachPlayerTakesItsHighestReiterAsRider) {
  // Orders are discarded; only the choice of rider is under test.
  NetOutcalls.NetSetFigureTargetBuilding = [](int32_t, int32_t, int32_t) {};
  PutFigure(5, 1, ftReiter, 2, 2);
  PutFigure(9, 1, ftReiter, 3, 2);  // the higher of player 1's two
  PutFigure(12, 1, ftBauer, 4, 2);  // higher still, but no Reiter
  PutFigure(7, 3, ftReiter, 5, 2);
  PutFigure(300, 0, ftReiter, 6, 2);
  PutFigure(400, NoOwner, ftReiter, 7, 2);  // a free slot's leftover
  GameState.MarktFlag[0] = 1;               // player 0 has one already, another than the highest
  GameState.MarktFigure[0] = 300;
  PutFigure(350, 0, ftReiter, 8, 2);
  SendMarketRiders();
  // Player 0 keeps rider 300 although slot 350 is higher, because a rider is only looked for when
  // there is none. Player 2 has no Reiter, so both its figure and its flag stay 0.
  const int32_t riders[MaxPlayers] = {300, 9, 0, 7};
  const uint8_t flags[MaxPlayers] = {1, 1, 0, 1};
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    EXPECT_EQ(GameState.MarktFigure[p], riders[p]) << p;
    EXPECT_EQ(GameState.MarktFlag[p], flags[p]) << p;
  }
}

// Each of the 25 draws names a building type, 20..24 the Markt; a player without a
// building of the drawn type is sent nowhere.
TEST_F(PlayerJobsTest, TheRidersTargetTypeFollowsTheDraw) {
  const int32_t types[25] = {12, 1, 2, 5, 6, 7, 8, 9, 11, 14, 16, 17, 19, 24, 25, 30, 31, 32, 34, 35, 23, 23, 23, 23, 23};
  for (int32_t r = 0; r < 25; ++r) {
    SCOPED_TRACE(r);
    for (auto& count : Players[0].BuildingCounts) count = 0;
    // Only the expected type is present, so a draw mapped to another type would yield
    // NoRiderTarget and fail.
    Players[0].BuildingCounts[types[r]] = 1;
    ASSERT_TRUE(fixture::ScriptDraws(WorldRandom, {{25, r}}));
    EXPECT_EQ(PickMarketRiderTarget(0), types[r]);
    Players[0].BuildingCounts[types[r]] = 0;
    // The first pick used up the scripted draw, so the same draw is set up again for the case
    // without a building.
    ASSERT_TRUE(fixture::ScriptDraws(WorldRandom, {{25, r}}));
    EXPECT_EQ(PickMarketRiderTarget(0), NoRiderTarget);
  }
}

// Uses a low and a high slot to show that the search covers the whole range. The result 0 means no
// such building, which is why slot 0 is not used for one.
TEST_F(PlayerJobsTest, RandomBuildingPickReachesEverySlot) {
  PutBuilding(1, 2, btStall, 10, 10);
  PutBuilding(511, 2, btStall, 20, 10);
  std::set<int32_t> seen;
  for (int32_t i = 0; i < 100; ++i) seen.insert(PickRandomBuildingOfType(2, btStall));
  EXPECT_EQ(seen, (std::set<int32_t>{1, 511}));
  EXPECT_EQ(PickRandomBuildingOfType(3, btStall), 0);
}

// ---- Warnings

TEST_F(PlayerJobsTest, ShortageWarningNeedsTheProducerUnlocked) {
  Players[0].Stocks[gKorn] = 300;  // above any 250 + Random(50)
  // A stock of 1 is no shortage for these goods; only an empty stock can raise the warning. Grain
  // is the exception and is compared with a drawn limit.
  for (int32_t g = 1; g < GoodsCount; ++g) Players[0].Stocks[g] = 1;
  EXPECT_TRUE(ShortageWarnings().empty());
  Players[0].Stocks[gBier] = 0;
  EXPECT_TRUE(ShortageWarnings().empty());
  // The wrong producer: unlocking it must not release the warning for gBier, which waits for
  // btKloster.
  GameState.BuildingUnlocked[btSeidenplantage][0] = 1;
  EXPECT_TRUE(ShortageWarnings().empty());
  GameState.BuildingUnlocked[btKloster][0] = 1;
  const auto due = ShortageWarnings();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Group, TAdvisorGroup::W);
  EXPECT_TRUE(due[0].Remark == 20 || due[0].Remark == 21);
  EXPECT_EQ(due[0].Odds, 2500);
  // 249 lies below the lowest possible limit of 250, so the grain warning is certain. It comes
  // ahead of the one for gBier, which is still due.
  Players[0].Stocks[gKorn] = 249;
  EXPECT_EQ(ShortageWarnings().front(), (TAdvisorWarning{TAdvisorGroup::W, 1, 2500}));
}

// Goods of houses that figures found: their warning waits for the founder's training.
TEST_F(PlayerJobsTest, ShortageOfAFoundedHousesGoodWaitsForItsFounder) {
  // Remark and OtherRemark are the two texts that may be drawn for the good; where they are equal
  // there is only one.
  struct TCase {
    int32_t Good, Founder, Remark, OtherRemark;
  };
  const TCase cases[] = {
      {gHolz, ftHolzfaeller, 22, 22},  {gFisch, ftFischer, 2, 2},     {gGold, ftGoldschuerfer, 26, 26},
      {gErz, ftErzbergarbeiter, 8, 7}, {gSeide, ftSeidenbauer, 5, 5}, {gWein, ftWeinbauer, 19, 18},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Good);
    Players[0].Stocks[gKorn] = 300;
    for (int32_t g = 1; g < GoodsCount; ++g) Players[0].Stocks[g] = 1;
    // The rows share one world, so the founder unlocked by the previous row has to be locked
    // again.
    for (auto& flags : GameState.TrainingUnlocked) flags[0] = 0;
    Players[0].Stocks[c.Good] = 0;
    EXPECT_TRUE(ShortageWarnings().empty());
    GameState.TrainingUnlocked[c.Founder][0] = 1;
    const auto due = ShortageWarnings();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(due[0].Remark == c.Remark || due[0].Remark == c.OtherRemark) << due[0].Remark;
  }
}

TEST_F(PlayerJobsTest, PopulationCultureAndDefenceThresholds) {
  Players[0].Money = 250;  // never below a draw of 250
  // With 115 last month, a fall of 15 gives remark 0 and a fall of 14 already gives remark 1.
  GameState.InhabitantsLastMonth = 115;
  Players[0].Inhabitants = 100;
  EXPECT_EQ(PopulationAndMoneyWarnings(), (std::vector<TAdvisorWarning>{{TAdvisorGroup::P, 0, 1500}}));
  Players[0].Inhabitants = 101;
  EXPECT_EQ(PopulationAndMoneyWarnings(), (std::vector<TAdvisorWarning>{{TAdvisorGroup::P, 1, 1500}}));
  Players[0].Inhabitants = INT32_MAX;  // a map's start value: no fall, and no overflow on the way
  EXPECT_EQ(PopulationAndMoneyWarnings(), (std::vector<TAdvisorWarning>{{TAdvisorGroup::P, 1, 1500}}));
  Players[0].Inhabitants = 115;
  SetImageCell("gv04steuer", 2);
  // Negative money lies below any drawn limit. Together with tax level 2 it adds four warnings to
  // the usual one, and the order of the list is part of the expectation.
  Players[0].Money = -1;
  EXPECT_EQ(PopulationAndMoneyWarnings(), (std::vector<TAdvisorWarning>{{TAdvisorGroup::P, 1, 1500},
                                                                        {TAdvisorGroup::P, 2, 8500},
                                                                        {TAdvisorGroup::P, 4, 2500},
                                                                        {TAdvisorGroup::P, 5, 4500},
                                                                        {TAdvisorGroup::K, 10, 4500}}));

  EXPECT_TRUE(CultureWarnings().empty());
  GameState.BuildingUnlocked[btKornlager][0] = 1;
  // The grain gauge warns from 31 on, not at 30, and only once btKornlager is unlocked.
  Players[0].StockGauge[gKorn] = 30;
  EXPECT_TRUE(CultureWarnings().empty());
  Players[0].StockGauge[gKorn] = 31;
  GameState.BuildingUnlocked[btTheater][0] = 1;
  EXPECT_EQ(CultureWarnings(),
            (std::vector<TAdvisorWarning>{{TAdvisorGroup::K, 3, 2500}, {TAdvisorGroup::K, 23, 2500}}));
  // Remark 23 is due while the theatre is unlocked but not built. One theatre removes it, and the
  // grain remark stays.
  Players[0].BuildingCounts[btTheater] = 1;
  EXPECT_EQ(CultureWarnings().size(), 1u);

  EXPECT_TRUE(DefenceWarnings().empty());
  GameState.TrainingUnlocked[ftEroberer][0] = 1;
  // Three Eroberer cause no remark, four do, and none at all causes two, each drawn from its own
  // range of texts.
  Players[0].FigureCounts[ftEroberer] = 3;
  EXPECT_TRUE(DefenceWarnings().empty());
  Players[0].FigureCounts[ftEroberer] = 4;
  EXPECT_EQ(DefenceWarnings(), (std::vector<TAdvisorWarning>{{TAdvisorGroup::S, 3, 2500}}));
  Players[0].FigureCounts[ftEroberer] = 0;
  const auto none = DefenceWarnings();
  ASSERT_EQ(none.size(), 2u);
  EXPECT_GE(none[0].Remark, 4);
  EXPECT_LE(none[0].Remark, 6);
  EXPECT_GE(none[1].Remark, 15);
  EXPECT_LE(none[1].Remark, 18);
  // With only the tower unlocked and none built, the first remark is drawn from 7 to 9 and the
  // second is fixed.
  GameState.TrainingUnlocked[ftEroberer][0] = 0;
  GameState.BuildingUnlocked[btWachturm][0] = 1;
  const auto tower = DefenceWarnings();
  ASSERT_EQ(tower.size(), 2u);
  EXPECT_GE(tower[0].Remark, 7);
  EXPECT_LE(tower[0].Remark, 9);
  EXPECT_EQ(tower[1].Remark, 10);
}

// Ids of the advisor's speeches in the order they were played.
std::vector<int32_t> SpokenIds;

TEST_F(PlayerJobsTest, WarningsAreSilentWhileCoolingDownOrEarly) {
  SpokenIds.clear();
  SoundOutcalls.PlayAdvisorSpeech = [](int32_t id, int32_t) { SpokenIds.push_back(id); };
  // A fixed seed makes the draws, and with them the spoken warnings, the same in every run.
  PresentationRandom.Seed(3);
  GamePaused = 0;
  AdvisorRemarksOn = 1;
  // An empty grain stock keeps at least one warning due throughout, so silence can only come from
  // the frame counter or the cool-downs.
  Players[0].Stocks[gKorn] = 0;
  // 400 is the last frame count that is still too early. At 401, further down, only the cool-downs
  // hold the warnings back.
  GameFrameCounter = 400;
  for (int32_t i = 0; i < 15000; ++i) IssueAdvisorWarnings();
  EXPECT_TRUE(SpokenIds.empty());
  GameFrameCounter = 401;
  for (auto& c : GameState.AdvisorCooldowns) c = 1000000;
  for (int32_t i = 0; i < 15000; ++i) IssueAdvisorWarnings();
  EXPECT_TRUE(SpokenIds.empty());
  // Every call takes one off the cool-down, even when nothing is said.
  EXPECT_EQ(GameState.AdvisorCooldowns[0], 1000000 - 15000);
  // Once the cool-downs have run out the warnings sound, each at most once a cool-down.
  for (auto& c : GameState.AdvisorCooldowns) c = 0;
  for (int32_t i = 0; i < 30000; ++i) IssueAdvisorWarnings();
  EXPECT_FALSE(SpokenIds.empty());
  EXPECT_LE(std::count(SpokenIds.begin(), SpokenIds.end(), 8259 + 1), 5);
  // The frame counter is a global and would otherwise carry over into later tests.
  GameFrameCounter = 0;
}

// ---- Player drift

TEST_F(PlayerJobsTest, RandomEventLevelAndMood) {
  Players[0].Inhabitants = 2500;
  const uint64_t start = WorldRandom.State(), own = PlayerRandom[0].State();
  // Whether the level rises depends on a draw, so the job is repeated until it does; the limit of
  // 200 ends the loop if it never happens.
  for (int32_t i = 0; i < 200 && GameState.RandomEventLevel == 0; ++i) RaiseRandomEventLevel();
  EXPECT_EQ(GameState.RandomEventLevel, 5);  // 2500 div 400 = 6, at most 5
  // Whether it draws follows this machine's own level: never from the world stream.
  EXPECT_EQ(WorldRandom.State(), start);
  EXPECT_NE(PlayerRandom[0].State(), own);
  GameState.RandomEventLevel = 0;
  // 325 div 400 is 0, so no number of tries raises the level.
  Players[0].Inhabitants = 325;
  for (int32_t i = 0; i < 200; ++i) RaiseRandomEventLevel();
  EXPECT_EQ(GameState.RandomEventLevel, 0);

  Players[0].Standing = 46;
  SetImageCell("topeeinwohner", 1);
  SetImageCell("topversorgung", 1);
  AdjustMood();
  EXPECT_EQ(Players[0].Standing, 46);
  // With both cells at 1 the mood held at 46; with both at 2 it falls by two points in one call.
  SetImageCell("topeeinwohner", 2);
  SetImageCell("topversorgung", 2);
  AdjustMood();
  EXPECT_EQ(Players[0].Standing, 44);

  ResetPlayerWord206();
  EXPECT_EQ(Players[0].GoodValues[0], 5);
}

// The field shows the job's remaining time as it stands. The same job is shown once its owner is
// player 0 and stays hidden while it belongs to player 1.
TEST_F(PlayerJobsTest, TrainingFieldShowsOnlyThisMachinesJobs) {
  const std::string label(TrainingLabel(ftBauer));
  ASSERT_FALSE(label.empty());
  auto& job = GameState.TrainingJobs[4];
  job.Remaining = 321;
  job.Owner = 1;
  SetControlVisible(label, false);
  ShowTrainingField(ftBauer, 4);
  EXPECT_FALSE(IsControlVisible(label));
  job.Owner = 0;
  ShowTrainingField(ftBauer, 4);
  EXPECT_TRUE(IsControlVisible(label));
  EXPECT_EQ(GetLabelText(label), "321");
  // TrainingJobSlots is one past the last valid job index.
  ShowTrainingField(ftBauer, TrainingJobSlots);  // no such job: nothing happens
  ShowTrainingField(ftPrinz, 4);                 // type 23 has no field
}

}  // namespace
