/*
 * Checks the population rules on player 0's record: growth, decline, feeding and the drift of the
 * standing. The fixture seeds the streams afresh and swaps the advisor's outcall for a counter, so
 * hunger shows as a number. Expected growth and decline come from reading ahead on a copy of the
 * player's stream, which has to happen before the real call moves that stream.
 */
#include "simulation/Population.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/WorldFixture.h"
#include "simulation/SeasonOutcalls.h"

namespace {

// At namespace scope because the lambda in SetUp captures nothing and still has to count into it.
int32_t Remarks = 0;

class PopulationTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    SeedGameStreams(9);
    Remarks = 0;
    // Counts remark 0 alone; a call with another remark adds nothing.
    SeasonOutcalls.SayAdvisorW = [](int32_t remark, int32_t) { Remarks += remark == 0; };
  }
  // The number of 2s the next `tries` draws of Random(32) of player 0's stream give.
  static int32_t TwosAhead(int32_t tries) {
    // Drawing from a copy leaves the real stream where it is, so the tested call meets the same
    // numbers.
    TRandomStream copy = PlayerRandom[0];
    int32_t twos = 0;
    for (int32_t i = 0; i < tries; ++i) twos += copy.Next(32) == 2;
    return twos;
  }
  static int32_t Food() { return Players[0].Stocks[gKorn] + Players[0].Stocks[gFisch] + Players[0].Stocks[gVieh]; }
};

TEST_F(PopulationTest, GrowthAndDeclineDrawFromTheOwnStreamOnly) {
  // A negative count draws nothing, and 100000 tries are cut to 200 draws.
  const struct { int32_t Tries, Drawn; } table[] = {{-5, 0}, {0, 0}, {1, 1}, {57, 57}, {200, 200}, {100000, 200}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Tries);
    const uint64_t world = WorldRandom.State();
    Players[0].Inhabitants = 1000;
    const int32_t grown = 1000 + TwosAhead(row.Drawn);
    GrowPopulation(row.Tries);
    EXPECT_EQ(Players[0].Inhabitants, grown);
    // Read ahead again, since growth has moved the stream. At most 200 are lost from 1000 or more,
    // so the lower bound of the decline cannot interfere.
    const int32_t declined = grown - TwosAhead(row.Drawn);
    DeclinePopulation(row.Tries);
    EXPECT_EQ(Players[0].Inhabitants, declined);
    EXPECT_EQ(WorldRandom.State(), world);
    EXPECT_EQ(Players[1].Inhabitants, 0);
  }
}

TEST_F(PopulationTest, DeclineStopsAtTwenty) {
  for (int32_t start : {5, 20, 21, 30}) {
    Players[0].Inhabitants = start;
    // 4000 tries at 1 in 32 would take about 125, far more than the 10 between 30 and the floor.
    for (int32_t i = 0; i < 20; ++i) DeclinePopulation(200);
    EXPECT_EQ(Players[0].Inhabitants, std::min(start, MinDeclineInhabitants)) << start;
  }
}

TEST_F(PopulationTest, FeedingEatsOneUnitPerHundred) {
  const struct {
    int32_t Inhabitants, Korn, Fisch, Vieh;
    int32_t Eaten;  // food gone
    bool Starving;
  } table[] = {
      {1000, 500, 500, 500, 10, false},  // 5 Korn and 3 + 2 of Fisch and Vieh
      {1000, 0, 0, 600, 10, false},      // the rest is taken whole from what there is
      {1000, 1, 2, 3, 6, true},          // too little: everything goes and they starve
      {1000, 4, 3, 3, 10, false},        // just enough is eaten, nobody starves
      {50, 0, 0, 0, 0, false},           // fewer than 100 need nothing
      {5, 0, 0, 0, 0, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Inhabitants << " " << row.Korn << "/" << row.Fisch << "/" << row.Vieh);
    Remarks = 0;
    auto& p = Players[0];
    p.Inhabitants = row.Inhabitants;
    p.Stocks[gKorn] = row.Korn;
    p.Stocks[gFisch] = row.Fisch;
    p.Stocks[gVieh] = row.Vieh;
    // The sum is compared because the split between Fisch and Vieh may vary.
    const int32_t before = Food();
    FeedPopulation();
    EXPECT_EQ(before - Food(), row.Eaten);
    EXPECT_EQ(Remarks, row.Starving ? 1 : 0);
    EXPECT_GE(p.Stocks[gKorn], 0);
    EXPECT_GE(p.Stocks[gFisch], 0);
    EXPECT_GE(p.Stocks[gVieh], 0);
    EXPECT_GE(p.Inhabitants, MinFedInhabitants);
  }
}

TEST_F(PopulationTest, ThousandInhabitantsSplitFiveThreeTwo) {
  // Repeated because either split of the last five units is allowed: 3 + 2 or 2 + 3.
  for (int32_t i = 0; i < 20; ++i) {
    auto& p = Players[0];
    p.Inhabitants = 1000;
    p.Stocks[gKorn] = p.Stocks[gFisch] = p.Stocks[gVieh] = 100;
    FeedPopulation();
    EXPECT_EQ(p.Stocks[gKorn], 95);
    const int32_t fisch = 100 - p.Stocks[gFisch];
    const int32_t vieh = 100 - p.Stocks[gVieh];
    EXPECT_TRUE((fisch == 2 && vieh == 3) || (fisch == 3 && vieh == 2)) << fisch << " " << vieh;
  }
}

TEST_F(PopulationTest, StandingDriftsWithinItsBounds) {
  const struct {
    // End is a resting value: 45 climbs to 46 at level 0, and 46 stays there however many calls
    // follow.
    int32_t Level, Start, End;
  } table[] = {{0, 45, 46}, {0, 46, 46}, {1, 24, 24}, {2, 3, 2}, {3, 3, 2}, {3, 2, 2}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "level " << row.Level << " from " << row.Start);
    SetImageCell("gv04steuer", row.Level);
    Players[0].Standing = row.Start;
    const uint64_t world = WorldRandom.State();
    for (int32_t i = 0; i < 20000; ++i) DriftStanding();
    EXPECT_EQ(Players[0].Standing, row.End);
    EXPECT_EQ(WorldRandom.State(), world);
  }
}

}  // namespace
