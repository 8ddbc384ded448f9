/*
 * Checks the main form as it is built from the layout table: its named controls, its pages, the
 * picture cells that hold settings, and its labels. Every test gets a new form from CreateMainForm
 * and gives it up through FreeMainForm, so changed pages and cells do not carry over. Controls are
 * reached through the global MainForm, either by member or by a lookup by name.
 */
#include "shell/MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "shell/Support.h"

namespace {

struct MainFormTest : ::testing::Test {
  void SetUp() override { CreateMainForm(); }
  void TearDown() override { FreeMainForm(); }
};

}  // namespace

TEST_F(MainFormTest, EveryLayoutRowBecomesANamedControl) {
  // A row can stand for a numbered series: with first 1 and count 3, a name such as "x#" must
  // yield x1, x2 and x3. A name without '#' is looked up as it stands.
  for (const TControlLayout& row : MainFormControls)
    for (int32_t n = row.first; n < row.first + row.count; ++n) {
      std::string name = row.name;
      if (const size_t hash = name.find('#'); hash != std::string::npos) name.replace(hash, 1, std::to_string(n));
      TControl* control = MainForm->FindControl(name);
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->Visible(), row.visible) << name;
    }
  EXPECT_EQ(MainForm->AABauObjPanel->PageCount(), 18);
  EXPECT_EQ(MainForm->AABauObjPanel->FindPage("startview"), 9);
  EXPECT_EQ(MainForm->AAGebaeudeNoteBook->PageCount(), 42);
  EXPECT_EQ(MainForm->vt(10)->Name(), "vt10");
  EXPECT_EQ(MainForm->toph(1)->Name(), "toph1image");
  EXPECT_EQ(MainForm->SaveBank(16)->Name(), "SaveBank16");
  // The numbered accessors return null outside their series, here 1 to 10, so a computed number
  // needs a check before use.
  EXPECT_EQ(MainForm->vt(11), nullptr);
  EXPECT_EQ(MainForm->vt(0), nullptr);
  EXPECT_EQ(MainForm->SEKImage->Parent(), MainForm->MapPanel);
  EXPECT_EQ(MainForm->FindImage("AABauObjPanel"), nullptr);  // not an image
  EXPECT_NE(MainForm->UiGameTimer, nullptr);
  EXPECT_FALSE(MainForm->UiGameTimer->Enabled());
}

TEST_F(MainFormTest, SettingsKeptAsCellsSurviveAndNotify) {
  struct Case {
    TUiImage* image;
    uint16_t cell;
  } cases[] = {
      {MainForm->gv04steuer, 3}, {MainForm->Zollimage, 2},      {MainForm->topversorgung, 2},
      {MainForm->SEKImage, 3},   {MainForm->GeoImage, 5},       {MainForm->BigMapImage, 1},
      {MainForm->verkmenge, 4},  {MainForm->GebaeudeImage, 39}, {MainForm->mvbaubutton, 2},
      {MainForm->vt(4), 2},
  };
  for (const Case& c : cases) {
    int changes = 0;
    // The handler holds a reference to this round's counter, so it is removed before the round
    // ends; a later change would otherwise write to a dead variable.
    c.image->OnChange = [&](TObject*) { ++changes; };
    c.image->SetCell(c.cell);
    EXPECT_EQ(c.image->Cell(), c.cell) << c.image->Name();
    EXPECT_EQ(changes, 1) << c.image->Name();
    c.image->OnChange = nullptr;
  }
  // The cells run from 0 to 3. The loop left 3 here, so the 0 shows that a cell out of range does
  // not keep the old one.
  MainForm->gv04steuer->SetCell(4);  // beyond its four cells
  EXPECT_EQ(MainForm->gv04steuer->Cell(), 0);
}

TEST_F(MainFormTest, PagesVisibilityAndBulkActions) {
  MainForm->AABauObjPanel->SetPageIndex(8);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 8);
  // With 18 pages the last index is 17. Unlike a cell out of range, a page out of range is ignored
  // and page 8 stays.
  MainForm->AABauObjPanel->SetPageIndex(18);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 8);
  MainForm->AAGebaeudeNoteBook->SetPageIndex(41);
  EXPECT_EQ(MainForm->AAGebaeudeNoteBook->PageIndex(), 41);
  MainForm->InfoImage->SetVisible(false);
  EXPECT_FALSE(MainForm->InfoImage->Visible());

  // Requests add up from the form's creation, so only the difference counts.
  const int32_t before = MainForm->AATopNotebook->RepaintRequests();
  const int32_t imageBefore = MainForm->gv04steuer->RepaintRequests();
  RepaintAllControls(*MainForm);
  EXPECT_EQ(MainForm->AATopNotebook->RepaintRequests(), before + 1);
  EXPECT_EQ(MainForm->gv04steuer->RepaintRequests(), imageBefore);  // not windowed
  // Shown first, so that the hiding below has something to change.
  MainForm->AATopNotebook->SetVisible(true);
  HideAllControls(*MainForm);
  EXPECT_FALSE(MainForm->AATopNotebook->Visible());
  EXPECT_FALSE(MainForm->AABauObjPanel->Visible());
  // The picture keeps its own flag: hiding everything turns off the notebooks, not each control
  // inside them.
  EXPECT_TRUE(MainForm->gv04steuer->Visible());
}

TEST_F(MainFormTest, NamesAreUnique) {
  std::set<std::string> seen;
  for (int32_t i = 0; i < MainForm->ComponentCount(); ++i) {
    std::string name = MainForm->Components(i)->Name();
    // Folding to lower case makes names that differ only in case count as duplicates. The unsigned
    // char matters because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

TEST_F(MainFormTest, TheGoalsSecondLineFollowsTheFirst) {
  // The two goal lines read as one text: the second starts under the first's two
  // rows, not half a page lower.
  TControl* first = MainForm->FindControl("Ziellabel1");
  TControl* second = MainForm->FindControl("Ziellabel2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two rows of 16 pixels; the second label may then start 0 to 8 pixels below the first one's
  // bottom edge.
  EXPECT_GE(first->Height(), 2 * 16);
  EXPECT_GE(second->Top(), first->Top() + first->Height());
  EXPECT_LE(second->Top(), first->Top() + first->Height() + 8);
}

TEST_F(MainFormTest, LabelsKeepTheirTextsAndVisibility) {
  const char* labels[] = {"NameLabel",          "Ilager0",        "iprod19",
                          "gv0lspion",          "topgeldlabel",   "Ziellabel2",
                          "Statistikeinwohner", "vLaufzeitlabel", "hafeneinkaufpreis"};
  for (const char* name : labels) {
    TUiBaseLabel* label = MainForm->FindLabel(name);
    ASSERT_NE(label, nullptr) << name;
    int changes = 0;
    label->OnChange = [&](TObject*) { ++changes; };
    // Flipping the present state makes the visibility really change whichever way the label
    // starts, so the count of 2 is one notice for the caption and one for the visibility.
    const bool shown = label->Visible();  // a count label starts hidden
    label->SetCaption(1234);
    label->SetVisible(!shown);
    EXPECT_EQ(label->Caption(), "1234") << name;
    EXPECT_EQ(label->Visible(), !shown) << name;
    EXPECT_EQ(changes, 2) << name;
    label->OnChange = nullptr;
  }
  EXPECT_EQ(MainForm->FindLabel("gv04steuer"), nullptr);
  MainForm->FindImage("ti")->SetCell(45);
  EXPECT_EQ(MainForm->FindImage("ti")->Cell(), 45);
  // The status text is a global beside the form, so it is emptied again for later tests.
  StatusText = "Die Steuern sind im Moment nicht änderbar";
  EXPECT_EQ(StatusText, "Die Steuern sind im Moment nicht änderbar");
  StatusText.clear();
}
