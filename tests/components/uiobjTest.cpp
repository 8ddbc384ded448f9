/*
 * Exercises the clip that cuts a picture into a grid of equal cells, and the component and image
 * control built on it. The picture is given first and the grid after it, because row and column
 * counts are checked against the picture's size and a new picture puts the grid back to one cell.
 * Test pictures give neighbouring cells different colours, so a single pixel tells which cell was
 * cut or painted. The later tests follow a change from a strip to the controls of its owner, and
 * from there to the painted result.
 */
#include "components/uiobj.h"

#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "ScreenFixture.h"
#include "tools/StripWriter.h"

using platform::RGB;

namespace {

// The order matters: tests take the colour at position k as the expected colour of cell k. With
// six entries, a grid of up to six cells has no repeated colour.
const TColor kCellColours[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};

// A picture of rows x columns cells, cell k filled with the k-th colour.
void GridPicture(TBitmap& b, int32_t width, int32_t height, int32_t rows, int32_t columns) {
  // The cell size is rounded down, so width and height should be multiples of columns and rows; a
  // remainder at the right or bottom would be left unfilled.
  b.SetSize(width, height, 32);
  const int32_t w = width / columns, h = height / rows;
  for (int32_t k = 0; k < rows * columns; ++k) {
    b.Canvas()->Brush.Color = kCellColours[k % 6];
    // Cells run along a row before the next row starts. With 2 columns, k = 3 gives column 3 % 2 =
    // 1 and row 3 / 2 = 1, the right cell of the second row.
    const int32_t x = k % columns * w, y = k / columns * h;
    b.Canvas()->FillRect(platform::RECT{x, y, x + w, y + h});
  }
}

platform::COLORREF Rgb(TColor c) { return platform::COLORREF(c); }

// The same grid written by the strip writer, 24 bits.
tools::BmpImage GridImage(int32_t width, int32_t height, int32_t rows, int32_t columns) {
  tools::BmpImage image;
  image.width = width;
  image.height = height;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // Finds the cell a pixel lies in, then its colour. In a 12 x 20 image of 2 rows and 3
      // columns, pixel (5, 12) is in row 12 / 10 = 1 and column 5 / 4 = 1, so it takes colour 1 *
      // 3 + 1 = 4.
      const platform::COLORREF c = Rgb(kCellColours[(y / (height / rows) * columns + x / (width / columns)) % 6]);
      // A COLORREF holds red in its lowest byte, while the image wants red at bits 16 to 23, so
      // the channels are taken apart and packed in reverse: red 0x0000FF becomes 0xFF0000.
      image.pixels.push_back(uint32_t(platform::GetRValue(c)) << 16 | uint32_t(platform::GetGValue(c)) << 8 |
                             platform::GetBValue(c));
    }
  return image;
}

// One corner pixel is enough, since GridPicture and GridImage give each cell a single colour.
platform::COLORREF CellColour(TUiClip& clip, int32_t index) {
  return clip.GetCellByIndex(index)->Canvas()->Pixel(0, 0);
}

}  // namespace

TEST(UiClip, CellsAreCutRowByRow) {
  struct Case {
    int32_t width, height, rows, columns, index;
    platform::RECT rect;
  } cases[] = {
      {40, 300, 3, 1, 0, {0, 0, 40, 100}},
      {40, 300, 3, 1, 2, {0, 200, 40, 300}},
      {120, 90, 3, 2, 1, {60, 0, 120, 30}},
      {120, 90, 3, 2, 2, {0, 30, 60, 60}},
  };
  // Each case expects the cell to match the picture at the rectangle's corner and also the colour
  // of its index. For 120 x 90 with 3 rows and 2 columns a cell is 60 x 30, so index 2 starts the
  // second row at (0, 30).
  for (const Case& c : cases) {
    TUiClip clip;
    TBitmap picture;
    GridPicture(picture, c.width, c.height, c.rows, c.columns);
    clip.SetBitmap(&picture);
    clip.SetRows(uint16_t(c.rows));
    clip.SetColumns(uint16_t(c.columns));
    TBitmap* cell = clip.GetCellByIndex(c.index);
    EXPECT_EQ(cell->Width(), c.rect.right - c.rect.left);
    EXPECT_EQ(cell->Height(), c.rect.bottom - c.rect.top);
    EXPECT_EQ(cell->Canvas()->Pixel(0, 0), picture.Canvas()->Pixel(c.rect.left, c.rect.top)) << c.index;
    EXPECT_EQ(cell->Canvas()->Pixel(0, 0), Rgb(kCellColours[c.index]));
  }
  TUiClip clip;
  TBitmap picture;
  GridPicture(picture, 40, 300, 3, 1);
  clip.SetBitmap(&picture);
  clip.SetRows(3);
  // Three cells have the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(clip.GetCellByIndex(3), EUiClipError);
  EXPECT_THROW(clip.GetCell(0, 300), EUiClipError);  // no 255 wrap: a plain range check
  // The picture is 40 wide, and a rectangle reaching to 41 is refused rather than trimmed.
  EXPECT_THROW(clip.CopyRectToCell(platform::RECT{0, 0, 41, 10}), EUiClipError);
  TUiClip empty;
  EXPECT_THROW(empty.GetCellByIndex(0), EUiClipError);
}

TEST(UiClip, TheGridMustDivideThePicture) {
  TUiClip clip;
  int changes = 0;
  clip.OnChange = [&](TObject*) { ++changes; };
  clip.SetRows(3);  // no picture: ignored
  EXPECT_EQ(clip.Rows(), 0);
  TBitmap picture;
  GridPicture(picture, 30, 100, 1, 1);
  clip.SetBitmap(&picture);
  EXPECT_EQ(clip.Rows(), 1);
  clip.SetRows(5);
  // The accepted SetRows(5) may have raised OnChange, so the count restarts here and covers just
  // the two writes that must change nothing.
  changes = 0;
  // 100 rows of pixels do not divide by 7, which throws. The zero below is dropped without an
  // exception. Either way the grid stays at 5.
  EXPECT_THROW(clip.SetRows(7), EUiClipError);
  clip.SetRows(0);
  EXPECT_EQ(clip.Rows(), 5);
  EXPECT_EQ(changes, 0);
  // 60 would still divide by the old 5 rows, so the expected single row shows a reset and not just
  // a failed fit.
  picture.SetSize(30, 60, 32);
  clip.Bitmap().Assign(&picture);  // a new picture resets the grid
  EXPECT_EQ(clip.Rows(), 1);
  EXPECT_EQ(clip.Columns(), 1);
  EXPECT_GT(changes, 0);
  // A strip given its size alone knows its cells but draws nothing.
  EXPECT_TRUE(clip.SetStrip(40, 150, 3, 1));
  EXPECT_FALSE(clip.HasPicture());
  EXPECT_EQ(clip.CellCount(), 3);
  EXPECT_EQ(clip.CellHeight(), 50);
  // 50 does not divide by 3 columns. The refusal also empties the strip: the 40 x 150 grid set
  // just before is not kept.
  EXPECT_FALSE(clip.SetStrip(50, 40, 2, 3));
  EXPECT_TRUE(clip.Empty());
}

TEST(UiClip, StreamsRoundTripAndBothLayoutsRead) {
  TUiClip clip;
  TBitmap picture;
  GridPicture(picture, 20, 30, 3, 2);
  clip.SetBitmap(&picture);
  clip.SetRows(3);
  clip.SetColumns(2);
  TMemoryStream stream;
  clip.SaveToStream(stream);
  // The leading bytes are pinned on their own. A round trip alone would still pass if writer and
  // reader changed together, and streams stored earlier would then no longer load.
  const std::vector<uint8_t> head(stream.Bytes().begin(), stream.Bytes().begin() + 6);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x05, 0x50, 0x43, 0x50, 0x31, 0x31}));
  // Writing leaves the position at the end, so the stream must be rewound before it can be read
  // back.
  stream.SetPosition(0);
  TUiClip back;
  back.LoadFromStream(stream);
  EXPECT_EQ(back.Rows(), 3);
  EXPECT_EQ(back.Columns(), 2);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(CellColour(back, i), Rgb(kCellColours[i])) << i;

  for (bool oldLayout : {false, true}) {
    TMemoryStream written(tools::WriteStrip(GridImage(12, 20, 2, 3), 2, 3, oldLayout));
    TUiClip read;
    read.LoadFromStream(written);
    EXPECT_EQ(read.Rows(), 2) << oldLayout;
    EXPECT_EQ(read.Columns(), 3);
    // Cell 4 of a 2 x 3 grid lies in row 1, column 1, so a reader that mixed up rows and columns
    // or lost an offset would find another colour.
    EXPECT_EQ(CellColour(read, 4), Rgb(kCellColours[4]));
  }
}

TEST(UiClip, AMalformedStreamIsRefusedAndLeavesTheStripCleared) {
  const std::vector<uint8_t> good = tools::WriteStrip(GridImage(12, 20, 2, 3), 2, 3);
  // Works on a copy, so each damaged stream differs from the good one in a single byte and can
  // fail for that reason only.
  auto with = [&](size_t at, uint8_t v) {
    std::vector<uint8_t> b = good;
    b[at] = v;
    return b;
  };
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 8),   // grid cut short
      std::vector<uint8_t>(good.begin(), good.begin() + 40),  // picture cut short
      with(5, '2'),                                           // "PCP12"
      with(6, 0),                                             // 0 rows
      with(6, 3),                                             // 3 rows do not divide 20
      with(8, 7),                                             // 7 columns do not divide 12
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    TUiClip clip;
    TBitmap picture;
    GridPicture(picture, 4, 4, 1, 1);
    // The clip holds a picture before the load; otherwise the checks for an empty strip afterwards
    // would pass without any clearing.
    clip.SetBitmap(&picture);
    TMemoryStream stream(bad[i]);
    EXPECT_ANY_THROW(clip.LoadFromStream(stream)) << i;
    EXPECT_FALSE(clip.HasPicture()) << i;
    EXPECT_TRUE(clip.Empty()) << i;
    // The cleared strip still hears of a picture loaded into it later.
    clip.Bitmap().Assign(&picture);
    EXPECT_EQ(clip.Rows(), 1) << i;
  }
}

namespace {

// Counts the strip-changed messages a control hears.
class TListener : public TControl {
 public:
  using TControl::TControl;
  // Notes the sender, which travels in lParam, then passes the message on so the control still
  // reacts as a plain TControl would.
  intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == CM_STRIPCHANGED) heard.push_back(reinterpret_cast<TComponent*>(lParam));
    return TControl::Perform(msg, wParam, lParam);
  }
  std::vector<TComponent*> heard;
};

}  // namespace

TEST(UiPicClip, AChangeReachesEveryControlOfTheOwner) {
  TForm form;
  // One listener is created before the strip and one after it, so the test also shows that the
  // message does not depend on the order of creation. The form owns all three.
  auto* a = new TListener(&form);
  auto* strip = new TUiPicClip(&form);
  auto* b = new TListener(&form);
  int callbacks = 0;
  strip->OnClipChange = [&](TObject*) { ++callbacks; };
  strip->Clip.SetStrip(10, 20, 2, 1);
  // Comparing with a list of one entry checks the sender and also that a single SetStrip sends a
  // single message.
  EXPECT_EQ(a->heard, std::vector<TComponent*>{strip});
  EXPECT_EQ(b->heard, std::vector<TComponent*>{strip});
  EXPECT_EQ(callbacks, 1);
  TUiPicClip loose;  // no owner: nobody to tell, and no fault
  loose.Clip.SetStrip(10, 20, 2, 1);
}

namespace {

// A 40 x 150 strip of three bands: red, green, blue.
struct ImageTest : ::testing::Test {
  // Declared ahead of the image, because the image's initialiser passes the form as owner. The
  // form frees the image, so the fixture has no delete.
  TForm form;
  TUiImage* image = new TUiImage(&form);
  TBitmap picture;
  void SetUp() override {
    GridPicture(picture, 40, 150, 3, 1);
    image->Clip.SetBitmap(&picture);
    image->Clip.SetRows(3);
    // The control has the size of one cell, 40 x 50, so painted pixels correspond one to one with
    // the cell's pixels.
    image->SetBounds(0, 0, 40, 50);
  }
  platform::COLORREF Painted(int32_t x, int32_t y) {
    // A new sheet for each call keeps an earlier paint from hiding a missing one.
    TSheet sheet(image->Width(), image->Height());
    image->PaintOn(sheet.Canvas()->Handle());
    return sheet.Canvas()->Pixel(x, y);
  }
};

}  // namespace

TEST_F(ImageTest, EveryCellWriteRepaintsAndStaysInsideTheStrip) {
  struct Step {
    uint16_t write, shown;
    TColor colour;
  } steps[] = {{2, 2, clBlue}, {2, 2, clBlue}, {3, 0, clRed}, {1, 1, clLime}, {65535, 0, clRed}};
  // Writing 2 twice shows that an unchanged value still asks for a repaint. Three cells allow 0 to
  // 2, so 3 and 65535 both end up as cell 0.
  for (const Step& s : steps) {
    // Read just before the write, so requests from SetUp or from an earlier step do not count.
    const int32_t before = image->RepaintRequests();
    image->SetCell(s.write);
    EXPECT_EQ(image->Cell(), s.shown) << s.write;
    EXPECT_EQ(image->RepaintRequests(), before + 1) << "every write repaints";
    EXPECT_EQ(Painted(20, 25), Rgb(s.colour)) << s.write;
  }
}

// A page's picture is a strip of one cell: it is drawn from the strip itself, with
// no second copy of it in the work picture; a cell of several still goes there.
TEST_F(ImageTest, AOneCellPictureIsDrawnWithoutACopy) {
  TBitmap page;
  page.SetSize(40, 50);  // the display's format, as the game's pictures are read
  page.Canvas()->Brush.Color = clBlue;
  page.Canvas()->FillRect(platform::RECT{0, 0, 40, 50});
  // Replacing the picture drops the three rows set in SetUp, which makes the page a strip of one
  // cell.
  image->Clip.SetBitmap(&page);
  EXPECT_EQ(Painted(20, 25), Rgb(clBlue));
  EXPECT_EQ(image->Clip.CellBitmapOrNil(), nullptr);
  image->Clip.SetBitmap(&picture);
  // The picture set above came in as one cell, so the rows have to be given again before cell 1
  // exists.
  image->Clip.SetRows(3);
  image->SetCell(1);
  EXPECT_EQ(Painted(20, 25), Rgb(clLime));
  EXPECT_NE(image->Clip.CellBitmapOrNil(), nullptr);
}

TEST_F(ImageTest, AutosizeFollowsTheCellAndTheBevel) {
  image->SetBounds(0, 0, 5, 5);
  image->SetStyle(sbAutosize);
  EXPECT_EQ(image->BoundsRect(), (platform::RECT{0, 0, 40, 50}));
  image->Bevel.SetStyleOuter(bvRaised);
  image->Bevel.SetWidthOuter(2);
  // The bevel adds its width on both sides: 40 + 2 * 2 = 44 and 50 + 2 * 2 = 54. The bounds follow
  // the bevel setters with no further call.
  EXPECT_EQ(image->BoundsRect(), (platform::RECT{0, 0, 44, 54}));
}

TEST_F(ImageTest, ASharedStripTakesOverOnceItHasCellsAndGoesWithItsComponent) {
  auto* shared = new TUiPicClip(&form);
  image->SetClipControl(shared);
  EXPECT_EQ(&image->ActiveClip(), &image->Clip) << "the shared strip is still empty";
  TBitmap other;
  GridPicture(other, 40, 100, 2, 1);
  shared->Clip.SetBitmap(&other);  // tells the image through the form
  shared->Clip.SetRows(2);
  EXPECT_EQ(&image->ActiveClip(), &shared->Clip);
  // Cell 2 would be valid in the image's own strip of three, but the range now comes from the
  // active strip, which has cells 0 and 1.
  image->SetCell(2);
  EXPECT_EQ(image->Cell(), 0) << "the shared strip has two cells";
  // The image must drop its pointer when the component dies, or ActiveClip would go on using freed
  // memory. Its own strip then takes over again.
  delete shared;
  EXPECT_EQ(image->ClipControl(), nullptr);
  EXPECT_EQ(&image->ActiveClip(), &image->Clip);
}

TEST_F(ImageTest, ACentredCellIsPlacedOnTheWholeControl) {
  GridPicture(picture, 20, 10, 1, 1);
  image->Clip.SetBitmap(&picture);
  // A 20 x 10 cell in 31 x 31 starts at (31 - 20) / 2 = 5 and (31 - 10) / 2 = 10, rounded down. It
  // covers x 5 to 24 and y 10 to 19; the pixels below test its first and last corner and two
  // points just outside.
  image->SetBounds(0, 0, 31, 31);
  image->SetStyle(sbCenter);
  TSheet sheet(31, 31);
  image->PaintOn(sheet.Canvas()->Handle());
  EXPECT_EQ(sheet.Canvas()->Pixel(5, 10), RGB(255, 0, 0));
  EXPECT_EQ(sheet.Canvas()->Pixel(24, 19), RGB(255, 0, 0));
  EXPECT_EQ(sheet.Canvas()->Pixel(4, 10), RGB(0, 128, 128));
  EXPECT_EQ(sheet.Canvas()->Pixel(25, 20), RGB(0, 128, 128));
}

TEST(ImageTransparency, BlackPixelsShowTheParentBehindTheImage) {
  TForm form;
  form.SetBounds(0, 0, 20, 10);
  form.Color = clRed;
  TUiImage* image = new TUiImage(&form);
  image->SetParent(&form);
  TBitmap picture;
  picture.SetSize(4, 2, 32);
  picture.Canvas()->Brush.Color = clBlack;
  picture.Canvas()->FillRect(platform::RECT{0, 0, 4, 2});
  // The one white pixel shows that the picture is really drawn. With the image at (2, 2), it lands
  // on the form at (3, 2).
  picture.Canvas()->SetPixel(1, 0, clWhite);
  image->Clip.SetBitmap(&picture);
  image->SetBounds(2, 2, 4, 2);
  image->Transparent.SetColor(clBlack);
  image->Transparent.SetMode(tpRBTranspColor);
  // An image with see-through pixels must not claim to be opaque, since the parent has to be
  // painted behind it.
  EXPECT_FALSE(image->Opaque());
  form.Show();
  const TComposed frame(20, 10, RGB(0, 0, 0));
  EXPECT_EQ(frame.At(2, 2), Px(RGB(255, 0, 0)));  // black: the parent shows
  EXPECT_EQ(frame.At(3, 2), Px(RGB(255, 255, 255)));
  EXPECT_EQ(frame.At(5, 3), Px(RGB(255, 0, 0)));
  form.Hide();
}
