/*
 * Checks how RunEndTests settles a game: a loss with its reason and message, a win by goal, the
 * clearing of negative stocks, and the notice of a network win. The fixture gives player 0 values
 * that neither win nor lose, so each test changes only what it needs and reads the outcome from
 * GameResult, where 1 is a win and 2 a loss. All of this is global state, so a test that needs a
 * second case sets the world up again.
 */
#include "simulation/EndTests.h"

#include <gtest/gtest.h>

#include "GoalFixture.h"
#include "multiplayer/PelkNet.h"
#include "simulation/MissionGoals.h"
#include "simulation/SeasonOutcalls.h"

namespace {

using namespace goals;

class EndTestsTest : public GoalWorldTest {
 protected:
  void SetUp() override {
    GoalWorldTest::SetUp();
    GameEndMessage.clear();
    SeedGameStreams(3);
    SeasonOutcalls.SendPlayerLost = SendPlayerLost;
    auto& p = Players[0];
    p.Inhabitants = 200;
    p.Money = 0;
    p.Standing = 24;
    AddBuilding(0, btHaupthaus);
  }
  // The comparison adds 1 for each sent message with code 112 and 0 for others.
  static int32_t LostMessages() {
    int32_t n = 0;
    for (const auto& m : fixture::SentMessages()) n += m.Code == 112;
    return n;
  }
};

TEST_F(EndTestsTest, LoseTestsAtTheirBoundaries) {
  const struct {
    const char* Name;
    int32_t Inhabitants, Money, Standing;
    bool Haupthaus, Prinz;
    int32_t Reason;
    const char* Message;
  } table[] = {
      {"debts allowed", 200, -400, 24, true, false, lrNone, ""},
      {"too many debts", 200, -401, 24, true, false, lrDebts, "Zu viel Schulden, Spiel beendet."},
      {"too few", 119, 0, 24, true, false, lrFewInhabitants, "Sie haben zu wenig Einwohner"},
      {"enough", 150, 0, 24, true, false, lrNone, ""},
      {"no ruler", 200, 0, 24, false, false, lrNoRuler, ""},
      {"the prince rules", 200, 0, 24, false, true, lrNone, ""},
      {"low standing", 200, 0, 2, true, false, lrNoStanding, ""},
      {"standing 3 holds", 200, 0, 3, true, false, lrNone, ""},
      // Several at once: the first stands, with its own message.
      {"debts and standing", 200, -401, 2, false, false, lrDebts, "Zu viel Schulden, Spiel beendet."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Name);
    // The framework has already run SetUp once, so TearDown comes first to close that world.
    TearDown();
    SetUp();
    auto& p = Players[0];
    p.Inhabitants = row.Inhabitants;
    p.Money = row.Money;
    p.Standing = row.Standing;
    p.BuildingCounts[btHaupthaus] = row.Haupthaus ? 1 : 0;
    if (row.Prinz) AddFigure(0, ftPrinz);
    // Stops at the first result; a row that expects no loss must survive all 200 calls.
    for (int32_t i = 0; i < 200 && GameResult == 0; ++i) RunEndTests();
    EXPECT_EQ(GameResult, row.Reason == lrNone ? 0 : 2);
    EXPECT_EQ(GameState.LoseReason, row.Reason);
    EXPECT_EQ(GameEndMessage, row.Message);
  }
}

TEST_F(EndTestsTest, AnothersGoalLosesWithItsNumberAndKeepsAnEarlierReason) {
  GameState.GoalIds[2] = 3;
  Players[2].Inhabitants = 1500;
  RunEndTests();
  EXPECT_EQ(GameResult, 2);
  EXPECT_EQ(GameState.LoseReason, lrGoalOfPlayer0 + 2);
  EXPECT_EQ(GameState.GoalReached, 3);

  TearDown();
  SetUp();
  GameState.GoalIds[2] = 3;
  Players[2].Inhabitants = 1500;
  // Debts and player 2's goal now hold in the same call; the debts win, and GoalReached stays 0.
  Players[0].Money = -1000;
  RunEndTests();
  EXPECT_EQ(GameState.LoseReason, lrDebts);
  EXPECT_EQ(GameState.GoalReached, 0);
}

TEST_F(EndTestsTest, AWinIsNotUndoneAndTheLoopStaysInRange) {
  GameState.LastPlayerIndex = 9;
  GameState.GoalIds[0] = 25;
  Players[0].Money = 20001;
  RunEndTests();
  EXPECT_EQ(GameResult, 1);
  // A standing of 0 would lose an open game, as the table's standing of 2 does.
  Players[0].Standing = 0;
  RunEndTests();
  EXPECT_EQ(GameResult, 1);
  EXPECT_EQ(GameState.LoseReason, 0);
}

TEST_F(EndTestsTest, NegativeStocksOfEveryPlayerAreCleared) {
  Players[3].Stocks[gHolz] = -5;
  Players[1].Production[gKorn] = -2;
  Players[1].Stocks[gKorn] = 7;
  RunEndTests();
  EXPECT_EQ(Players[3].Stocks[gHolz], 0);
  EXPECT_EQ(Players[1].Production[gKorn], 0);
  EXPECT_EQ(Players[1].Stocks[gKorn], 7);
}

TEST_F(EndTestsTest, ANetworkWinIsToldToTheOthersOnce) {
  NetworkGame = 1;
  IsHost = 1;
  Players[0].Inhabitants = 0;  // no lose tests in a network game
  GameState.GoalIds[1] = 25;
  Players[1].Money = 50000;  // another's goal is theirs to report
  RunEndTests();
  // Neither player 0's missing inhabitants nor player 1's fulfilled goal ends the game here.
  EXPECT_EQ(GameResult, 0);
  GameState.GoalIds[0] = 25;
  Players[0].Money = 20001;
  RunEndTests();
  RunEndTests();
  EXPECT_EQ(GameResult, 1);
  // Two calls after the win still give three messages; telling it again would make six.
  EXPECT_EQ(LostMessages(), 3);
}

}  // namespace
