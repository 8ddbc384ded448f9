/*
 * Exercises the map helpers for figure orders, training refunds, object placing, the building
 * range frame and the cursor by calling them on the global world records and reading those records
 * back. The fixture resets figures, players, training jobs and the object layer before each test,
 * because these globals outlive a test. It also binds the outcalls and panel links and unbinds the
 * outcalls afterwards. Cancelling by button depends in addition on a visible label on the main
 * window.
 */
#include "world/MapHelpers.h"

#include <gtest/gtest.h>

#include "components/uistdcS.h"
#include "fixtures/Outcalls.h"
#include "multiplayer/MultiplayerBindings.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "world/NewGameTables.h"
#include "world/Training.h"
#include "world/WorldData.h"

namespace {

class MapHelpersTest : public testing::Test {
 protected:
  // A zeroed record would belong to player 0, so figures and jobs get NoOwner to count as free.
  // The cost table is filled here because the refund of a cancelled job is worked out from it.
  void SetUp() override {
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    for (auto& p : Players) p = TPlayerRecord{};
    for (auto& j : GameState.TrainingJobs) j = TTrainingJob{}, j.Owner = NoOwner;
    for (auto& o : ObjectLayer.Cells) o = 0;
    InitTrainingCostTable();
    GameState.LocalPlayer = 0;
    BindNetOutcalls();
    BindPanelLinks();
  }
  void TearDown() override { fixture::UnbindOutcalls(); }
  // The training-count label of a person type on the main window.
  static TControl* TrainingLabel(int32_t type) {
    // The form has to exist before the lookup. A label already on it is reused, so a test shows or
    // hides the control found under that name. The leading :: reaches the world function that this
    // method's name hides.
    CreateMainForm();
    const std::string_view name = ::TrainingLabel(type);
    if (TControl* found = MainForm->FindControl(name)) return found;
    auto* label = new TUiLabel(MainForm);
    label->SetName(name);
    return label;
  }
  static int32_t PutFigure(int32_t f, int32_t owner, int32_t x, int32_t y) {
    Figures[f].Owner = static_cast<uint16_t>(owner);
    Figures[f].X = Figures[f].TargetX = x;
    Figures[f].Y = Figures[f].TargetY = y;
    return f;
  }
};

// Both axes take 2 to 221, which leaves a band of two cells at each edge of the 224-cell map. The
// refused figure numbers are those outside the table's range and a slot without an owner.
TEST_F(MapHelpersTest, DestinationBandAndFigureAreChecked) {
  const int32_t f = PutFigure(9, 1, 50, 50);
  Figures[f].HeadingForFigureFlag = 1;
  Figures[f].TargetFigure = 4;
  Figures[f].TargetBuilding = 12;
  struct TCase {
    int32_t Figure, X, Y;
    bool Taken;
  };
  const TCase cases[] = {
      {f, 221, 100, true},   {f, 222, 100, false},  {f, 2, 2, true},      {f, 1, 100, false},
      {f, 100, 221, true},   {f, 100, 222, false},  {0, 100, 100, false}, {401, 100, 100, false},
      {-1, 100, 100, false}, {10, 100, 100, false},  // 10 is a free slot
  };
  for (const auto& c : cases) {
    // Back to 50, which no case asks for, so an order accepted earlier cannot pass for this one.
    Figures[f].TargetX = Figures[f].TargetY = 50;
    SetFigureDestination(c.Figure, c.X, c.Y);
    EXPECT_EQ(Figures[f].TargetX == c.X && Figures[f].TargetY == c.Y, c.Taken && c.Figure == f)
        << c.Figure << " -> " << c.X << ", " << c.Y;
  }
  // The loop does not restore these three, so zero means an order to a cell dropped the earlier
  // figure and building targets.
  EXPECT_EQ(Figures[f].HeadingForFigureFlag, 0);
  EXPECT_EQ(Figures[f].TargetFigure, 0);
  EXPECT_EQ(Figures[f].TargetBuilding, 0);
  EXPECT_EQ(Figures[10].TargetX, 0);
}

TEST_F(MapHelpersTest, CancelRefundsHalfTheCostOnceForTheFirstMatchingJob) {
  GameState.LocalPlayer = 1;
  Players[1].Money = 1000;
  auto job = [](int32_t j, int32_t owner, int32_t type) {
    GameState.TrainingJobs[j] = {30, 5, 6, static_cast<uint16_t>(type), static_cast<uint16_t>(owner), 3};
  };
  // Job 4 has the right type but another owner. Jobs 7 and 9 both match, and the lower index goes
  // first.
  job(4, 2, ftSicherheitsposten);
  job(7, 1, ftSicherheitsposten);
  job(9, 1, ftSicherheitsposten);
  TrainingLabel(ftSicherheitsposten)->SetVisible(false);
  CancelTrainingByButton(1, ftSicherheitsposten);
  EXPECT_EQ(Players[1].Money, 1000) << "a hidden label cancels nothing";
  TrainingLabel(ftSicherheitsposten)->SetVisible(true);
  CancelTrainingByButton(1, ftSicherheitsposten);
  // Half of 650 is 325, so the money ends at 1325; job 9 stays and brings no second refund.
  EXPECT_EQ(Players[1].Money, 1000 + 650 / 2);
  EXPECT_EQ(GameState.TrainingJobs[7].Owner, NoOwner);
  EXPECT_EQ(GameState.TrainingJobs[7].Remaining, 0);
  EXPECT_EQ(GameState.TrainingJobs[9].Owner, 1);
  EXPECT_EQ(GameState.TrainingJobs[4].Owner, 2);
}

TEST_F(MapHelpersTest, CancelIgnoresReiterOtherTypesAndFreeJobs) {
  Players[0].Money = 0;
  GameState.TrainingJobs[0] = {30, 5, 6, ftReiter, 0, 3};
  TrainingLabel(ftPrinz - 1)->SetVisible(true);
  CancelTrainingByButton(0, ftReiter);
  CancelTrainingByButton(0, ftPrinz);
  CancelTrainingByButton(0, ftBauer);  // no job of that type
  // Training a Reiter costs 0, so a refund would not show in the money; the owner still being 0
  // proves that the job survived.
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, 0);
  // A free job holds owner 255 and type 0: no player number may match it.
  EXPECT_FALSE(CancelTrainingJob(NoOwner, ftBauer));
  EXPECT_FALSE(CancelTrainingJob(-1, ftBauer));
  EXPECT_EQ(Players[0].Money, 0);
}

// Kinds 2 and 7 are stored as 32809 and 32814, both 32807 plus the kind, while 1 and 8 lie outside
// the range and leave the tile at 0.
TEST_F(MapHelpersTest, ObjectGoesDownOnlyForOneSelectedFigureOnAnEmptyTile) {
  const int32_t a = PutFigure(3, 0, 20, 30);
  Figures[a].Selected = 1;
  PlaceObjectAtSelectedFigure(1);
  EXPECT_EQ(GetMapObject(20, 30), 0);
  PlaceObjectAtSelectedFigure(8);
  EXPECT_EQ(GetMapObject(20, 30), 0);
  PlaceObjectAtSelectedFigure(7);
  EXPECT_EQ(GetMapObject(20, 30), 32814);
  PlaceObjectAtSelectedFigure(2);  // the tile holds an object now
  EXPECT_EQ(GetMapObject(20, 30), 32814);

  const int32_t b = PutFigure(4, 0, 21, 30);
  Figures[b].Selected = 1;
  PlaceObjectAtSelectedFigure(2);  // two selected
  EXPECT_EQ(GetMapObject(21, 30), 0);
  Figures[a].Selected = 2;  // clicked, not commandable: does not count
  PlaceObjectAtSelectedFigure(2);
  EXPECT_EQ(GetMapObject(21, 30), 32809);
}

TEST_F(MapHelpersTest, RangeFrameAroundTheCursorCell) {
  // A cell is 28 by 20 pixels, so 300 / 28 and 210 / 20 both give cell 10. With a reach of 8 the
  // frame runs from 56, 40 to 504, 360.
  SetCursorXY(300, 210);
  TScreenRect rect;
  ASSERT_TRUE(BuildingRangeFrameRect(btSteinbruch, rect));
  EXPECT_EQ(rect.Left, (10 - 8) * 28);
  EXPECT_EQ(rect.Top, (10 - 8) * 20);
  EXPECT_EQ(rect.Right, (10 + 8) * 28);
  EXPECT_EQ(rect.Bottom, (10 + 8) * 20);
  EXPECT_FALSE(BuildingRangeFrameRect(btMarkt, rect));
  EXPECT_FALSE(BuildingRangeFrameRect(40, rect));
  int32_t drawn = 0;
  // The callback counts a frame 28 cells wide, a reach of 14 to each side. A call for btMarkt
  // would add 100 and spoil the sum of 1.
  DrawBuildingRangeFrame(btHolzfaellerhuette, [&](const TScreenRect& r) { drawn += r.Right - r.Left == 28 * 28; });
  DrawBuildingRangeFrame(btMarkt, [&](const TScreenRect&) { drawn += 100; });
  EXPECT_EQ(drawn, 1);
  int32_t framed = 0;
  for (int32_t t : BuildingRangeTable) framed += t != 0;
  EXPECT_EQ(framed, 11);
}

TEST_F(MapHelpersTest, CursorSettersStoreTheirAxes) {
  SetCursorXY(10, 20);
  SetCursorX(30);
  EXPECT_EQ(GameState.MouseX, 30);
  EXPECT_EQ(GameState.MouseY, 20);
  // The Y setters ignore their first argument: 99 and 98 must not replace the 30 in MouseX.
  SetCursorY(99, 40);
  SetCursorY2(98, 50);
  EXPECT_EQ(GameState.MouseX, 30);
  EXPECT_EQ(GameState.MouseY, 50);
}

}  // namespace
