/*
 * Draws on small in-memory surfaces, reads the pixels back as rows of letters, and compares them
 * with pictures written out in the tests. A surface starts out teal, shown as '.', so untouched
 * pixels stand out in a picture. Arithmetic, text measuring and raw bitmap reads are checked by
 * their numbers instead. Colours, modes, clipping and selected objects live in the device context
 * and carry over from one call to the next, so the order of calls within a test matters. Handles
 * are dereferenced directly in places, to reach clipping state that the drawing calls do not
 * expose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fixtures/PixelRows.h"
#include "platform/Gdi.h"

using namespace platform;

namespace {

const TPixelLegend kLegend = {{RGB(0, 128, 128), '.'},   {RGB(0, 0, 0), 'k'},       {RGB(255, 255, 255), 'w'},
                              {RGB(192, 192, 192), 'f'}, {RGB(223, 223, 223), 'l'}, {RGB(128, 128, 128), 's'},
                              {RGB(64, 64, 64), 'd'},    {RGB(255, 0, 0), 'R'},     {RGB(0, 0, 255), 'B'}};

// A 32-bit DIB section in a memory DC, filled with the background colour.
struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp;
  HGDIOBJ old;
  int w, h;
  Surface(int width, int height) : w(width), h(height) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top row.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old = SelectObject(dc, bmp);
    Fill(RGB(0, 128, 128));
  }
  // The old bitmap goes back in first, because a bitmap must not be deleted while a DC has it
  // selected.
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Clipping is switched off around the fill and then put back, so the whole surface is painted
  // whatever region a test has selected.
  void Fill(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    const RECT all{0, 0, w, h};
    const bool clipped = dc->clipped;
    dc->clipped = false;
    FillRect(dc, &all, b);
    dc->clipped = clipped;
    DeleteObject(b);
  }
  std::vector<std::string> Rows() const { return PixelRows(dc, w, h, kLegend); }
};

using Rows = std::vector<std::string>;

}  // namespace

// 2*100/16 is 12.5 and gives 13, its negative gives -13, while 6.25 drops to 6. A zero divisor and
// a result too large for 32 bits both give -1.
TEST(GdiDraw, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int32_t a, b, c, result;
  } cases[] = {{1, 100, 16, 6}, {2, 100, 16, 13},      {-2, 100, 16, -13}, {3, -255, 15, -51},
               {1, 1, 0, -1},   {INT32_MAX, 2, 1, -1}, {7, 0, 3, 0}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GdiDraw, ClipRegionsLimitEveryOperationAndNest) {
  Surface s(6, 4);
  HRGN r = CreateRectRgn(1, 1, 5, 3);
  EXPECT_EQ(SelectClipRgn(s.dc, r), SIMPLEREGION);
  DeleteObject(r);  // the DC keeps its own copy
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 6, 4};
  FillRect(s.dc, &all, red);
  EXPECT_EQ(s.Rows(), (Rows{"......", ".RRRR.", ".RRRR.", "......"}));
  // The new clip is the overlap of {1,1,5,3} and {3,0,6,4}, which is {3,1,5,3}. The pixel at (1,1)
  // now falls outside and stays red, while (4,2) is inside and turns blue.
  IntersectClipRect(s.dc, 3, 0, 6, 4);
  SetPixel(s.dc, 1, 1, RGB(0, 0, 255));
  SetPixel(s.dc, 4, 2, RGB(0, 0, 255));
  EXPECT_EQ(s.Rows(), (Rows{"......", ".RRRR.", ".RRRB.", "......"}));
  // GetClipRgn copies into a region that must already exist, so an empty one is made first. It
  // returns 1 when a clip is set and 0 when there is none.
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(s.dc, probe), 1);
  EXPECT_EQ(probe->rect, (RECT{3, 1, 5, 3}));
  SelectClipRgn(s.dc, nullptr);
  EXPECT_EQ(GetClipRgn(s.dc, probe), 0);
  DeleteObject(probe);
  DeleteObject(red);
}

TEST(GdiDraw, CopiesBetweenMonochromeAndColourUseTextAndBackground) {
  Surface colour(4, 1);
  SetPixel(colour.dc, 1, 0, RGB(255, 0, 0));
  SetPixel(colour.dc, 3, 0, RGB(255, 0, 0));
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP m = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mono, m);
  SetBkColor(colour.dc, RGB(255, 0, 0));  // the source's background colour becomes white
  BitBlt(mono, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY);
  // The source row is teal, red, teal, red: red matches the background colour and becomes white,
  // anything else becomes black.
  EXPECT_EQ(PixelRows(mono, 4, 1, kLegend), (Rows{"kwkw"}));
  Surface back(4, 1);
  SetTextColor(back.dc, RGB(0, 0, 255));    // clear bits
  SetBkColor(back.dc, RGB(192, 192, 192));  // set bits
  BitBlt(back.dc, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(back.Rows(), (Rows{"BfBf"}));
  SelectObject(mono, old);
  DeleteObject(m);
  DeleteDC(mono);
}

// BF_ADJUST shrinks the rectangle by the thickness drawn, on the drawn sides only: a two-line edge
// turns {0,0,6,5} into {2,2,4,3}, a single line on top and right gives {0,1,5,5}. Without it the
// rectangle is unchanged. BF_SOFT swaps the two light shades on the top and left.
TEST(GdiDraw, EdgesAndAdjust) {
  struct Case {
    unsigned edge, flags;
    Rows rows;
    RECT after;
  } cases[] = {
      {EDGE_RAISED, BF_RECT | BF_ADJUST, {"llllld", "lwwwsd", "lw..sd", "lssssd", "dddddd"}, {2, 2, 4, 3}},
      {EDGE_RAISED, BF_RECT | BF_SOFT, {"wwwwwd", "wlllsd", "wl..sd", "wssssd", "dddddd"}, {0, 0, 6, 5}},
      {EDGE_ETCHED, BF_RECT | BF_ADJUST, {"sssssw", "swwwsw", "sw..sw", "sssssw", "wwwwww"}, {2, 2, 4, 3}},
      {BDR_SUNKENOUTER,
       BF_TOP | BF_RIGHT | BF_ADJUST,
       {"sssssw", ".....w", ".....w", ".....w", ".....w"},
       {0, 1, 5, 5}},
  };
  for (const Case& c : cases) {
    Surface s(6, 5);
    RECT r{0, 0, 6, 5};
    EXPECT_TRUE(DrawEdge(s.dc, &r, c.edge, c.flags));
    EXPECT_EQ(s.Rows(), c.rows) << c.edge << " " << c.flags;
    EXPECT_EQ(r, c.after);
  }
}

TEST(GdiDraw, PolygonsTileWithoutGapsAndEllipsesStayInTheirBox) {
  Surface s(6, 6);
  // Without a pen only the interiors are painted, so no outline can hide a gap along the shared
  // diagonal. Pixels with x + y = 5 have their centres on that diagonal and end up blue.
  HGDIOBJ oldPen = SelectObject(s.dc, GetStockObject(NULL_PEN));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(s.dc, red);
  const POINT upper[] = {{0, 0}, {6, 0}, {0, 6}}, lower[] = {{6, 0}, {6, 6}, {0, 6}};
  Polygon(s.dc, upper, 3);
  SelectObject(s.dc, blue);
  Polygon(s.dc, lower, 3);
  EXPECT_EQ(s.Rows(), (Rows{"RRRRRB", "RRRRBB", "RRRBBB", "RRBBBB", "RBBBBB", "BBBBBB"}));
  s.Fill(RGB(0, 128, 128));
  Ellipse(s.dc, 0, 0, 6, 6);  // no pen: right and bottom edges left out
  EXPECT_EQ(s.Rows(), (Rows{".BBB..", "BBBBB.", "BBBBB.", "BBBBB.", ".BBB..", "......"}));
  SelectObject(s.dc, oldBrush);
  SelectObject(s.dc, oldPen);
  DeleteObject(red);
  DeleteObject(blue);
}

TEST(GdiDraw, HatchAndPatternBrushes) {
  Surface s(8, 3);
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0));
  // The gaps between hatch lines take this colour while the background mode is opaque, as in a new
  // DC; the transparent fill below leaves them teal.
  SetBkColor(s.dc, RGB(255, 255, 255));
  const RECT r{0, 0, 8, 1};
  FillRect(s.dc, &r, hatch);
  SetBkMode(s.dc, TRANSPARENT);
  const RECT r2{0, 1, 8, 2};
  FillRect(s.dc, &r2, hatch);
  Surface pattern(2, 1);
  SetPixel(pattern.dc, 0, 0, RGB(0, 0, 255));
  HBRUSH p = CreatePatternBrush(pattern.bmp);
  // Columns 1 to 5 are filled, and even columns take the blue pixel, so blue lands on 2 and 4
  // rather than starting at the rectangle's left edge.
  const RECT r3{1, 2, 6, 3};  // the pattern repeats from the bitmap origin
  FillRect(s.dc, &r3, p);
  EXPECT_EQ(s.Rows(), (Rows{"Rwwwwwww", "R.......", "..B.B..."}));
  DeleteObject(hatch);
  DeleteObject(p);
}

TEST(GdiDraw, FormattedTextMeasuresAlignsAndBreaks) {
  Surface s(60, 40);
  LOGFONT lf;
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT f = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = SelectObject(s.dc, f);
  SIZE one, two;
  GetTextExtentPoint32(s.dc, "ab", 2, &one);
  RECT r{0, 0, 0, 0};
  EXPECT_EQ(DrawText(s.dc, "ab", 2, &r, DT_CALCRECT), one.cy);
  EXPECT_EQ(r, (RECT{0, 0, one.cx, one.cy}));
  r = RECT{0, 0, 0, 0};
  DrawText(s.dc, "a&&b&c", -1, &r, DT_CALCRECT);  // "a&bc"
  GetTextExtentPoint32(s.dc, "a&bc", 4, &two);
  EXPECT_EQ(r.right, two.cx);
  r = RECT{0, 0, 0, 0};
  DrawText(s.dc, "ab\ncd", -1, &r, DT_CALCRECT);
  EXPECT_EQ(r.bottom, 2 * one.cy);
  // Two pixels more than one "ab" leaves no room for a second, so the three words take three
  // lines.
  r = RECT{0, 0, one.cx + 2, 0};
  DrawText(s.dc, "ab ab ab", -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.bottom, 3 * one.cy);
  SetTextCharacterExtra(s.dc, 3);
  r = RECT{0, 0, 0, 0};
  DrawText(s.dc, "ab", 2, &r, DT_CALCRECT);
  // The extra 3 is added after each character, the last included, so two characters gain 6.
  EXPECT_EQ(r.right, one.cx + 6);
  SetTextCharacterExtra(s.dc, 0);

  // Right-aligned and centred vertically on one line; nothing outside the rectangle.
  SetBkMode(s.dc, TRANSPARENT);
  SetTextColor(s.dc, RGB(255, 0, 0));
  r = RECT{10, 10, 50, 30};
  DrawText(s.dc, "ab", 2, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const Rows rows = s.Rows();
  // Both bounds start outside the surface on the opposite side, so the first red pixel replaces
  // them.
  int left = 60, right = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (rows[y][x] == 'R') {
        left = std::min(left, x), right = std::max(right, x);
        EXPECT_TRUE(y >= 10 && y < 30) << y;
      }
  EXPECT_LT(right, 50);
  EXPECT_GE(left, 50 - one.cx);
  SelectObject(s.dc, oldFont);
  DeleteObject(f);
}

TEST(GdiDraw, GetDIBitsReadsRowsBottomUp) {
  Surface s(2, 2);
  SetPixel(s.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(s.dc, 1, 1, RGB(0, 0, 255));
  SelectObject(s.dc, s.old);  // a bitmap is read while no DC holds it
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[256];
  } info{};
  info.h.biWidth = 2;
  info.h.biHeight = 2;
  info.h.biBitCount = 24;
  uint8_t bits[16] = {};
  EXPECT_EQ(GetDIBits(s.dc, s.bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.h.biSizeImage, 16u);
  // Two 3-byte pixels make 6 bytes, padded to 8 per row, hence 16 in all. Bytes run blue, green,
  // red: the bottom row comes first as teal then blue, followed by the top row as red then teal.
  const uint8_t expected[16] = {128, 128, 0, 255, 0, 0, 0, 0, 0, 0, 255, 128, 128, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bits, bits + 16), std::vector<uint8_t>(expected, expected + 16));
  // A depth of 3 bits is not a valid format, so no rows are read.
  info.h.biBitCount = 3;
  EXPECT_EQ(GetDIBits(s.dc, s.bmp, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 0);
  // Selecting the bitmap again restores the state the destructor expects, with the DC's original
  // bitmap back in old.
  s.old = SelectObject(s.dc, s.bmp);
}
