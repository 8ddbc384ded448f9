// The resolution table, which help picture the side panel's page asks for and
// the line under the pause picture.
#include <gtest/gtest.h>

#include "graphics/MapClick.h"
#include "multiplayer/GameMessages.h"
#include "shell/HelpPictures.h"
#include "shell/ResourceLoaders.h"
#include "world/GameFlags.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

TEST(SelectResolution, SetsTheScreenSizeAndTheViewsScrollLimits) {
  // Whole visible tiles, truncated: at 800 x 600 the view shows 21 x 27 whole tiles.
  const struct {
    int32_t index, width, height, maxOriginX, maxOriginY;
  } cases[] = {
      {0, 640, 480, 208, 202},
      {1, 800, 600, 202, 196},
      {2, 1024, 768, 194, 187},
      {7, 800, 600, 202, 196},  // an index outside the table is the 800 x 600 mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ViewState = TViewState{};
    SelectResolution(c.index);
    EXPECT_EQ(ScreenWidth, c.width);
    EXPECT_EQ(ScreenHeight, c.height);
    EXPECT_EQ(ViewState.MaxOriginX, c.maxOriginX);
    EXPECT_EQ(ViewState.MaxOriginY, c.maxOriginY);
    EXPECT_EQ(ViewState.MaxScrollX, 28 * c.maxOriginX);
    EXPECT_EQ(ViewState.MaxScrollY, 20 * c.maxOriginY);
  }
  SelectResolution(1);
  EXPECT_EQ(ViewState.MaxScrollX, 5656);
  EXPECT_EQ(ViewState.MaxScrollY, 3920);
}

TEST(SelectResolution, TheHomeViewIsCentredWithinTheNewLimits) {
  ViewState = TViewState{};
  GameState.LocalPlayer = 0;
  GameState.StartTiles[0][0] = 100;
  GameState.StartTiles[0][1] = 210;
  SelectResolution(1);
  CenterViewOnHome();
  EXPECT_EQ(ViewState.ScrollX, 2520);  // column 100 ten tiles in, mid-view
  EXPECT_EQ(ViewState.ScrollY, 3920);  // row 210 lies past the last origin row
  EXPECT_EQ(ViewState.OriginX, 90);
  EXPECT_EQ(ViewState.OriginY, 196);
}

TEST(ContextHelp, PictureByPage) {
  const struct {
    int32_t sidePage, buildingPage, variant;
    const char* picture;
  } cases[] = {
      {6, 7, 0, "HLPBAU07"}, {6, 0, 1, "HLPBAU00"}, {6, 39, 0, "HLPBAU39"}, {6, 40, 0, ""},        {6, 41, 1, ""},
      {3, 0, 0, "KEYHELP"},  {5, 12, 1, "KEYHELP"}, {0, 0, 0, "HLPBAUO1"},  {0, 3, 1, "HLPBAUO2"},
      {1, 0, 0, "HLPHANDL"}, {2, 5, 0, "HLPHANDL"}, {7, 0, 1, "HLPHANDL"}, {8, 0, 0, "KEYHELP"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContextHelpPicture(c.sidePage, c.buildingPage, c.variant), c.picture)
        << c.sidePage << "/" << c.buildingPage << "/" << c.variant;
}

// The pause sheet names the player who paused in a network game, and nobody in a
// single game, where the player at the machine knows.
TEST(PauseSheet, NamesThePlayerWhoPausedInANetworkGame) {
  SetPlayerName(Players[0], "Anna");
  SetPlayerName(Players[2], "Jörg");
  SetPlayerName(Players[3], "");
  const struct {
    int32_t network, paused, player;
    const char* line;
  } cases[] = {
      {1, 1, 2, "Angehalten von Jörg"}, {1, 1, 0, "Angehalten von Anna"}, {1, 1, 3, "Angehalten von Spieler 4"},
      {0, 1, 2, ""},  {1, 0, 2, ""},  {1, 1, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    NetworkGame = c.network;
    GamePaused = static_cast<uint8_t>(c.paused);
    PausingPlayer = c.player;
    EXPECT_EQ(PauseSheetLine(), c.line);
  }
  NetworkGame = 0, GamePaused = 0, PausingPlayer = -1;
}
