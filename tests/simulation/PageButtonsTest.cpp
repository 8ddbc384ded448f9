/*
 * Presses advisor page controls by name and click position and looks for the effect in the world.
 * One test gives each button its own expected change, the other makes sure that misses leave the
 * world as it was.
 */
#include "simulation/PageButtons.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "simulation/AdvisorRemarks.h"
#include "world/PanelLinks.h"

namespace {

class PageButtonsTest : public fixture::WorldTest {};

TEST_F(PageButtonsTest, EachControlReachesItsRule) {
  const struct {
    const char* Control;
    int32_t X, Y;
    bool (*Done)();
  } table[] = {
      {"KircheImage15", 105, 120, [] { return Players[0].ChurchSettings[1] == 1; }},
      {"SicherheitshausImage29", 30, 40, [] { return GameState.AdvisorButtonCooldown == AdvisorButtonCooldown; }},
      {"ratschlagimage27", 0, 0,
       [] { return GameState.AdvisorFund == 6000 - AdviceFee && GetImageCell("ratschlagimage27") == 1; }},
      {"hilfeimage27", 0, 0,
       [] { return GameState.AdvisorFund == 6000 - AidFee && GameState.AidCooldown == AidCooldown; }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Control);
    // Each row starts from a fresh world with a fund of 6000, so the fees of one row do not reach
    // the next.
    fixture::ResetWorld();
    GameState.AdvisorFund = 6000;
    // The effect must be absent first, or the check after the press would prove nothing.
    EXPECT_FALSE(row.Done());
    EXPECT_TRUE(PressPageButton(row.Control, row.X, row.Y));
    EXPECT_TRUE(row.Done());
  }
  // A button added to the page without a row in the table fails here.
  EXPECT_EQ(AdvisorPageButtons().size(), std::size(table));
}

TEST_F(PageButtonsTest, AnUnknownControlOrAClickBesideTheButtonsChangesNothing) {
  const auto before = fixture::Snapshot();
  EXPECT_FALSE(PressPageButton("hilfeimage28", 0, 0));
  EXPECT_FALSE(PressPageButton("", 0, 0));
  // A known control returns true even when the click hits none of its buttons; false means an
  // unknown name.
  EXPECT_TRUE(PressPageButton("SicherheitshausImage29", 30, 90));  // below the buttons
  EXPECT_TRUE(PressPageButton("KircheImage15", 105, 180));         // below the rows
  EXPECT_EQ(fixture::Snapshot(), before);
}

}  // namespace
