// The typed commands: matching, the command mode, numbers in and out of range.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/NetCodes.h"
#include "shell/GameTick.h"
#include "shell/ShellState.h"
#include "shell/TypedCommands.h"
#include "world/Figures.h"

namespace {

class TypedCommands : public ::testing::Test {
 protected:
  // Also called by hand between the cases of a table, so it must restore everything a command may
  // have changed. A PlacementType of 255 means that no building is being placed.
  void SetUp() override {
    fixture::ResetWorld();
    CommandMode = 0;
    ShowAllInOne = ShowHouseList = 0;
    GameResult = 0;
    QuitGame = 0;
    StartingUp = 0;
    GamePaused = 0;
    HelpMode = 0;
    GameState.PlacementType = 255;
  }
  // These flags are global and would outlive the test that ran "exit" or ended the level.
  void TearDown() override {
    QuitGame = 0;
    StartingUp = 0;
    GameResult = 0;
  }
};

TEST_F(TypedCommands, WordsMatchAsPrefixesInTheirOrder) {
  // "HOUSEMASTER" also begins with "house", entry 18. The longer word must stand earlier in the
  // table, or it would be taken for a house command with a malformed number.
  EXPECT_EQ(MatchCommandWord("HOUSEMASTER"), 9);
  EXPECT_EQ(MatchCommandWord("house5"), 18);
  EXPECT_EQ(MatchCommandWord("Larquesimod"), CommandModeWord);
  EXPECT_EQ(MatchCommandWord("hello"), -1);
  EXPECT_EQ(MatchCommandWord(""), -1);
}

TEST_F(TypedCommands, OnlyTheModeWordWorksWithTheModeOff) {
  EXPECT_FALSE(RunTypedCommand("HOTPOINT"));
  EXPECT_EQ(Players[0].Money, 10000);
  EXPECT_TRUE(RunTypedCommand("larquesimod"));
  EXPECT_TRUE(RunTypedCommand("HOTPOINT"));
  EXPECT_EQ(Players[0].Money, 20000);
}

TEST_F(TypedCommands, TheModeWordTwiceLeavesTheModeOffAndClearsTwoDisplays) {
  RunTypedCommand("larquesimod");
  RunTypedCommand("allinone");
  RunTypedCommand("listhouse");
  EXPECT_EQ(ShowAllInOne, 1);
  RunTypedCommand("larquesimod");
  EXPECT_EQ(CommandMode, 0);
  EXPECT_EQ(ShowAllInOne, 0);
  EXPECT_EQ(ShowHouseList, 0);
}

struct TNumberCase {
  const char* Text;
  // 255 where the command placed nothing.
  int32_t PlacementType;  // afterwards
  int32_t LocalPlayer;
};

TEST_F(TypedCommands, NumbersOutOfRangeOrMalformedDoNothingButCount) {
  // Houses go up to 39, with or without a space before the number. Players are typed from 1 but
  // stored from 0, so "player 2" makes LocalPlayer 1, while 0 and 5 fall outside and change
  // nothing.
  const TNumberCase cases[] = {
      {"house5", 5, 0},     {"house 39", 39, 0}, {"house40", 255, 0}, {"house", 255, 0},    {"housex", 255, 0},
      {"player 2", 255, 1}, {"player0", 255, 0}, {"player5", 255, 0}, {"track 18", 255, 0}, {"video 0", 255, 0},
  };
  for (const TNumberCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Starts each case from a fresh world, so the player chosen by "player 2" does not carry over
    // to "player0". It also turns the command mode off, which is why the mode is set again after
    // it.
    SetUp();
    CommandMode = 1;
    EXPECT_TRUE(RunTypedCommand(c.Text));
    EXPECT_EQ(GameState.PlacementType, c.PlacementType);
    EXPECT_EQ(GameState.LocalPlayer, c.LocalPlayer);
  }
}

TEST_F(TypedCommands, EndingsPauseAndExit) {
  CommandMode = 1;
  RunTypedCommand("levelwon");
  EXPECT_EQ(GameResult, 1);
  RunTypedCommand("levellost");
  EXPECT_EQ(GameResult, 2);
  RunTypedCommand("pause");
  EXPECT_EQ(GamePaused, 1);
  RunTypedCommand("pause");
  EXPECT_EQ(GamePaused, 0);
  RunTypedCommand("exit");
  EXPECT_EQ(QuitGame, 1);
  EXPECT_EQ(StartingUp, 1);
}

TEST_F(TypedCommands, ConditionAndHitPointsOfTheLocalPlayerOnly) {
  Buildings[3].Owner = 0, Buildings[3].Condition = 10;
  Buildings[4].Owner = 1, Buildings[4].Condition = 10;
  Figures[7].Owner = 0, Figures[7].HitPoints = 5;
  Figures[8].Owner = 2, Figures[8].HitPoints = 5;
  CommandMode = 1;
  RunTypedCommand("fullhouse");
  RunTypedCommand("fullpeople");
  EXPECT_EQ(Buildings[3].Condition, 999);
  EXPECT_EQ(Buildings[4].Condition, 10);
  EXPECT_EQ(Figures[7].HitPoints, 999);
  EXPECT_EQ(Figures[8].HitPoints, 5);
  RunTypedCommand("fireball");
  // The other player's building started at 10, so the command gives it a new value from 50 to 149
  // instead of taking some away; only the range is fixed.
  EXPECT_GE(Buildings[4].Condition, 50);
  EXPECT_LT(Buildings[4].Condition, 150);
  EXPECT_EQ(Buildings[3].Condition, 999);
}

}  // namespace

TEST_F(TypedCommands, InANetworkGameWhatWouldLeaveTheOthersBehindDoesNothingAndMoneyGoesThroughTheHost) {
  // Typed before NetworkGame is set, since the other words need the mode on.
  RunTypedCommand("larquesimod");
  NetworkGame = 1;
  IsHost = 0;
  ASSERT_EQ(CreateFigure(10, 10, 0, ftBauer), 1);
  Figures[1].HitPoints = 5;
  // Taken after CreateFigure, so any draw made there does not count. A refused command must not
  // draw from the world's stream either, or this machine would run out of step with the others.
  const uint64_t stream = WorldRandom.State();
  for (const char* word :
       {"fullhouse", "fullpeople", "housemaster", "fireball", "astalavista", "sixtynine", "player 2"})
    EXPECT_TRUE(RunTypedCommand(word)) << word;
  EXPECT_EQ(GameState.LocalPlayer, 0);
  EXPECT_EQ(Figures[1].HitPoints, 5);
  EXPECT_EQ(GameState.PlacementType, 255);
  EXPECT_EQ(WorldRandom.State(), stream);
  // Emptied before each command, so the single message found afterwards is that command's own.
  fixture::ClearSent();
  RunTypedCommand("hotpoint");
  EXPECT_EQ(Players[0].Money, 10000);  // a client asks the host
  const auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetCreditToHost);
  fixture::ClearSent();
  RunTypedCommand("pause");  // asked of the host, paused when it answers
  EXPECT_EQ(GamePaused, 0);
  ASSERT_EQ(fixture::SentMessages().size(), 1u);
  EXPECT_EQ(fixture::SentMessages()[0].Code, NetPause);
  EXPECT_TRUE(fixture::SentMessages()[0].ToHost);
  // TearDown does not reset this flag.
  NetworkGame = 0;
}
