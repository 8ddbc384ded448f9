#include "simulation/MonthEnd.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "simulation/SimulationBindings.h"
#include "simulation/SimulationStep.h"
#include "world/EconomyOutcalls.h"
#include "world/Placement.h"

namespace {

class MonthEndTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    fixture::SetSector(100, 0, 124, 224, 1);
    ASSERT_TRUE(PlaceBuilding(20, 20, 0, 0, btBauernhof));
    ASSERT_TRUE(PlaceBuilding(30, 20, 0, 0, btBauernhof));
    const int32_t house = 3;
    ASSERT_TRUE(PlaceBuilding(40, 20, 0, 0, btBuergerhaus));
    Buildings[house].State = 2;
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(PlaceBuilding(120 + 10 * i, 20, 1, 0, btHolzfaellerhuette));
    Players[0].Inhabitants = 100;
    GameState.InhabitantsLastMonth = 100;
  }
  // Upkeep of the fixture: type % 7 per building.
  static constexpr int32_t UpkeepOfPlayer0 = 2 * (btBauernhof % 7) + btBuergerhaus % 7;  // 7
  static constexpr int32_t UpkeepOfPlayer1 = 3 * (btHolzfaellerhuette % 7);              // 18
  static constexpr int32_t CitizenHouseCharge = 2 * 100 / 10;                            // 20
};

TEST_F(MonthEndTest, AccountingFollowsTheTaxTable) {
  const struct { int32_t Level, Tax; } table[] = {{0, 0}, {1, 80}, {2, 160}, {3, 300}, {4, 0}, {-1, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Level);
    Players[0].Money = Players[1].Money = 10000;
    GameState.MonthCredits = GameState.MonthCharges = 0;
    SetImageCell("gv04steuer", row.Level);
    MonthlyAccounting();
    EXPECT_EQ(GameState.MonthTax, row.Tax);
    EXPECT_EQ(Players[0].Money, 10000 - CitizenHouseCharge + row.Tax - UpkeepOfPlayer0);
    EXPECT_EQ(Players[1].Money, 10000 - UpkeepOfPlayer1);
    EXPECT_EQ(Players[2].Money, 10000);
    EXPECT_EQ(GameState.MonthCredits, row.Tax);
    EXPECT_EQ(GameState.MonthCharges, -(CitizenHouseCharge + UpkeepOfPlayer0));
  }
}

TEST_F(MonthEndTest, TheLocalTaxLevelLeavesTheWorldStreamAlone) {
  // Each machine of a network game has its own tax level, so its draws must not
  // move the stream that all machines share.
  for (int32_t level = -1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    WorldRandom.Seed(77);
    const uint64_t before = WorldRandom.State();
    PresentationRandom.Seed(78);
    const uint64_t presentation = PresentationRandom.State();
    PlayerRandom[0].Seed(79);
    const uint64_t own = PlayerRandom[0].State();
    TaxLevelPopulationChange(level);
    EXPECT_EQ(WorldRandom.State(), before);
    EXPECT_EQ(PresentationRandom.State(), presentation);
    // The draws are the local player's own, so a game replays them from its seed.
    EXPECT_EQ(PlayerRandom[0].State() != own, level >= 0 && level <= 3);
  }
}

TEST_F(MonthEndTest, TaxOfFifteenInhabitantsAtLevelOne) {
  Players[0].Inhabitants = 15;
  SetImageCell("gv04steuer", 1);
  MonthlyAccounting();
  EXPECT_EQ(GameState.MonthTax, 12);
}

TEST_F(MonthEndTest, MonthEndShowsAndClearsTheMonthsSums) {
  BindSimulationOutcalls();
  // The tax level's decline is the population's own test; here the sums are fixed.
  EconomyOutcalls.DeclinePopulation = [](int32_t) {};
  SetImageCell("gv04steuer", 3);
  GameState.LevelFee = 2;
  SetImageCell("krankenkurse", 1);
  SetImageCell("Krankenforschung", 3);
  RunMonthEnd();
  const int32_t charges = CitizenHouseCharge + UpkeepOfPlayer0 + 20 + 10 + 30;
  // The hospital's costs (courses 1, research 3) are paid after the sums are shown,
  // so they open the next month's sums.
  const int32_t hospital = 30 + 90;
  EXPECT_EQ(Players[0].Money, 10000 + 300 - charges - hospital);
  // The income beside "Einnahmen", the expenses beside "Ausgaben".
  EXPECT_EQ(GetLabelText("Statistikeinnahmen"), "300");
  EXPECT_EQ(GetLabelText("statistikausgaben"), std::to_string(charges));
  EXPECT_EQ(GameState.MonthCredits, 0);
  EXPECT_EQ(GameState.MonthCharges, -hospital);
}

TEST_F(MonthEndTest, FoodAndInhabitantTrends) {
  const struct { int32_t FoodChange, Cell; } table[] = {{101, 1}, {100, 0}, {0, 0}, {-100, 0}, {-101, 2}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.FoodChange);
    GameState.FoodLastMonth = 1000;
    Players[0].Stocks[gKorn] = 500 + row.FoodChange;
    Players[0].Stocks[gFisch] = 300;
    Players[0].Stocks[gVieh] = 200;
    RunMonthEnd();
    EXPECT_EQ(GetImageCell("topversorgung"), row.Cell);
    EXPECT_EQ(GameState.FoodLastMonth, 1000 + row.FoodChange);
  }
  GameState.InhabitantsLastMonth = 90;
  RunMonthEnd();
  EXPECT_EQ(GetImageCell("topeeinwohner"), 1);
  EXPECT_EQ(GetLabelText("Statistikeinwohner"), "10");
  EXPECT_EQ(GameState.InhabitantsLastMonth, 100);
  RunMonthEnd();
  EXPECT_EQ(GetImageCell("topeeinwohner"), 0);
  Players[0].Inhabitants = 95;
  RunMonthEnd();
  EXPECT_EQ(GetImageCell("topeeinwohner"), 2);
  EXPECT_EQ(GetLabelText("Statistikeinwohner"), "-5");
}

TEST_F(MonthEndTest, AMonthOfStepsRunsTheMonthEndOnceAfterTheDayCheck) {
  GameState.Month = 2;
  GameState.LastMonth = 2;
  GameState.Day = 29;
  GameState.LastDay = 29;
  SetImageCell("gv04steuer", 3);
  // The new month and its day 0 arrive in one step: no day job, one month end.
  GameState.Month = 3;
  GameState.Day = 0;
  RunSimulationTick();
  EXPECT_EQ(GameState.LastDay, 0);
  EXPECT_EQ(GameState.LastMonth, 3);
  EXPECT_EQ(Players[1].Money, 10000 - UpkeepOfPlayer1);
  RunSimulationTick();
  EXPECT_EQ(Players[1].Money, 10000 - UpkeepOfPlayer1);
}

TEST_F(MonthEndTest, OnlyTheAuthorityChargesUpkeep) {
  NetworkGame = 1;
  IsHost = 0;
  SetImageCell("gv04steuer", 0);
  MonthlyAccounting();
  // A client changes no money itself; it asks the host for its own player's changes only.
  EXPECT_EQ(Players[0].Money, 10000);
  EXPECT_EQ(Players[1].Money, 10000);
  for (const auto& m : fixture::SentMessages()) {
    EXPECT_TRUE(m.ToHost);
    EXPECT_EQ(m.Words[0], 0) << m.Code;
  }
  ASSERT_FALSE(fixture::SentMessages().empty());
  EXPECT_EQ(fixture::SentMessages().front().Code, 1011);
  EXPECT_EQ(fixture::SentMessages().front().Words[1], CitizenHouseCharge);

  fixture::ClearSent();
  IsHost = 1;
  MonthlyAccounting();
  EXPECT_EQ(Players[1].Money, 10000 - UpkeepOfPlayer1);
  int32_t upkeepMessages = 0;
  for (const auto& m : fixture::SentMessages())
    if (m.Code == 1012 && m.Words[0] == 1) upkeepMessages++;
  EXPECT_EQ(upkeepMessages, 1);  // one building type of player 1 costs upkeep
}

}  // namespace
