// The unit page clicked through the window: the deposit areas, founding by two
// clicks, the dismiss button's two clicks, what disarms them, and the handler's
// guard against a click arriving while it runs. The page is composed into frames/.
#include "shell/UnitPage.h"

#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "SamplePictures.h"
#include "fixtures/TempFolder.h"
#include "shell/SidePanelActions.h"
#include "tools/SampleOutput.h"
#include "world/Figures.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/ViewOutcalls.h"

namespace {

constexpr int32_t FigureX = 50, FigureY = 50;

class UnitPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    MainForm->AABauObjPanel->SetVisible(true);
  }
  void TearDown() override {
    ViewOutcalls = UnboundViewOutcalls();
    MainWindowTest::TearDown();
  }
  // The local player's figure of the type on a tile, selected alone, its page shown.
  static int32_t Select(int32_t type, int32_t x = FigureX, int32_t y = FigureY) {
    for (TFigureRecord& f : Figures) f.Selected = 0;
    const int32_t f = CreateFigure(x, y, 0, type);
    Figures[f].Selected = 1;
    ShowSelectedFigureInfo();
    return f;
  }
  // A click at (x, y) inside the control.
  void ClickIn(const char* control, int32_t x, int32_t y) {
    const platform::POINT p = MainForm->Control(control).ClientToScreen(platform::POINT{x, y});
    Click(p.x, p.y);
  }
  void ClickUnitButton() { ClickIn("mvbaubutton", 100, 60); }
  static int32_t BuildingsOf(int32_t type) {
    int32_t n = 0;
    for (int32_t s = 1; s < BuildingSlots; ++s) n += Buildings[s].Owner == 0 && Buildings[s].Type == type ? 1 : 0;
    return n;
  }
};

struct TDepositCase {
  int32_t X, Y, Kind;
};
const TDepositCase DepositCases[] = {
    {31, 14, 5},  {64, 54, 5},  {65, 30, 0},  {80, 30, 0},   {81, 30, 2},   {114, 54, 2},
    {115, 30, 0}, {135, 30, 0}, {136, 14, 3}, {169, 107, 4}, {170, 100, 0}, {30, 30, 0},
    {100, 13, 0}, {100, 55, 0}, {100, 67, 0}, {100, 68, 6},  {40, 100, 7},  {50, 108, 0},
};

TEST_F(UnitPageTest, TheDepositViewMarksTheMaterialUnderTheClick) {
  Select(ftKundschafter);
  ASSERT_EQ(GetImageCell("mvbaubutton"), DepositView);
  for (const TDepositCase& c : DepositCases) {
    SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y));
    EXPECT_EQ(DepositKindAt(c.X, c.Y), c.Kind);
    SetMapObject(FigureX, FigureY, 0);
    ClickIn("mvbaubutton", c.X, c.Y);
    EXPECT_EQ(GetMapObject(FigureX, FigureY), c.Kind == 0 ? 0 : 0x8029 + c.Kind - 2);
  }
}

TEST_F(UnitPageTest, HoveringTheDepositViewNamesTheMaterial) {
  Select(ftKundschafter);
  StatusText = "vorher";
  UnitButtonMouseMove(90, 100, 90);
  EXPECT_EQ(StatusText, "Stein");
  EXPECT_EQ(GameState.MouseX, 90);
  UnitButtonMouseMove(70, 100, 70);  // between the areas: left as it was
  EXPECT_EQ(StatusText, "Stein");
  SetImageCell("mvbaubutton", FoundBuildingView);
  UnitButtonMouseMove(150, 30, 150);
  EXPECT_EQ(StatusText, "Stein");
  EXPECT_EQ(GameState.MouseX, 150);
}

TEST_F(UnitPageTest, TheFirstClickArmsTheSecondFounds) {
  const int32_t bauer = Select(ftBauer);
  ClickUnitButton();
  EXPECT_EQ(GameState.MoveBuildingType, btBauernhof);
  EXPECT_EQ(GameState.MovingBuilding, 1);
  EXPECT_EQ(BuildingsOf(btBauernhof), 0);
  ClickUnitButton();
  EXPECT_EQ(BuildingsOf(btBauernhof), 1);
  EXPECT_EQ(GameState.MoveBuildingType, 255);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_EQ(Figures[bauer].Owner, NoOwner);  // the person became the building
}

// The person founds two tiles left of itself; a Bauernhof covers three columns and
// three rows up from there. A refusal keeps the person and says why, as the build
// menu's placement does.
TEST_F(UnitPageTest, ARefusedFoundingSaysWhy) {
  const struct {
    const char* Case;
    void (*Spoil)(int32_t x, int32_t y);
    const char* Reason;
  } table[] = {
      {"another building", [](int32_t x, int32_t y) { ASSERT_TRUE(PlaceBuilding(x - 4, y, 0, 0, btBauernhof)); },
       "Hier kann nicht gebaut werden"},
      {"water", [](int32_t x, int32_t y) { SetMapTerrain(x - 1, y - 1, Water); }, "Hier kann nicht gebaut werden"},
      {"a marked deposit", [](int32_t x, int32_t y) { SetMapObject(x, y, 0x8029); }, "Hier kann nicht gebaut werden"},
      {"money", [](int32_t, int32_t) { Players[0].Money = 10; }, "Sie haben zu wenig Geld zum Bauen"},
  };
  int32_t x = FigureX;
  for (const auto& row : table) {
    SCOPED_TRACE(row.Case);
    x += 10;
    const int32_t bauer = Select(ftBauer, x, FigureY);
    row.Spoil(x, FigureY);
    StatusText.clear();
    ClickUnitButton();
    ClickUnitButton();
    EXPECT_EQ(StatusText, row.Reason);
    EXPECT_EQ(Figures[bauer].Owner, 0);
    EXPECT_EQ(GetNotebookPage("AABauObjPanel"), UnitPage);
  }
}

// Once the person has gone into the building it founded, the page that showed it
// gives way to the build menu; it stays while one selected unit is left.
TEST_F(UnitPageTest, ThePageClosesWhenItsUnitIsGone) {
  const int32_t bauer = Select(ftBauer);
  const int32_t other = CreateFigure(70, 70, 0, ftFischer);
  ClickUnitButton();
  ClickUnitButton();
  ASSERT_EQ(Figures[bauer].Owner, NoOwner);
  ASSERT_EQ(GetNotebookPage("AABauObjPanel"), UnitPage);
  Figures[other].Selected = 1;
  CloseUnitPageWithoutUnit();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), UnitPage);
  Figures[other].Selected = 2;  // marked by a drag only: not the page's unit
  CloseUnitPageWithoutUnit();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 0);
  // Another page is left alone.
  MainForm->AABauObjPanel->SetPageIndex(4);
  CloseUnitPageWithoutUnit();
  EXPECT_EQ(GetNotebookPage("AABauObjPanel"), 4);
}

TEST_F(UnitPageTest, ANewSelectionOrPageDisarmsTheButtons) {
  Select(ftBauer);
  ClickUnitButton();
  ClickIn("UiImage1", 10, 10);
  ASSERT_EQ(GameState.MovingBuilding, 1);
  ASSERT_EQ(GameState.DismissArmed, 1);
  // Another unit: its first click arms its own building and founds nothing.
  const int32_t woodcutter = Select(ftHolzfaeller, 60, 60);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_EQ(GameState.DismissArmed, 0);
  EXPECT_EQ(GetImageCell("UiImage1"), 0);
  ClickUnitButton();
  EXPECT_EQ(BuildingsOf(btBauernhof) + BuildingsOf(btHolzfaellerhuette), 0);
  EXPECT_EQ(GameState.MoveBuildingType, btHolzfaellerhuette);
  ClickIn("UiImage1", 10, 10);
  // Another page of the side panel.
  MainForm->AABauObjPanel->SetPageIndex(0);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_EQ(GameState.MoveBuildingType, 255);
  EXPECT_EQ(GameState.DismissArmed, 0);
  EXPECT_EQ(Figures[woodcutter].Owner, 0);
}

TEST_F(UnitPageTest, DismissingTakesTwoClicksEachTime) {
  const int32_t a = Select(ftBauer);
  RememberedPanelPage = UnitPage;  // the panel stays on the page after the dismissal
  const int32_t b = CreateFigure(55, 55, 0, ftFischer);
  Figures[b].Selected = 1;
  ClickIn("UiImage1", 10, 10);
  EXPECT_EQ(GetImageCell("UiImage1"), 1);
  EXPECT_EQ(Figures[a].Owner, 0);
  ClickIn("UiImage1", 10, 10);
  EXPECT_EQ(Figures[a].Owner, NoOwner);
  EXPECT_EQ(Figures[b].Owner, NoOwner);
  EXPECT_EQ(GetImageCell("UiImage1"), 0);
  EXPECT_EQ(GameState.DismissArmed, 0);
  // The next unit needs two clicks again.
  const int32_t c = CreateFigure(60, 60, 0, ftSpion);
  Figures[c].Selected = 1;
  ClickIn("UiImage1", 10, 10);
  EXPECT_EQ(Figures[c].Owner, 0);
  EXPECT_EQ(GetImageCell("UiImage1"), 1);
}

// A click that arrives while the button's work runs (here from inside the placing
// of the building, on a deposit area) is dropped.
int32_t NestedCalls = 0;
TEST_F(UnitPageTest, AClickWhileTheButtonWorksIsDropped) {
  Select(ftBauer);
  ClickUnitButton();
  NestedCalls = 0;
  ViewOutcalls.UpdateMiniMapArea = [](int32_t, int32_t, int32_t, int32_t) {
    ++NestedCalls;
    SetImageCell("mvbaubutton", DepositView);
    UnitButtonMouseDown(100, 30);
  };
  ClickUnitButton();
  EXPECT_GE(NestedCalls, 1);
  EXPECT_EQ(GetMapObject(FigureX, FigureY), 0);  // no Gold marked
  EXPECT_EQ(BuildingsOf(btBauernhof), 1);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_EQ(GameState.MoveBuildingType, 255);
  ViewOutcalls = UnboundViewOutcalls();
  Select(ftKundschafter, 70, 70);  // the guard is free again
  ClickIn("mvbaubutton", 100, 30);
  EXPECT_EQ(GetMapObject(70, 70), 0x8029);
}

// Stand-in pictures: the unit button's three views and the dismiss button's three
// states, each cell a face with its words.
void LoadUnitPagePictures(const TTempFolder& folder) {
  tools::TSampleOutput out(folder.Path());
  tools::TCanvas24 unit(200, 375, 0xC8B48C);
  unit.TextIn(10, 40, 180, 40, "Gebäude gründen", 16, 0x402010, true);
  static const char* const Names[2][3] = {{"Kohle", "Gold", "Erz"}, {"Ton", "Stein", "Zinn"}};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t col = 0; col < 3; ++col) {
      const int32_t left[] = {31, 81, 136}, top[] = {14, 68};
      unit.Button(left[col], 125 + top[row], 34, 40, 0x806040, false);
      unit.TextIn(left[col], 125 + top[row] + 12, 34, 16, Names[row][col], 9, 0xF0E0C0, true);
    }
  unit.TextIn(10, 290, 180, 40, "Sabotage", 16, 0x402010, true);
  tools::TCanvas24 dismiss(200, 120);
  const char* const states[] = {"Entlassen", "Wirklich entlassen?", "Entlassen ..."};
  for (int32_t i = 0; i < 3; ++i) {
    dismiss.Button(0, i * 40, 200, 40, i == 1 ? 0xC04030 : 0x806040, i == 2);
    dismiss.TextIn(0, i * 40 + 10, 200, 20, states[i], 12, 0xF0E0C0, true);
  }
  ASSERT_TRUE(out.Save("mv.bmp", unit) && out.Save("mvx.bmp", dismiss));
  for (const auto& [file, control] : {std::pair{"mv.bmp", "mvbaubutton"}, std::pair{"mvx.bmp", "UiImage1"}}) {
    TBitmap picture;
    picture.LoadFromFile(folder.Path() + "/" + file);
    TUiImage& image = MainForm->Image(control);
    const uint16_t cell = image.Cell();
    image.Clip.SetBitmap(&picture);
    image.Clip.SetRows(3);
    image.SetCell(cell);
  }
}

TEST_F(UnitPageTest, TheUnitPageIsComposed) {
  const TTempFolder folder;
  LoadUnitPagePictures(folder);
  Select(ftKundschafter);
  ClickIn("UiImage1", 10, 10);
  SaveScreenFrame("unit-page", platform::RGB(222, 206, 160));
  // The deposit view lies under the button: its Gold area differs from the face around it.
  const TComposed frame(800, 600, platform::RGB(0, 0, 0));
  const platform::POINT p = MainForm->Control("mvbaubutton").ClientToScreen(platform::POINT{0, 0});
  EXPECT_NE(frame.At(p.x + 97, p.y + 20), frame.At(p.x + 72, p.y + 20));
  EXPECT_EQ(frame.At(p.x + 72, p.y + 20), Px(platform::RGB(0xC8, 0xB4, 0x8C)));
}

}  // namespace
