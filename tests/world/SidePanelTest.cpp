/*
 * Drives the side panel, the top bar and the end screen by click coordinates or direct calls, and
 * reads the outcome back from globals, notebook pages, image cells and the status text. Tables of
 * points probe the hit areas, many of them at the edges. Some tests preset the target to 9, a
 * value none of their clicks sets, so that a miss can be told from a hit.
 */
#include "world/SidePanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/Figures.h"
#include "world/SoundOutcalls.h"

namespace {

class SidePanelTest : public fixture::WorldTest {};

// A click in a row sets that row's setting to the column's value and sounds; one
// between the rows or outside them changes nothing and is silent, whatever its x.
TEST_F(SidePanelTest, ChurchHitGrid) {
  // Static, because the lambda captures nothing and could not reach an ordinary local variable.
  static std::vector<int32_t> sounds;
  SoundOutcalls.PlaySoundEffect = [](int32_t id) { sounds.push_back(id); };
  // The points with a value are opposite corners of the four cells on the diagonal, edges
  // included: 73,99 and 88,114 both hit row 0, column 0. The rows begin at 99, 119, 138 and 158,
  // so their spacing is uneven and a fixed step would not fit.
  const struct {
    int32_t X, Y, Setting, Value;  // Setting -1: no row; Value -1: no change
  } table[] = {
      {73, 99, 0, 0},     {88, 114, 0, 0},   {103, 119, 1, 1},  {118, 134, 1, 1},  {133, 138, 2, 2},
      {148, 153, 2, 2},   {163, 158, 3, 3},  {178, 173, 3, 3},
      {60, 99, 0, -1},    {89, 120, 1, -1},  {179, 160, 3, -1},  // a row without a column: the setting stays
      {110, 98, -1, -1},  {110, 115, -1, -1}, {110, 118, -1, -1},  // above and between rows 1 and 2
      {110, 135, -1, -1}, {110, 137, -1, -1}, {110, 154, -1, -1},  // between rows 2, 3 and 4
      {110, 157, -1, -1}, {163, 174, -1, -1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.X << "," << row.Y);
    for (auto& s : Players[0].ChurchSettings) s = 9;
    sounds.clear();
    ClickChurchSettings(row.X, row.Y);
    for (int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(Players[0].ChurchSettings[i], i == row.Setting && row.Value >= 0 ? row.Value : 9);
    // The sound follows the row alone: 60,99 plays 68 although no setting changes.
    EXPECT_EQ(sounds, row.Setting >= 0 ? std::vector<int32_t>{68} : std::vector<int32_t>{});
  }
}

TEST_F(SidePanelTest, FeesByLevel) {
  // Indexed by level; level 4 costs nothing, like level 0.
  const int32_t fees[] = {0, 10, 20, 30, 0};
  for (int32_t level = 0; level <= 4; ++level) {
    Players[0].Money = 1000;
    GameState.LevelFee = level;
    ChargeLevelFee();
    EXPECT_EQ(Players[0].Money, 1000 - fees[level]) << level;
  }
  Players[0].Money = 1000;
  // The service fees depend on the cells these two images show; 2 and 3 together cost 50.
  SetImageCell("krankenkurse", 2);
  SetImageCell("Krankenforschung", 3);
  ChargeServiceFees();
  EXPECT_EQ(Players[0].Money, 950);
}

TEST_F(SidePanelTest, StatisticsTabs) {
  const struct {
    int32_t X, Y, View;
  } table[] = {{14, 283, 0},  {139, 297, 3}, {70, 300, 1},  {80, 319, 4}, {146, 279, 2},
               {186, 317, 2}, {75, 290, 9},  {100, 298, 9}, {200, 300, 9}};
  for (const auto& row : table) {
    GameState.StatisticsView = 9;
    ClickStatisticsTabs(row.X, row.Y);
    EXPECT_EQ(GameState.StatisticsView, row.View) << row.X << "," << row.Y;
  }
}

TEST_F(SidePanelTest, GroupHints) {
  // The points sit at the group borders: 40 is still the first group and 41 the second. Past 200
  // the hint falls back to the first group.
  const struct {
    int32_t X;
    const char* Hint;
  } table[] = {{0, "Industrie"}, {40, "Industrie"}, {41, "Religion"},   {80, "Religion"},  {81, "Milit\u00e4r"},
               {121, "Staat"},   {200, "Handel"},   {201, "Industrie"}, {250, "Industrie"}};
  for (const auto& row : table) {
    ShowBuildingGroupHint(row.X);
    EXPECT_EQ(GetStatusText(), row.Hint) << row.X;
  }
}

TEST_F(SidePanelTest, AffordingABuilding) {
  Players[0].Money = fixture::BuildCost(btKirche);
  EXPECT_TRUE(CanAffordBuilding(btKirche));
  Players[0].Money -= 1;
  EXPECT_FALSE(CanAffordBuilding(btKirche));
  EXPECT_FALSE(CanAffordBuilding(40));
}

TEST_F(SidePanelTest, DismissReleasesTheSelectedFigures) {
  Figures[2].Owner = 0;
  Figures[2].Selected = 1;
  Figures[3].Owner = 0;
  // Writing Owner directly bypasses the slot counting, so the count for the two figures is set by
  // hand.
  Players[0].FigureCounts[0] = 2;
  RememberedPanelPage = 4;
  DismissSelectedFigures();
  EXPECT_EQ(Figures[2].Owner, NoOwner);
  EXPECT_EQ(Figures[3].Owner, 0);
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 4);
}

TEST_F(SidePanelTest, DismissLeavesFiguresOnlyMarkedByADrag) {
  // A drag marks other players' figures (and own ones that take no orders) with 2.
  const struct {
    int32_t Owner, Selected;
    bool Released;
  } table[] = {{0, 1, true}, {1, 2, false}, {0, 2, false}, {2, 1, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Owner << "/" << row.Selected);
    // A fresh world per row makes CreateFigure hand out slot 1 again. Release needs both owner 0
    // and mark 1: the row 2, 1 shows that the mark alone is not enough.
    fixture::ResetWorld();
    ASSERT_EQ(CreateFigure(20, 20, row.Owner, ftBauer), 1);
    Figures[1].Selected = static_cast<uint16_t>(row.Selected);
    DismissSelectedFigures();
    EXPECT_EQ(Figures[1].Owner == NoOwner, row.Released);
  }
}

TEST_F(SidePanelTest, TopBarPages) {
  ToggleTopBarPage();
  EXPECT_EQ(GetNotebookPage("AATopNotebook"), 1);
  ToggleTopBarPage();
  EXPECT_EQ(GetNotebookPage("AATopNotebook"), 0);
  SetImageCell("topgeldbutton", 1);
  ShowTopBarMoneyPage();
  EXPECT_EQ(GetNotebookPage("AATopNotebook"), 1);
  EXPECT_EQ(GetImageCell("topgeldbutton"), 0);
  ShowTopBarStandardPage();
  EXPECT_EQ(GetNotebookPage("AATopNotebook"), 0);
}

TEST_F(SidePanelTest, MessageScreen) {
  // In phase 0 a click at 5,5 leaves once there is a result. In phase 1 the areas depend on the
  // result: 468,492 leaves after result 1 but does nothing after result 2, where 468,500 leaves
  // with play again set.
  const struct {
    int32_t Result, Phase, X, Y;
    bool Leaves, PlayAgain;
  } table[] = {
      {1, 0, 5, 5, true, false},      {2, 0, 5, 5, true, false},      {1, 1, 468, 492, true, false},
      {1, 1, 651, 500, false, false}, {2, 1, 578, 494, true, false},  {2, 1, 358, 547, true, true},
      {2, 1, 468, 500, true, true},   {2, 1, 468, 492, false, false}, {2, 2, 600, 500, false, false},
      {0, 0, 5, 5, false, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Result << " " << row.Phase << " " << row.X << "," << row.Y);
    GameResult = row.Result;
    GameState.EndScreenPhase = row.Phase;
    GameState.EndScreenLeave = 0;
    PlayAgain = 0;
    ClickMessageScreen(row.X, row.Y);
    EXPECT_EQ(GameState.EndScreenLeave, row.Leaves ? 1 : 0);
    EXPECT_EQ(PlayAgain, row.PlayAgain ? 1 : 0);
  }
}

}  // namespace
