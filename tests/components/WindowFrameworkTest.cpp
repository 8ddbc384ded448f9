#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "components/StdControls.h"
#include "platform/Messages.h"
#include "platform/Present.h"

using platform::RGB;

namespace {

std::vector<std::string> Log;

// A light control painting itself in Color and recording its input.
class TBox : public TControl {
 public:
  TBox(TComponent* owner, const char* name, TWinControl* parent, platform::RECT r, TColor color) : TControl(owner) {
    SetName(name);
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    Color = color;
    SetParent(parent);
  }
  void MouseDown(TMouseButton, TShiftState shift, int32_t x, int32_t y) override {
    Log.push_back(Name() + (shift & ssDouble ? " down2 " : " down ") + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseMove(TShiftState, int32_t x, int32_t y) override {
    Log.push_back(Name() + " move " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton, TShiftState, int32_t, int32_t) override { Log.push_back(Name() + " up"); }
  void Click() override { Log.push_back(Name() + " click"); }
  void DblClick() override { Log.push_back(Name() + " dblclick"); }
  void MouseEnter() override { Log.push_back(Name() + " enter"); }
  void MouseLeave() override { Log.push_back(Name() + " leave"); }
  bool Throws = false;

 protected:
  void Paint() override {
    if (Throws) throw std::runtime_error("broken");
    Canvas()->Brush.Color = Color;
    Canvas()->FillRect(ClientRect());
  }
};

// A windowed control in Color.
class TPane : public TCustomControl {
 public:
  TPane(TComponent* owner, const char* name, TWinControl* parent, platform::RECT r, TColor color)
      : TCustomControl(owner) {
    SetName(name);
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    Color = color;
    SetParent(parent);
  }
  void MouseDown(TMouseButton, TShiftState, int32_t, int32_t) override { Log.push_back(Name() + " down"); }
};

constexpr platform::COLORREF kDisplay = RGB(0, 128, 128);

// The form shows the display; a red pane holds a blue windowed child made before a
// green light box that overlaps it, a yellow box reaching past the pane's edge and
// a hidden box.
struct FrameworkTest : ::testing::Test {
  TForm form;
  TPane* pane = new TPane(&form, "pane", &form, {10, 10, 60, 60}, clRed);
  TPane* child = new TPane(&form, "child", pane, {0, 0, 10, 10}, clBlue);
  TBox* box = new TBox(&form, "box", pane, {5, 5, 25, 25}, clLime);
  TBox* edge = new TBox(&form, "edge", pane, {40, 40, 70, 45}, clYellow);
  TBox* hidden = new TBox(&form, "hidden", pane, {30, 5, 40, 15}, clBlack);

  void SetUp() override {
    Log.clear();
    form.ShowsDisplay = true;
    form.SetBounds(0, 0, 100, 80);
    hidden->SetVisible(false);
    form.Show();
  }
};

}  // namespace

TEST_F(FrameworkTest, ComposesParentsFirstAndWindowedControlsAboveLightOnes) {
  const TComposed frame(100, 80, kDisplay);
  struct Probe {
    int32_t x, y;
    platform::COLORREF color;
  } probes[] = {
      {5, 5, kDisplay},            // the form shows the display's picture
      {12, 12, RGB(0, 0, 255)},    // the windowed child lies over the light box
      {25, 25, RGB(0, 255, 0)},    // the light box over its parent
      {45, 45, RGB(255, 0, 0)},    // the pane itself
      {45, 18, RGB(255, 0, 0)},    // the hidden box leaves the pane as it is
      {55, 52, RGB(255, 255, 0)},  // the part inside the pane
      {65, 52, kDisplay},          // cut at the pane's edge
  };
  for (const Probe& p : probes) EXPECT_EQ(frame.At(p.x, p.y), Px(p.color)) << p.x << "," << p.y;
}

TEST_F(FrameworkTest, AControlPastTheScreenEdgeAndABrokenPaintLeaveTheRestStanding) {
  pane->SetLeft(-20);
  box->Throws = true;
  const TComposed frame(100, 80, kDisplay);
  EXPECT_EQ(frame.At(0, 20), Px(RGB(255, 0, 0)));     // the visible part of the pane
  EXPECT_EQ(frame.At(25, 52), Px(RGB(255, 255, 0)));  // a sibling after the broken box
  EXPECT_EQ(frame.At(0, 12), Px(RGB(255, 0, 0)));     // the child lies past the edge
  EXPECT_EQ(frame.At(50, 20), Px(kDisplay));
}

TEST_F(FrameworkTest, AChangedControlAsksForAPresentation) {
  std::vector<uint16_t> primary(100 * 80);
  platform::SetScreenSource(primary.data(), 100, 80);
  platform::PresentPendingFrame();
  EXPECT_FALSE(platform::ScreenWritten());
  box->Invalidate();
  EXPECT_TRUE(platform::ScreenWritten());
  platform::SetScreenSource(nullptr, 0, 0);
}

TEST_F(FrameworkTest, HitTestFindsTheDeepestVisibleEnabledControl) {
  struct Case {
    platform::POINT p;
    const char* expected;  // "" = nothing takes it (the display form's own area)
  } cases[] = {
      {{12, 12}, "child"}, {{25, 25}, "box"}, {{45, 18}, "pane"}, {{5, 5}, ""}, {{55, 52}, "edge"}, {{65, 52}, ""},
  };
  for (const Case& c : cases) {
    TControl* found = Screen().ControlAt(c.p);
    EXPECT_EQ(found != nullptr ? found->Name() : "", c.expected) << c.p.x << "," << c.p.y;
  }
  box->SetEnabled(false);  // a disabled control lets the mouse through to its parent
  EXPECT_EQ(Screen().ControlAt({25, 25}), pane);
  child->SetEnabled(false);
  EXPECT_EQ(Screen().ControlAt({12, 12}), pane);
}

TEST_F(FrameworkTest, MouseIsRoutedThroughTheWindowWithCaptureClickAndEnterLeave) {
  TWindowInput input;
  input.Move(25, 25);  // box at (10, 10) of itself
  input.Button(25, 25, true);
  input.Button(25, 25, false);
  EXPECT_EQ(Log, (std::vector<std::string>{"box enter", "box move 10,10", "box down 10,10", "box click", "box up"}));

  // Pressed on the box, moved onto the edge box and released there: the box keeps
  // the mouse, and no click.
  Log.clear();
  input.Button(25, 25, true);
  input.Move(55, 52);
  input.Button(55, 52, false);
  EXPECT_EQ(Log, (std::vector<std::string>{"box down 10,10", "box leave", "edge enter", "box move 40,37", "box up"}));
  EXPECT_EQ(Screen().Capture(), nullptr);

  // A double click, and leaving onto the display.
  Log.clear();
  input.Move(55, 52);
  input.Button(55, 52, true, 2);
  input.Button(55, 52, false);
  input.Move(90, 70);
  EXPECT_EQ(Log, (std::vector<std::string>{"edge move 5,2", "edge dblclick", "edge down2 5,2", "edge click", "edge up",
                                           "edge leave"}));
}

TEST_F(FrameworkTest, TheDisplayFormPassesTheMouseOnAndAModalFormKeepsIt) {
  TWindowInput input;
  std::vector<uint32_t> beneath;
  Screen().Detach();
  input.Window().SetWindowProc([&](platform::TMessage& m) {
    if (m.Msg == platform::WM_LBUTTONDOWN) beneath.push_back(m.Msg);
  });
  Screen().Attach(input.Window());
  input.Button(90, 70, true);  // the form's own area: the window's handling gets it
  input.Button(90, 70, false);
  EXPECT_EQ(beneath.size(), 1u);

  TForm dialog;
  dialog.SetBounds(50, 40, 30, 20);
  new TBox(&dialog, "ok", &dialog, {0, 0, 10, 10}, clWhite);
  dialog.Show();
  dialog.SetModal(true);
  input.Click(90, 70);  // beside the modal form: nobody
  input.Click(25, 25);  // a control beneath it: nobody
  input.Click(52, 42);  // the modal form's button
  EXPECT_EQ(beneath.size(), 1u);
  EXPECT_EQ(Log, (std::vector<std::string>{"ok enter", "ok move 2,2", "ok down 2,2", "ok click", "ok up"}));
  const TComposed frame(100, 80, kDisplay);
  EXPECT_EQ(frame.At(52, 42), Px(RGB(255, 255, 255)));
  EXPECT_EQ(frame.At(70, 50), Px(RGB(192, 192, 192)));  // the dialog's own face
  dialog.SetModal(false);
}

TEST_F(FrameworkTest, ShowModalPumpsUntilTheResultIsSet) {
  TForm dialog;
  dialog.SetBounds(0, 0, 20, 20);
  TForm* shown = nullptr;
  const platform::MsgTarget target = platform::AllocateHWnd([&](const platform::TMsg&) -> platform::LRESULT {
    shown = Screen().TopForm();
    dialog.ModalResult = mrOk;
    return 0;
  });
  platform::PostMessage(target, platform::WM_USER, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(shown, &dialog);
  EXPECT_EQ(Screen().TopForm(), &form);
  platform::DeallocateHWnd(target);
}

TEST_F(FrameworkTest, KeysReachTheFormFirstThenTheFocusedEdit) {
  TWindowInput input;
  TEdit* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(60, 62, 40, 16);
  std::vector<uint16_t> seen;
  form.KeyPreview = true;
  form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    seen.push_back(key);
    if (key == 0x70) key = 0;  // F1 stays with the form
  };
  input.Click(70, 70);  // focuses the edit
  EXPECT_TRUE(edit->Focused());
  input.Text("Hä");
  input.Key(SDLK_F1);
  input.Key(SDLK_LEFT);
  input.Text("x");
  input.Key(SDLK_BACKSPACE);
  input.Key(SDLK_BACKSPACE);
  EXPECT_EQ(edit->Text(), "\xE4");  // Windows-1252 "ä"
  EXPECT_EQ(seen, (std::vector<uint16_t>{0x70, 0x25, 0x08, 0x08}));
  edit->SetEnabled(false);
  EXPECT_FALSE(edit->CanFocus());
}

TEST_F(FrameworkTest, ARestingPointerShowsTheHintAndControlsSetTheCursor) {
  TWindowInput input;
  box->Hint = "Bauen";
  box->ShowHint = true;
  edge->Cursor = crUiHand;
  Screen().Idle(1000);
  input.Move(25, 25);
  Screen().Idle(1200);
  EXPECT_FALSE(Screen().HintShowing());
  Screen().Idle(1600);
  ASSERT_TRUE(Screen().HintShowing());
  EXPECT_EQ(Screen().HintText(), "Bauen");
  const TComposed frame(100, 80, kDisplay);
  const platform::RECT r = Screen().HintRect();          // placed by the composition
  EXPECT_EQ(frame.At(r.left, r.top), Px(RGB(0, 0, 0)));  // the hint's frame
  input.Move(55, 52);
  EXPECT_FALSE(Screen().HintShowing());
  EXPECT_EQ(Screen().ShownCursor(), crUiHand);
  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(Screen().ShownCursor(), crHourGlass);
  Screen().SetCursor(crDefault);
  input.Move(25, 25);
  EXPECT_EQ(Screen().ShownCursor(), crDefault);

  // The game's own cursors by name, and the hidden pointer.
  platform::HCURSOR attack = platform::LoadCursor(platform::IDC_CROSS);
  Screen().SetNamedCursor("Angriff", attack);
  EXPECT_EQ(Screen().CursorNumber("Angriff"), crAngriff);
  EXPECT_EQ(Screen().NamedCursor("Angriff"), attack);
  EXPECT_EQ(Screen().NamedCursor("Belagerung"), nullptr);
  box->Cursor = Screen().CursorNumber("Angriff");
  input.Move(26, 25);
  input.Move(55, 52);
  input.Move(25, 25);
  EXPECT_EQ(Screen().ShownCursor(), crAngriff);
  Screen().SetCursor(crNone);
  EXPECT_EQ(Screen().ShownCursor(), crNone);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(Screen().ShownCursor(), crAngriff);
}

// A handler that changes its control's cursor (the map does over every tile) shows
// it at once; a new picture for the shown number replaces the pointer's; a number
// without a picture shows the arrow.
TEST_F(FrameworkTest, TheCursorFollowsItsControlAndItsPicture) {
  TWindowInput input;
  platform::HCURSOR first = platform::LoadCursor(platform::IDC_CROSS);
  const uint32_t dot[4] = {0xFF102030, 0, 0, 0xFF102030};
  platform::HCURSOR second = platform::CreateCursorFromArgb(dot, 2, 2, 0, 0);
  ASSERT_NE(second, nullptr);
  Screen().SetNamedCursor("Angriff", first);
  // Chooses its cursor on every move, as the map surface does by what lies under it.
  struct TChooser : TBox {
    using TBox::TBox;
    TCursor Next = crDefault;
    void MouseMove(TShiftState, int32_t, int32_t) override { Cursor = Next; }
  };
  auto* map = new TChooser(&form, "map", &form, {70, 10, 100, 40}, clGray);
  map->Next = crAngriff;
  input.Move(80, 20);
  EXPECT_EQ(Screen().ShownCursor(), crAngriff);
  EXPECT_EQ(platform::GetCursor(), first);
  map->Next = crDefault;
  input.Move(81, 20);
  EXPECT_EQ(Screen().ShownCursor(), crDefault);
  map->Next = crAngriff;
  input.Move(82, 20);
  Screen().SetNamedCursor("Angriff", second);
  EXPECT_EQ(platform::GetCursor(), second);
  Screen().SetNamedCursor("Angriff", nullptr);
  EXPECT_EQ(platform::GetCursor(), Screen().Cursors(crArrow));
  map->Cursor = crNone;
  Screen().RefreshCursor();
  EXPECT_EQ(Screen().ShownCursor(), crNone);
  map->Cursor = crDefault;
  Screen().RefreshCursor();
  EXPECT_EQ(Screen().ShownCursor(), crDefault);
  map->Cursor = crAngriff;
  Screen().SetNamedCursor("Angriff", second);
  EXPECT_EQ(platform::GetCursor(), second);
  EXPECT_TRUE(platform::DestroyCursor(second));  // the pointer lets go of it
  EXPECT_EQ(platform::GetCursor(), nullptr);
  Screen().SetNamedCursor("Angriff", nullptr);
}

TEST(Notebook, PagesHoldTheirControlsAndShowOneAtATime) {
  TForm form;
  TNotebook* book = new TNotebook(&form);
  book->SetParent(&form);
  book->SetBounds(0, 0, 50, 50);
  book->SetPages({"a", "b", "c"});
  TBox* onB = new TBox(&form, "onB", book->Page(1), {0, 0, 10, 10}, clRed);
  int pages = 0;
  book->OnPageChanged = [&](TObject*) { ++pages; };
  EXPECT_FALSE(onB->Showing());
  book->SetPageIndex(1);
  EXPECT_TRUE(onB->Showing());
  book->SetPageIndex(3);  // no such page
  book->SetPageIndex(-1);
  EXPECT_EQ(book->PageIndex(), 1);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(book->FindPage("C"), 2);  // page names compare without regard to case
  EXPECT_EQ(book->FindPage("d"), -1);
  EXPECT_EQ(book->Page(1)->Width(), 50);
}
