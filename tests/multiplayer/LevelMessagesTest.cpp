// The levels of the building pages travel by the single / host / client rule; the
// host refuses what no page could have sent.
#include "multiplayer/LevelMessages.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "world/GameFlags.h"
#include "world/PageLevels.h"

namespace {

class LevelMessagesTest : public fixture::WorldTest {
 protected:
  // Both flags are globals; left set, they would turn later tests into network games.
  void TearDown() override {
    NetworkGame = 0;
    IsHost = 0;
  }
};

TEST_F(LevelMessagesTest, OnlyKnownFieldsOfTheNamedPlayerAtLevelsZeroToThree) {
  Buildings[9].Owner = 1;
  // The rows sit on the edges of what is accepted: values 0 to 3 pass while 4 and -1 fail, player
  // field 12 passes and 13 fails, game field 6 passes and 7 fails though 1477 is known again.
  // Building slots 0 and 512, player 4 and store 3 are refused.
  const struct {
    int32_t Store, Index, Player, Value;
    bool Ok;
  } table[] = {
      {lsBuilding, 9, 1, 3, true},  {lsBuilding, 9, 0, 3, false},  // not the owner's
      {lsBuilding, 0, 1, 1, false}, {lsBuilding, 512, 1, 1, false},
      {lsBuilding, 9, 1, 4, false}, {lsBuilding, 9, 1, -1, false},
      {lsPlayer, 1, 2, 2, true},    {lsPlayer, 12, 3, 1, true},
      {lsPlayer, 13, 3, 1, false},  {lsPlayer, 1, 4, 1, false},
      {lsGame, 0, 0, 3, true},      {lsGame, 6, 0, 3, true},
      {lsGame, 7, 0, 3, false},     {lsGame, 1477, 0, 2, true},
      {lsGame, -1, 0, 2, false},    {3, 0, 0, 0, false},
  };
  for (const auto& row : table) {
    // Folds store and index into one number for the failure text; the largest index, 1477, stays
    // below 10000, so the two do not mix.
    SCOPED_TRACE(row.Store * 10000 + row.Index);
    // Taken anew for each row, because accepted rows leave their levels in the world.
    const auto before = fixture::Snapshot();
    EXPECT_EQ(ApplyPageLevel(row.Store, row.Index, row.Player, row.Value), row.Ok);
    if (row.Ok)
      EXPECT_EQ(PageLevel(row.Store, row.Index, row.Player), row.Value);
    else
      EXPECT_EQ(fixture::Snapshot(), before);
  }
}

TEST_F(LevelMessagesTest, TheHostAppliesAClientsLevelAndBroadcastsItButNotForItsOwnPlayer) {
  NetworkGame = 1;
  IsHost = 1;
  GameState.LocalPlayer = 0;
  // Seat 2 asks for its own player, so the host applies the level and passes it on.
  EXPECT_TRUE(
      ReceiveCommandRecord(PlayerIds[2], EncodeMessage(TPageLevelRequest{lsPlayer, PlayerAlcoholTaxField, 2, 3})));
  EXPECT_EQ(Players[2].AlcoholTaxLevel, 3);
  auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPageLevel);
  // Emptied so that the check after the next request sees only what that request sent.
  fixture::ClearSent();
  // The same seat now names player 0. The call still returns true, so the refusal shows in the
  // unchanged level and in nothing being sent.
  EXPECT_TRUE(
      ReceiveCommandRecord(PlayerIds[2], EncodeMessage(TPageLevelRequest{lsPlayer, PlayerAlcoholTaxField, 0, 3})));
  EXPECT_EQ(Players[0].AlcoholTaxLevel, 0);
  EXPECT_TRUE(fixture::SentMessages().empty());

  // A client takes the host's broadcast, checked.
  IsHost = 0;
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(TPageLevelChange{lsGame, 5, 1, 2})));
  EXPECT_EQ(GameState.Levels[5], 2);
  // Level 9 is outside 0 to 3, so the 2 set just before stays, even though the record comes from
  // the host.
  EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(TPageLevelChange{lsGame, 5, 1, 9})));
  EXPECT_EQ(GameState.Levels[5], 2);
}

}  // namespace
