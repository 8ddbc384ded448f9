/*
 * Sets properties on label controls and checks the result from outside: the format flags, the
 * target handed to the link opener, the measured size or the painted pixels. The painting tests
 * draw a label onto a sheet and then read single pixels or whole rows of it. The filled label is
 * compared with a plain one given the same setup, so the two must stay equal in size and state up
 * to each comparison. The link opener is a shared hook, which the link test replaces and puts back
 * at its end.
 */
#include "components/uistdcS.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "components/uiextcS.h"

using platform::RGB;

TEST(Labels, SettingsGiveTheTextFormat) {
  // The flags add up from parts: a single line adds 0x20, hiding the accelerator adds 0x800, and
  // the low four bits hold the alignment. Bottom right on several lines without accelerator is
  // 0x50 + 0x800 + 0xA = 0x85A.
  struct Case {
    bool multiLine;
    TUiAlignment alignment;
    bool accel;
    uint32_t flags;
  } cases[] = {
      {false, agTopLeft, true, 0x70},      {true, agTopLeft, true, 0x50},        {false, agCenter, true, 0x75},
      {true, agBottomRight, false, 0x85A}, {false, agCenterRight, false, 0x876},
  };
  for (const Case& c : cases) {
    TUiSimpleLabel label;
    label.SetMultiLine(c.multiLine);
    label.SetAlignment(c.alignment);
    label.SetShowAccelChar(c.accel);
    EXPECT_EQ(label.TextFlags(), c.flags) << int(c.alignment);
  }
}

TEST(Labels, ALinkOpensItsTargetOrBecomesAPlainDisabledLabel) {
  std::vector<std::string> opened;
  bool succeed = true;
  // The replacement below refers to local variables of this test, so the old opener has to return
  // before they go out of scope.
  TShellOpen saved = LinkOpener();
  LinkOpener() = [&](const std::string& target) {
    opened.push_back(target);
    return succeed;
  };
  // A jump text wins over the caption and loses its outer blanks. When it is empty the caption is
  // the target, and the mail address gains a mailto: prefix.
  struct Case {
    const char* jump;
    const char* caption;
    const char* target;
  } cases[] = {
      {"  https://example.org ", "Seite", "https://example.org"},
      {"", "post@example.org", "mailto:post@example.org"},
      {"", "readme.txt", "readme.txt"},
  };
  for (const Case& c : cases) {
    TUiSimpleLabel label;
    label.Jump = c.jump;
    label.SetCaption(c.caption);
    label.SetUseAsJump(true);
    EXPECT_EQ(label.Cursor, crUiHand);
    label.Click();
    EXPECT_EQ(opened.back(), c.target);
    EXPECT_TRUE(label.Enabled());
  }
  // The opener holds this variable by reference, so from here on the same opener reports failure.
  succeed = false;
  TUiSimpleLabel broken;
  broken.SetCaption("nirgendwo");
  broken.SetUseAsJump(true);
  broken.Click();
  EXPECT_FALSE(broken.Enabled());
  EXPECT_FALSE(broken.UseAsJump());
  EXPECT_EQ(broken.Cursor, crDefault);
  LinkOpener() = saved;
}

TEST(Labels, AutoSizeMeasuresTheCaptionWithTheBevelMargin) {
  for (uint8_t width : {0, 2}) {
    TUiLabel label;
    label.Bevel.SetStyleOuter(bvRaised);
    label.Bevel.SetWidthOuter(width);
    label.SetCaption("Holz und Stein");
    // The sheet only lends a canvas for measuring, so one pixel is enough. It needs the label's
    // font, or the two would measure different text.
    TSheet sheet(1, 1);
    sheet.Canvas()->Font = label.Font;
    // The margin lies on both sides, hence the factor 2: an extent of 2 would add 2 * (2 + 1) = 6
    // pixels to the width and to the height.
    const int32_t margin = 2 * (label.Bevel.Extent() + 1);
    EXPECT_EQ(label.Width(), sheet.Canvas()->TextWidth("Holz und Stein") + margin) << int(width);
    EXPECT_EQ(label.Height(), sheet.Canvas()->TextHeight("Holz und Stein") + margin) << int(width);
  }
}

TEST(Labels, TheCaptionIsPaintedInTheFontColour) {
  TUiLabel label;
  // With automatic sizing left on, the caption would replace the 60 x 20 bounds that the pixel
  // loop relies on.
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 60, 20);
  label.Font.Color = clRed;
  label.SetCaption("Erz");
  TSheet sheet(60, 20);
  label.PaintOn(sheet.Canvas()->Handle());
  int red = 0;
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 60; ++x) red += sheet.Canvas()->Pixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
  // The exact number of red pixels depends on the font, so only a lower bound is checked.
  EXPECT_GT(red, 10);
  EXPECT_EQ(sheet.Canvas()->Pixel(59, 19), RGB(0, 128, 128)) << "transparent: the background stays";
}

namespace {

// The sheet takes the label's current size, so two results can only be equal when both labels have
// the same bounds.
std::vector<std::string> PaintedRows(TUiCustomLabel& label) {
  TSheet sheet(label.Width(), label.Height());
  label.PaintOn(sheet.Canvas()->Handle());
  return sheet.Rows();
}

void SetUpLabel(TUiCustomLabel& label) {
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 40, 16);
  label.Font.Color = clBlack;
  label.SetCaption("Gold");
}

}  // namespace

TEST(FilledLabel, WithoutAFillItIsAPlainLabelAndItsFillIsKept) {
  TUiLabel plain;
  TUiLabelFill filled;
  SetUpLabel(plain);
  SetUpLabel(filled);
  filled.FillObject.SetStyle(sfNone);
  EXPECT_EQ(PaintedRows(filled), PaintedRows(plain));

  TBrush blue;
  blue.Color = clBlue;
  filled.FillObject.SetBrush(blue);
  filled.FillObject.SetStyle(sfBrush);
  const std::vector<std::string> rows = PaintedRows(filled);
  EXPECT_NE(rows, PaintedRows(plain));
  bool blueText = false;
  for (const std::string& row : rows) blueText |= row.find('B') != std::string::npos;
  EXPECT_TRUE(blueText) << Picture(rows);
  // The handle identifies the cached fill bitmap. An unchanged repaint must keep it, while a new
  // size empties it until the next paint builds it again.
  const platform::HBITMAP kept = filled.FillBitmap().Handle();
  PaintedRows(filled);
  EXPECT_EQ(filled.FillBitmap().Handle(), kept) << "an unchanged repaint reuses the fill";
  filled.SetBounds(0, 0, 44, 16);
  EXPECT_TRUE(filled.FillBitmap().Empty());
  PaintedRows(filled);
  EXPECT_FALSE(filled.FillBitmap().Empty());
  filled.SetEnabled(false);
  plain.SetEnabled(false);
  // The filled label grew to 44 pixels above, so the plain one must follow before their rows can
  // match.
  plain.SetBounds(0, 0, 44, 16);
  EXPECT_EQ(PaintedRows(filled), PaintedRows(plain)) << "disabled: the plain look";
}
