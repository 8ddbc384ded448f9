#include "simulation/PeriodicJobs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/WorldFixture.h"
#include "simulation/OutcallRecorder.h"
#include "simulation/SimulationBindings.h"
#include "simulation/SimulationStep.h"
#include "simulation/TrainedFigure.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Training.h"
#include "world/ViewOutcalls.h"

namespace {

TFigureRecord Figure(int32_t owner, int32_t type, int32_t x, int32_t y) {
  TFigureRecord f{};
  f.Owner = static_cast<uint16_t>(owner);
  f.Type = static_cast<uint16_t>(type);
  f.HitPoints = 999;
  f.X = x;
  f.Y = y;
  return f;
}

class PeriodicJobsTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    BindSimulationOutcalls();  // the step reaches the jobs through the economy's table
  }
};

TEST_F(PeriodicJobsTest, StorageGaugeAndSaleQuotientForEveryCapacity) {
  // A capacity below 38 fills one gauge step per unit instead of dividing by zero;
  // a stock is cut only where production would cut it (above 500 and above capacity).
  const struct {
    int32_t Capacity, Stock;
    int32_t Fill, StockAfter, Quotient;  // quotient of a value of 1000
  } table[] = {
      {0, 50, 7, 50, 0},        // no capacity: the gauge is left alone
      {1, 50, 38, 50, 1000},    // divisor 1; 50 is no stock worth cutting
      {37, 600, 38, 500, 1000},  // divisor 1, cut as production cuts: never below 500
      // Above 500 and the capacity: cut to the larger of the two, as production cuts.
      {38, 20, 20, 20, 1000},   {380, 800, 38, 500, 100}, {390, 800, 38, 500, 100}, {1000, 1300, 38, 1000, 38},
      {100, 450, 38, 450, 500}, {380, 0, 0, 0, 0},        {380, -5, 0, -5, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Capacity << " " << row.Stock);
    Players[0].StorageCapacity[gHolz] = row.Capacity;
    Players[0].Stocks[gHolz] = row.Stock;
    Players[0].StockGauge[gHolz] = 7;
    EXPECT_EQ(ComputeSaleQuotient(gHolz, 1000), row.Quotient);
    UpdateStorageFill();
    EXPECT_EQ(Players[0].StockGauge[gHolz], row.Fill);
    EXPECT_EQ(Players[0].Stocks[gHolz], row.StockAfter);
  }
  EXPECT_EQ(ComputeSaleQuotient(-1, 1000), 0);
  EXPECT_EQ(ComputeSaleQuotient(GoodsCount, 1000), 0);
}

TEST_F(PeriodicJobsTest, SupplyRatios) {
  const struct {
    int32_t Stock, Demand, Ratio;
  } table[] = {{0, 0, -1}, {10, 5, 2}, {5, 10, -2}, {1000, 1, 46}, {1, 1000, -46}, {-30, 3, -3}, {7, 7, -1}};
  for (const auto& row : table)
    EXPECT_EQ(SupplyRatio(row.Stock, row.Demand), row.Ratio) << row.Stock << " " << row.Demand;
}

// Each good's demand is the inhabitants divided by its own divisor: at the
// inhabitants where the demand meets a stock of 50 the ratio is -1, one inhabitant
// fewer makes the demand 49 and the ratio 1.
TEST_F(PeriodicJobsTest, EachGoodsDemandHasItsOwnDivisor) {
  const struct {
    int32_t Good, Divisor;
  } table[] = {
      {gKorn, 10},  {gGold, 100},   {gErz, 50},    {gZinn, 70},    {gFisch, 20},          {gKohle, 80},   {gHolz, 40},
      {gStein, 60}, {gPelze, 70},   {gTon, 40},    {gWein, 70},    {gBuecher, 90},        {gTopfwaren, 60},
      {gSchmiedewaren, 50},         {gVieh, 20},   {gBier, 80},    {gWaffen, 100},        {gSanitaetswaren, 100},
      {gStoffe, 40}, {gSeide, 70},
  };
  std::memset(GameState.TrainingUnlocked, 1, sizeof GameState.TrainingUnlocked);
  std::memset(GameState.BuildingUnlocked, 1, sizeof GameState.BuildingUnlocked);
  auto& p = Players[2];
  for (const auto& row : table) {
    SCOPED_TRACE(row.Good);
    ASSERT_TRUE(GoodRatioUnlocked(2, row.Good));
    p.Stocks[row.Good] = 50;
    for (const int32_t less : {0, 1}) {
      p.Inhabitants = row.Divisor * 50 - less;
      UpdatePlayerTotals();
      EXPECT_EQ(p.Balance[row.Good], less == 0 ? -1 : 1) << less;
    }
  }
}

TEST_F(PeriodicJobsTest, MonthlyTotalsOnlyForUnlockedGoods) {
  auto& p = Players[1];
  p.Inhabitants = 3;  // raised to 10
  p.Stocks[gKorn] = 100;
  p.StorageCapacity[gKorn] = 380;
  p.Stocks[gStein] = 100;
  p.Balance[gStein] = 99;
  GameState.TrainingUnlocked[ftBauer][1] = 1;
  // Wein follows its producer's flag, the Weinbauer's.
  GameState.TrainingUnlocked[ftWeinbauer][1] = 1;
  p.Stocks[gWein] = 0;
  UpdatePlayerTotals();
  EXPECT_EQ(p.Inhabitants, 10);
  EXPECT_EQ(p.Balance[gKorn], 46);  // 100 over a demand of 10 div 10 = 1, at most 46
  EXPECT_EQ(p.StockGauge[gKorn], 10);
  EXPECT_EQ(p.Balance[gStein], 99);  // not unlocked
  EXPECT_EQ(p.Balance[gWein], -1);   // 0 / 0 counts as 1 / 1
  EXPECT_EQ(p.StockGauge[gWein], 1);
  EXPECT_TRUE(GoodRatioUnlocked(1, gWein));
  EXPECT_FALSE(GoodRatioUnlocked(0, gWein));
  EXPECT_FALSE(GoodRatioUnlocked(4, gKorn));
}

// The local player's new figure comes out where the player sees it: a door tile a
// house in front hides is passed over for a free tile in sight, and only when no
// try finds one does it serve. Other players' figures keep the door tile.
TEST_F(PeriodicJobsTest, ALocalTrainedFigureComesOutInSight) {
  const struct {
    const char* Name;
    int32_t Owner;
    bool (*Hidden)(int32_t, int32_t);
    bool AtDoor;
  } table[] = {
      {"door in sight", 0, [](int32_t, int32_t) { return false; }, true},
      {"door hidden", 0, [](int32_t x, int32_t y) { return x == 50 && y == 50; }, false},
      {"everything hidden", 0, [](int32_t, int32_t) { return true; }, true},
      {"another player's door hidden", 1, [](int32_t x, int32_t y) { return x == 50 && y == 50; }, true},
  };
  const TViewOutcalls before = ViewOutcalls;
  for (const auto& row : table) {
    SCOPED_TRACE(row.Name);
    fixture::ResetWorld();
    ViewOutcalls.TileHiddenFromView = row.Hidden;
    GameState.TrainingJobs[0] = TTrainingJob{0, 50, 50, ftBauer, static_cast<uint16_t>(row.Owner), 7};
    PlaceTrainedFigure(0);
    int32_t figure = 0;
    for (int32_t f = 1; f < FigureSlots; ++f)
      if (Figures[f].Owner == row.Owner && Figures[f].Type == ftBauer) figure = f;
    ASSERT_NE(figure, 0);
    EXPECT_EQ(Figures[figure].X == 50 && Figures[figure].Y == 50, row.AtDoor);
    if (!row.AtDoor) {
      EXPECT_FALSE(row.Hidden(Figures[figure].X, Figures[figure].Y));
    }
  }
  ViewOutcalls = before;
}

TEST_F(PeriodicJobsTest, TrainingJobCompletesAfterItsTimeAndFreesItsSlot) {
  ASSERT_TRUE(StartTraining(50, 50, 0, 7, 3, ftBauer));
  const int32_t money = Players[0].Money;
  int32_t job = -1;
  for (int32_t j = 0; j < TrainingJobSlots; ++j)
    if (GameState.TrainingJobs[j].Owner == 0) job = j;
  ASSERT_GE(job, 0);
  // The job's time counts every 14 steps: 3 x 14 steps place the figure.
  for (int32_t step = 1; step <= 3 * 14; ++step) {
    RunSimulationTick();
    if (step == 14) {
      EXPECT_TRUE(IsControlVisible("gv0lbauer"));
      EXPECT_EQ(GetLabelText("gv0lbauer"), "2");
    }
    if (step < 3 * 14) {
      EXPECT_EQ(GetMapFigure(50, 50), 0) << step;
    }
  }
  const int32_t figure = GetMapFigure(50, 50);
  ASSERT_TRUE(IsFigureSlot(figure));
  EXPECT_EQ(Figures[figure].Type, ftBauer);
  EXPECT_FALSE(IsControlVisible("gv0lbauer"));
  EXPECT_EQ(GameState.TrainingJobs[job].Owner, NoOwner);
  EXPECT_EQ(GameState.TrainingJobs[job].Remaining, 0);
  // A finished job cannot be cancelled for a refund.
  CancelTrainingAt(0, 7);
  EXPECT_EQ(Players[0].Money, money);
}

TEST_F(PeriodicJobsTest, TrainedFigureMovesAsideFromAnOccupiedTile) {
  ASSERT_TRUE(StartTraining(50, 50, 2, 7, 1, ftHolzfaeller));
  ASSERT_TRUE(StartTraining(50, 50, 2, 7, 1, ftHolzfaeller));
  CountDownTrainingJobs();
  int32_t placed = 0;
  for (int32_t x = 40; x <= 60; ++x)
    for (int32_t y = 40; y <= 60; ++y)
      if (GetMapFigure(x, y) != 0) ++placed;
  EXPECT_EQ(placed, 2);
  EXPECT_NE(GetMapFigure(50, 50), 0);
  EXPECT_EQ(Players[2].FigureCounts[ftHolzfaeller], 2);
}

// Only the machine that runs a player's training places its figure: the search for
// a free tile draws that player's stream, so the world stream stays where the other
// machines' is; a job of a player run elsewhere places nothing here.
TEST_F(PeriodicJobsTest, ATrainedFigureIsPlacedByItsOwnersMachineWithoutTheWorldStream) {
  Figures[1] = Figure(3, ftBauer, 50, 50);
  SetMapFigure(50, 50, 1);
  const uint64_t world = WorldRandom.State(), own = PlayerRandom[2].State();
  PlayerEconomyOutcalls.OwnsPlayer = [](int32_t player) { return player == 2; };
  ASSERT_TRUE(StartTraining(50, 50, 2, 7, 1, ftHolzfaeller));
  ASSERT_TRUE(StartTraining(50, 50, 1, 7, 1, ftHolzfaeller));
  CountDownTrainingJobs();
  EXPECT_EQ(WorldRandom.State(), world);
  EXPECT_NE(PlayerRandom[2].State(), own);
  EXPECT_EQ(Players[2].FigureCounts[ftHolzfaeller], 1);  // moved aside from the Bauer
  EXPECT_EQ(Players[1].FigureCounts[ftHolzfaeller], 0);  // its own machine places it
}

TEST_F(PeriodicJobsTest, RepairsNeverPassFullCondition) {
  Buildings[1].Owner = 0;
  Buildings[1].Condition = 990;
  Buildings[2].Owner = 0;
  Buildings[2].Condition = 999;
  Buildings[3].Owner = 0;
  Buildings[3].Condition = 100;
  for (auto& b : Buildings)
    if (b.Owner == NoOwner) b.Condition = 999;
  WorldRandom.Seed(5);
  TRandomStream replay;
  replay.Seed(5);
  for (int32_t month = 0; month < 30; ++month) {
    const int32_t before1 = Buildings[1].Condition, before3 = Buildings[3].Condition;
    const int32_t r1 = before1 < 999 ? replay.Next(50) : 0;
    const int32_t r3 = replay.Next(50);
    RepairBuildings();
    EXPECT_EQ(Buildings[1].Condition, before1 + r1 <= 999 ? before1 + r1 : before1);
    EXPECT_EQ(Buildings[3].Condition, before3 + r3 <= 999 ? before3 + r3 : before3);
    EXPECT_LE(Buildings[1].Condition, 999);
  }
  EXPECT_EQ(Buildings[2].Condition, 999);
}

TEST_F(PeriodicJobsTest, PursuersFollowALivingTargetOnlyFromTheAuthority) {
  auto pursue = [](int32_t f, int32_t target) {
    Figures[f].Owner = 0;
    Figures[f].HitPoints = 999;
    Figures[f].HeadingForFigureFlag = 1;
    Figures[f].TargetFigure = target;
    Figures[f].TargetX = 10;
    Figures[f].TargetY = 10;
  };
  pursue(1, 2);  // target moved away
  pursue(3, 4);  // target released
  pursue(5, 6);  // target still where it was
  pursue(7, 999);
  Figures[2] = Figure(1, ftBauer, 12, 10);
  Figures[6] = Figure(1, ftBauer, 10, 10);
  for (bool authority : {true, false}) {
    SCOPED_TRACE(authority);
    RecordOutcalls(authority);
    // The pursuit runs on a draw of 2 out of 8; try until it ran.
    for (int i = 0; i < 200 && RecordedOutcalls.empty(); ++i) PursueTargets();
    if (authority)
      EXPECT_EQ(RecordedOutcalls, (std::vector<TOutcall>{{"NetSetFigureTargetFigure", {1, 12, 10}}}));
    else
      EXPECT_TRUE(RecordedOutcalls.empty());
  }
}

TEST_F(PeriodicJobsTest, SmugglerTargetIsNearbyWaterFromThePlayersOwnStream) {
  for (int32_t x = 40; x < 60; ++x)
    for (int32_t y = 40; y < 60; ++y) GroundLayer.Cells[CellIndex(x, y)] = 1780;
  Figures[9] = Figure(0, ftSchmuggler, 38, 45);
  const uint64_t world = WorldRandom.State();
  for (int i = 0; i < 20 && GameState.SmugglerRecords[0].Figure == 0; ++i) ChooseSmugglerTarget();
  const auto& r = GameState.SmugglerRecords[0];
  ASSERT_EQ(r.Figure, 9);
  EXPECT_EQ(GetMapGround(r.TargetX, r.TargetY), 1780);
  EXPECT_LE(std::abs(r.TargetX - 38), 6);
  EXPECT_EQ(r.StartX, 38);
  EXPECT_EQ(r.StartY, 45);
  EXPECT_EQ(WorldRandom.State(), world);

  // A smuggler on its way (same column, another row) keeps its target.
  Figures[9].Y = 46;
  const auto kept = r;
  ChooseSmugglerTarget();
  EXPECT_EQ(GameState.SmugglerRecords[0].TargetX, kept.TargetX);
  EXPECT_EQ(GameState.SmugglerRecords[0].TargetY, kept.TargetY);
  // A recorded figure number from nowhere is no figure.
  GameState.SmugglerRecords[0].Figure = 100000;
  ChooseSmugglerTarget();
  EXPECT_EQ(GameState.SmugglerRecords[0].Figure, 9);
}

TEST_F(PeriodicJobsTest, LocalTotals) {
  auto& p = Players[0];
  p.BuildingCounts[btHaupthaus] = 1;
  p.BuildingCounts[btArena] = 3;
  p.BuildingCounts[btMarkt] = 1;
  p.BuildingCounts[btSpinnerei] = 2;
  p.BuildingCounts[btBauernhof] = 1;
  p.FigureCounts[ftSpion] = 4;
  p.BuildingCounts[btWachturm] = 1;
  p.BuildingCounts[btKirche] = 1;
  Players[1].BuildingCounts[btKloster] = 5;  // not the local player's
  GameState.RandomEventLevel = 2;
  GameState.LocalTotals[4] = 45;
  RecountLocalTotals();
  EXPECT_EQ(GameState.LocalTotals[0], 14 + 9);
  EXPECT_EQ(GameState.LocalTotals[1], 8 + 3 + 4 + 20);
  EXPECT_EQ(GameState.LocalTotals[2], 10 + 7);
  EXPECT_EQ(GameState.LocalTotals[3], 16);
  EXPECT_EQ(GameState.LocalTotals[4], 1);
}

// Each kind of holding adds its own amount to its total once, however many the
// player has; the neighbours of the trade group differ.
TEST_F(PeriodicJobsTest, EachHoldingAddsItsOwnAmountOnce) {
  const struct {
    int32_t Type;
    bool Figure;
    int32_t Total, Amount;
  } table[] = {
      {btHafen, false, 1, 6},        {btMarkt, false, 1, 8},         {btHandelszentrum, false, 1, 8},
      {btWeingut, false, 1, 4},      {btSeidenplantage, false, 1, 3}, {btTongrube, false, 1, 3},
      {btAusbildungshaus, false, 0, 12}, {btHaupthaus, false, 0, 14}, {btBuergerhaus, false, 0, 9},
      {btWaffenmeisterei, false, 2, 10}, {ftEroberer, true, 2, 7},   {btKathedrale, false, 3, 16},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Type << (row.Figure ? " figure" : ""));
    auto& p = Players[0];
    for (auto& c : p.BuildingCounts) c = 0;
    for (auto& c : p.FigureCounts) c = 0;
    GameState.RandomEventLevel = 0;
    (row.Figure ? p.FigureCounts : p.BuildingCounts)[row.Type] = 2;
    RecountLocalTotals();
    for (int32_t t = 0; t < 4; ++t) EXPECT_EQ(GameState.LocalTotals[t], t == row.Total ? row.Amount : 0) << t;
  }
}

TEST_F(PeriodicJobsTest, MonthEndCostsOfHospitalSubsidiesAndTribute) {
  const struct {
    int32_t Research, Courses, Subsidy, Tribute, Fund;
    int32_t Money, FundAfter, StandingAfter;
  } table[] = {
      {0, 0, 0, 0, 50, 10000, 0, 24 + 1 - 1},  // tax level 1: +1; tribute 0: -1
      {1, 3, 1, 1, 0, 10000 - 30 - 90 - 20 * 300 - 500, 500, 25},
      {2, 2, 3, 3, 100, 10000 - 60 - 60 - 20 * 900 - 2000, 2100, 26},
      {9, 0, 0, 2, 0, 10000 - 1000, 1000, 25},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Research << " " << row.Tribute);
    Players[0].Money = 10000;
    Players[0].Standing = 24;
    GameState.AdvisorFund = row.Fund;
    SetImageCell("Krankenforschung", row.Research);
    SetImageCell("krankenkurse", row.Courses);
    SetImageCell("Tribute", row.Tribute);
    SetImageCell("gv04steuer", 1);
    for (auto& level : GameState.Subsidies[0]) level = row.Subsidy;
    UpdateHealthAndArena();
    PaySubsidies();
    PayTribute();
    EXPECT_EQ(Players[0].Money, row.Money);
    EXPECT_EQ(GameState.AdvisorFund, row.FundAfter);
    EXPECT_EQ(Players[0].Standing, row.StandingAfter);
    EXPECT_EQ(Players[1].Money, 10000);
  }
}

TEST_F(PeriodicJobsTest, HealthAndArena) {
  auto& p = Players[0];
  p.Inhabitants = 400;
  p.StockGauge[gSanitaetswaren] = 0;  // no hospital base: full health
  UpdateHealthAndArena();
  EXPECT_EQ(p.Word10, 46);
  p.StockGauge[gSanitaetswaren] = 20;  // 400 / 20 = 20, research 0 +2, courses 3 -3
  SetImageCell("krankenkurse", 3);
  UpdateHealthAndArena();
  EXPECT_EQ(p.Word10, 19);
  p.Inhabitants = 100000;
  UpdateHealthAndArena();
  EXPECT_EQ(p.Word10, 46);

  SetImageCell("vorstellungen39", 2);
  const uint64_t world = WorldRandom.State();
  UpdateHealthAndArena();
  EXPECT_GE(p.ArenaVisitors, 24 - 3);
  EXPECT_LE(p.ArenaVisitors, 24 + 3);
  EXPECT_EQ(WorldRandom.State(), world);  // the arena is this player's own business

  p.Standing = 45;
  SetImageCell("gv04steuer", 3);
  UpdateHealthAndArena();
  EXPECT_EQ(p.Standing, 45);
  SetImageCell("gv04steuer", 0);
  p.Standing = 0;
  UpdateHealthAndArena();
  EXPECT_EQ(p.Standing, 0);
}

}  // namespace
