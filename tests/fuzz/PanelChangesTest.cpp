/*
 * Changes controls through the panel functions and checks that an undo brings the window back to
 * its starting state. The panel functions reach a small fake window through a table of links, and
 * the watcher notes what they change. Undo restores noted controls one by one, or has the window
 * made anew when that is not possible. The links must be installed before watching starts, and the
 * fake window counts how often it was made, which shows the way an undo took.
 */
#include "fuzz/PanelChanges.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A window of a few controls: a notebook's page shows its page control and hides
// the others, as the real notebook does.
struct TFakeWindow {
  // The transparent comparison lets find() take a string_view without building a string. The links
  // use the result unchecked, so a control name must be one that MakeWindow creates.
  std::map<std::string, int32_t, std::less<>> Cells, Pages, Widths;
  std::map<std::string, bool, std::less<>> Visible;
  std::map<std::string, std::string, std::less<>> Texts;
  int32_t Made = 0;
};
TFakeWindow& Window() {
  static TFakeWindow window;
  return window;
}
void MakeWindow() {
  // The old count is read before the assignment replaces the window, so it survives and goes up by
  // one.
  Window() = TFakeWindow{{{"cell", 1}}, {{"book", 0}}, {{"bar", 40}}, {{"page0", true}, {"page1", false}}, {{"label", "alt"}},
                         Window().Made + 1};
}

TPanelLinks FakeLinks() {
  // Links not replaced below stay unbound.
  TPanelLinks links = UnboundPanelLinks();
  links.GetImageCell = [](std::string_view c) { return Window().Cells.find(c)->second; };
  links.SetImageCell = [](std::string_view c, int32_t v) { Window().Cells.find(c)->second = v; };
  links.IsControlVisible = [](std::string_view c) { return Window().Visible.find(c)->second; };
  links.SetControlVisible = [](std::string_view c, bool v) { Window().Visible.find(c)->second = v; };
  links.GetLabelText = [](std::string_view c) { return Window().Texts.find(c)->second; };
  links.SetLabelText = [](std::string_view c, std::string_view v) { Window().Texts.find(c)->second = v; };
  links.GetNotebookPage = [](std::string_view c) { return Window().Pages.find(c)->second; };
  // Turning the page also changes the visibility of both pages, without a call to the visibility
  // link.
  links.SetNotebookPage = [](std::string_view c, int32_t v) {
    Window().Pages.find(c)->second = v;
    Window().Visible["page0"] = v == 0;
    Window().Visible["page1"] = v == 1;
  };
  links.GetControlWidth = [](std::string_view c) { return Window().Widths.find(c)->second; };
  links.SetControlWidth = [](std::string_view c, int32_t v) { Window().Widths.find(c)->second = v; };
  links.ResetWindow = MakeWindow;
  return links;
}

class PanelChangesTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeWindow();
    PanelLinks = FakeLinks();
    TPanelChanges::Watch();
    TPanelChanges::Undo();  // the first one makes a fresh window
  }
  void TearDown() override { PanelLinks = UnboundPanelLinks(); }
};

TEST_F(PanelChangesTest, EveryChangedControlComesBackWithoutANewWindow) {
  // Taken after the setup has made its own windows, so only a window made by this test would
  // change it.
  const int32_t made = Window().Made;
  SetImageCell("cell", 3);
  SetImageCell("cell", 2);
  SetControlVisible("page1", true);
  SetNotebookPage("book", 1);  // hides page0, shows page1
  SetLabelText("label", "neu");
  SetLabelText("label", "neuer");
  SetControlWidth("bar", 7);
  // The five are cell, page1, book, label and bar. The cell and the label were set twice, and undo
  // must return to the value before the first change: 1, not 3.
  EXPECT_EQ(TPanelChanges::Count(), 5u);  // each control once
  TPanelChanges::Undo();
  EXPECT_EQ(Window().Made, made);
  EXPECT_EQ(Window().Cells["cell"], 1);
  EXPECT_EQ(Window().Pages["book"], 0);
  // This page was changed only by the notebook, so it comes back because the book returns to page
  // 0.
  EXPECT_TRUE(Window().Visible["page0"]);
  EXPECT_FALSE(Window().Visible["page1"]);
  EXPECT_EQ(Window().Texts["label"], "alt");
  EXPECT_EQ(Window().Widths["bar"], 40);
  EXPECT_EQ(TPanelChanges::Count(), 0u);
}

TEST_F(PanelChangesTest, AChangeThatCannotBeReadBackMakesTheWindowAnew) {
  const int32_t made = Window().Made;
  SetImageCell("cell", 3);
  SetControlBounds("bar", 1, 2, 3, 4);
  TPanelChanges::Undo();
  // One change that cannot be reversed is enough for a new window, which also brings the cell back
  // to 1.
  EXPECT_EQ(Window().Made, made + 1);
  EXPECT_EQ(Window().Cells["cell"], 1);

  TPanelChanges::Lost();  // changed other than through the panel
  TPanelChanges::Undo();
  EXPECT_EQ(Window().Made, made + 2);
}

}  // namespace
