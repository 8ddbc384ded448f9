// A deposit marked by a unit is part of the shared map: the unit's player asks, the
// host checks and marks the unit's tile and tells every machine.
#include "multiplayer/DepositMessages.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/CommandReceiver.h"
#include "world/Figures.h"
#include "world/GameFlags.h"
#include "world/MapHelpers.h"
#include "world/MapLayers.h"

namespace {

enum class TRole { Single, Host, Client };

class DepositMessagesTest : public fixture::WorldTest {
 protected:
  void TearDown() override { NetworkGame = IsHost = 0; }
  // Single gives NetworkGame 0 and IsHost 0, Host gives 1 and 1, Client gives 1 and 0. These are
  // globals, so TearDown has to put them back.
  static void Become(TRole role, int32_t localPlayer) {
    NetworkGame = role == TRole::Single ? 0 : 1;
    IsHost = role == TRole::Host ? 1 : 0;
    GameState.LocalPlayer = localPlayer;
  }
};

TEST_F(DepositMessagesTest, TheMarkGoesThroughTheHost) {
  // A single player marks the tile and sends nothing, the host marks it and broadcasts, and a
  // client only asks: its tile stays 0 until the host's answer comes.
  const struct {
    TRole Role;
    int32_t Code;  // 0: nothing sent
    bool ToHost;
    uint16_t Object;  // on the tile here right after the click
  } table[] = {
      {TRole::Single, 0, false, 0x802B},
      {TRole::Host, NetDepositMark, false, 0x802B},
      {TRole::Client, NetDepositMarkToHost, true, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.Role));
    fixture::ClearSent();
    // The row before may have marked this tile, which would hide a missing mark or make the tile
    // look occupied.
    SetMapObject(30, 40, 0);
    Become(row.Role, 1);
    const int32_t f = CreateFigure(30, 40, 1, ftKundschafter);
    Figures[f].Selected = 1;
    PlaceObjectAtSelectedFigure(4);  // Zinn
    EXPECT_EQ(GetMapObject(30, 40), row.Object);
    const auto sent = fixture::SentMessages();
    if (row.Code == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].Code, row.Code);
      EXPECT_EQ(sent[0].ToHost, row.ToHost);
      // A client names its figure and leaves the tile to the host: player, figure, kind 4, then 0.
      // The host's broadcast names the tile itself: player, 30, 40, kind 4.
      const std::vector<int32_t> words =
          row.ToHost ? std::vector<int32_t>{1, f, 4, 0} : std::vector<int32_t>{1, 30, 40, 4};
      EXPECT_EQ(sent[0].Words, words);
    }
    // The figure must not stay selected, or the next row's click could act on the wrong one.
    Figures[f].Selected = 0;
    RemoveFigure(f);
  }
}

TEST_F(DepositMessagesTest, TheHostMarksOnlyForAClientsOwnLivingFigure) {
  Become(TRole::Host, 0);
  const int32_t mine = CreateFigure(30, 40, 0, ftKundschafter);
  const int32_t theirs = CreateFigure(50, 60, 2, ftKundschafter);
  // Each record arrives from seat 2. The one accepted row names player 2, that player's own figure
  // and kind 5; the others each break a rule, with a foreign figure, another player, kind 1 or 8,
  // or figure 0 or 401.
  const struct {
    int32_t Player, Figure, Kind;
    bool Marked;
  } table[] = {
      {2, theirs, 5, true},  {2, mine, 5, false},   {0, mine, 5, false},  // the host's player is the host's
      {2, theirs, 1, false}, {2, theirs, 8, false}, {2, 0, 5, false},    {2, 401, 5, false}, {5, theirs, 5, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Player << " " << row.Figure << " " << row.Kind);
    SetMapObject(30, 40, 0);
    SetMapObject(50, 60, 0);
    fixture::ClearSent();
    const std::vector<uint8_t> record = EncodeMessage(TMarkDepositRequest{row.Player, row.Figure, row.Kind});
    // True even for the refused rows: the record was recognised as a command, and the refusal
    // shows only in the unmarked tile and the empty send list.
    EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[2], record));
    EXPECT_EQ(GetMapObject(50, 60) != 0, row.Marked);
    EXPECT_EQ(GetMapObject(30, 40), 0);
    EXPECT_EQ(fixture::SentMessages().size(), row.Marked ? 1u : 0u);
  }
}

TEST_F(DepositMessagesTest, AClientTakesTheHostsMarkOnAFreeTileOnTheMap) {
  Become(TRole::Client, 1);
  // Kind 7 gives 0x802E on an empty tile, three above the 0x802B of kind 4. An object already
  // there (33) stays, and x -1, y 224 or kind 0 changes nothing.
  const struct {
    int32_t X, Y, Kind;
    uint16_t Before, After;
  } table[] = {
      {10, 20, 7, 0, 0x802E}, {10, 20, 7, 33, 33}, {-1, 20, 7, 0, 0}, {10, 224, 7, 0, 0}, {10, 20, 0, 0, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.X << " " << row.Y << " " << row.Kind << " " << row.Before);
    SetMapObject(10, 20, row.Before);
    EXPECT_TRUE(ReceiveCommandRecord(PlayerIds[0], EncodeMessage(TMarkDeposit{2, row.X, row.Y, row.Kind})));
    // Checked at (10, 20) for the off-map rows too, so a bad position must not end up on this
    // tile.
    EXPECT_EQ(GetMapObject(10, 20), row.After);
  }
}

}  // namespace
