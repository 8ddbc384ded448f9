/*
 * Checks the base controls and the panel on real objects: sizes and notifications through their
 * properties, painting by reading pixels back. The panel tests share one path: a panel is
 * configured, PaintPanel draws it on a sheet of the panel's own size, and At or HasColour inspects
 * the result. A new sheet is made for each painting, so pixels of an earlier background cannot
 * satisfy a later check.
 */
#include "components/uictrl.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "components/uiobj.h"

using platform::RGB;

TEST(ControlBases, NewControlsTakeTheirDefaultSizes) {
  TUiGraphicControl light;
  TUiCustomControl windowed;
  EXPECT_EQ(light.Width(), 30);
  EXPECT_EQ(light.Height(), 30);
  EXPECT_TRUE(light.Transparent());
  EXPECT_FALSE(light.Opaque());
  EXPECT_EQ(windowed.Width(), 100);
  EXPECT_EQ(windowed.Height(), 40);
  light.SetTransparent(false);
  EXPECT_TRUE(light.Opaque());
}

TEST(ControlBases, BoundsChangesTellWhatChanged) {
  TUiGraphicControl c;
  c.SetBounds(10, 10, 30, 30);
  std::vector<uint8_t> seen;
  // Attached after the first SetBounds, so that call is not recorded. The steps then move, resize,
  // do both, and repeat the third; the repeat is silent, which leaves three entries.
  c.OnBoundsChange = [&](TObject*, uint8_t changes) { seen.push_back(changes); };
  struct Step {
    int32_t left, top, width, height;
  } steps[] = {{20, 10, 30, 30}, {20, 10, 40, 30}, {0, 0, 5, 5}, {0, 0, 5, 5}};
  for (const Step& s : steps) c.SetBounds(s.left, s.top, s.width, s.height);
  EXPECT_EQ(seen, (std::vector<uint8_t>{bcPosition, bcSize, bcPosition | bcSize}));
  c.SetLoading(true);
  c.SetBounds(1, 1, 1, 1);
  EXPECT_EQ(seen.size(), 3u) << "nothing while loading";
}

TEST(ControlBases, ABevelPanelAlignsItsChildrenInsideTheFrame) {
  TForm form;
  TUiPanel* panel = new TUiPanel(&form);
  panel->SetBounds(0, 0, 100, 60);
  TUiImage* image = new TUiImage(&form);
  image->SetParent(panel);
  image->SetAlign(alClient);
  EXPECT_EQ(image->BoundsRect(), (platform::RECT{0, 0, 100, 60}));
  panel->Bevel.SetStyleOuter(bvRaised);
  panel->Bevel.SetWidthOuter(3);
  ASSERT_EQ(panel->Bevel.Extent(), 3);
  // The bevel setters realign the child without a further call: 3 pixels go on each side, so the
  // right edge is 100 - 3 = 97 and the bottom 60 - 3 = 57.
  EXPECT_EQ(image->BoundsRect(), (platform::RECT{3, 3, 97, 57}));
  int resizes = 0;
  panel->OnResize = [&](TObject*) { ++resizes; };
  panel->SetWidth(80);
  EXPECT_EQ(image->Width(), 74);
  EXPECT_EQ(resizes, 1);
}

namespace {

// Paints the panel on the sheet.
void PaintPanel(TUiPanel& panel, TSheet& sheet) { panel.PaintOn(sheet.Canvas()->Handle()); }

platform::COLORREF At(TSheet& sheet, int32_t x, int32_t y) { return sheet.Canvas()->Pixel(x, y); }

// Scans the whole sheet because the pixels a glyph covers depend on the font; one exact match is
// enough.
bool HasColour(TSheet& sheet, platform::COLORREF colour) {
  for (int32_t y = 0; y < sheet.bitmap.Height(); ++y)
    for (int32_t x = 0; x < sheet.bitmap.Width(); ++x)
      if (At(sheet, x, y) == colour) return true;
  return false;
}

}  // namespace

TEST(Panel, BackgroundModesPaintColourPictureAndCaption) {
  TUiPanel panel;
  panel.SetBounds(0, 0, 60, 30);
  panel.Color = clYellow;
  panel.SetCaption("AB");
  panel.Font.Color = clRed;
  TSheet plain(panel.Width(), panel.Height());
  PaintPanel(panel, plain);
  EXPECT_EQ(At(plain, 0, 0), RGB(255, 255, 0));
  EXPECT_TRUE(HasColour(plain, RGB(255, 0, 0))) << "the caption";

  // tmTile without a picture: the colour and the caption as well.
  panel.SetBackground(TUiBackmode::tmTile);
  TSheet empty(panel.Width(), panel.Height());
  PaintPanel(panel, empty);
  EXPECT_EQ(At(empty, 0, 0), RGB(255, 255, 0));
  EXPECT_TRUE(HasColour(empty, RGB(255, 0, 0)));

  // A 16 x 16 picture with a blue corner pixel, tiled.
  TBitmap tile;
  PaintRows(tile, std::vector<std::string>(16, std::string(16, 'G')));
  tile.Canvas()->SetPixel(0, 0, clBlue);
  panel.SetBitmap(&tile);
  panel.SetCaption("");
  TSheet tiled(panel.Width(), panel.Height());
  PaintPanel(panel, tiled);
  EXPECT_EQ(At(tiled, 0, 0), RGB(0, 0, 255));
  // Tiles repeat every 16 pixels from the panel's corner, so the blue pixel returns at 16 and at
  // 48 = 3 * 16, while 17 is already green.
  EXPECT_EQ(At(tiled, 16, 16), RGB(0, 0, 255));
  EXPECT_EQ(At(tiled, 48, 16), RGB(0, 0, 255));
  EXPECT_EQ(At(tiled, 17, 16), RGB(0, 255, 0));
}

TEST(Panel, ACentredPictureSitsInTheMiddleOfTheWholePanel) {
  TUiPanel panel;
  panel.SetBounds(0, 0, 224, 224);
  panel.Color = clYellow;
  panel.SetBackground(TUiBackmode::tmCenter);
  TBitmap picture;
  picture.SetSize(200, 200, 32);
  picture.Canvas()->Brush.Color = clBlue;
  picture.Canvas()->FillRect(platform::RECT{0, 0, 200, 200});
  panel.SetBitmap(&picture);
  TSheet sheet(panel.Width(), panel.Height());
  PaintPanel(panel, sheet);
  // The margin is (224 - 200) / 2 = 12, so the picture covers 12 to 211 and yellow resumes at 212.
  EXPECT_EQ(At(sheet, 11, 11), RGB(255, 255, 0));
  EXPECT_EQ(At(sheet, 12, 12), RGB(0, 0, 255));
  EXPECT_EQ(At(sheet, 211, 211), RGB(0, 0, 255));
  EXPECT_EQ(At(sheet, 212, 212), RGB(255, 255, 0));
}
