/*
 * Checks the drawing calls by putting raw values into small in-memory bitmaps, running an
 * operation and comparing the pixel memory, GetPixel results or return values. Most tests take
 * their surfaces from one helper struct that owns a DC and the section selected into it, and whose
 * memory they read and write directly. The 16-bit surfaces usually get explicit channel masks, so
 * a result can be compared as an exact word. Objects a test creates have to leave their DC before
 * they can be deleted.
 */
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/Font.h"

using namespace platform;

namespace {

// A memory DC holding a DIB section of `bits` bits, top-down, with a grey table.
struct Dib {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  // Points into the section's own memory, so it is valid only while bmp exists and is not freed
  // separately.
  uint8_t* bits = nullptr;
  int w, h, bitCount;
  // Three zero masks mean no masks: the section then gets the grey table, and at 16 bits the
  // default 5-5-5 layout, which the truncation test uses.
  Dib(int width, int height, int bitCount_, uint32_t r = 0, uint32_t g = 0, uint32_t b = 0)
      : w(width), h(height), bitCount(bitCount_) {
    // Header and table must lie back to back, because the pair is passed as one BITMAPINFO, whose
    // masks or colours follow the header directly. 256 entries fill the table of an 8-bit section.
    struct {
      BITMAPINFOHEADER hdr;
      uint32_t extra[256];
    } info{};
    info.hdr.biWidth = w;
    // The negative height makes the section top-down, so row 0 starts at bits and P16 need not
    // flip y.
    info.hdr.biHeight = -h;
    info.hdr.biBitCount = uint16_t(bitCount);
    if (r | g | b) {
      info.hdr.biCompression = BI_BITFIELDS;
      info.extra[0] = r, info.extra[1] = g, info.extra[2] = b;
    } else {
      // Entry i is grey level i, such as 0x020202 for 2. A 4-bit section uses the first 16
      // entries, a 1-bit one only 0 and 0x010101.
      for (int i = 0; i < 256; ++i) info.extra[i] = uint32_t(i) * 0x010101u;
    }
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint8_t*>(p);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~Dib() {
    // The section must leave the DC first: a bitmap that is still selected cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Rows are padded to 4 bytes: w = 3 gives (48 + 31) / 32 * 4 = 8 bytes, of which 6 hold pixels.
  // Meant for 16-bit sections; x and y are not checked.
  uint16_t& P16(int x, int y) { return reinterpret_cast<uint16_t*>(bits + y * ((w * 16 + 31) / 32 * 4))[x]; }
  std::vector<uint16_t> Row16(int y) {
    std::vector<uint16_t> r;
    for (int x = 0; x < w; ++x) r.push_back(P16(x, y));
    return r;
  }
};

TEST(Gdi, StretchIsNearestPixelAndNegativeSizesMirror) {
  Dib src(3, 1, 16, 0xF800, 0x07E0, 0x001F), dst(6, 1, 16, 0xF800, 0x07E0, 0x001F);
  src.P16(0, 0) = 1, src.P16(1, 0) = 2, src.P16(2, 0) = 3;
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 6, 1, src.dc, 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(dst.Row16(0), (std::vector<uint16_t>{1, 1, 2, 2, 3, 3}));
  // The start is an edge, not a pixel: from x = 3 with width -3 the columns 2, 1, 0 are read in
  // that order, and column 3, outside the source, is not needed.
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 6, 1, src.dc, 3, 0, -3, 1, SRCCOPY));
  EXPECT_EQ(dst.Row16(0), (std::vector<uint16_t>{3, 3, 2, 2, 1, 1}));
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(dst.Row16(0)[0], 1);
  EXPECT_EQ(dst.Row16(0)[1], 2);  // i * 3 / 2 = 1
  // Partly outside the destination: only the inside is written.
  ASSERT_TRUE(BitBlt(dst.dc, 4, 0, 3, 1, src.dc, 0, 0, SRCCOPY));
  // Columns 4 and 5 take source pixels 0 and 1; the third would land in column 6 of a surface 6
  // wide.
  EXPECT_EQ(dst.Row16(0)[4], 1);
  EXPECT_EQ(dst.Row16(0)[5], 2);
}

TEST(Gdi, RasterOperations) {
  struct Case {
    uint32_t rop;
    uint16_t want;
  };
  // The two words contain every pairing of a source bit with a destination bit, so the four
  // results differ: 0xF0F0, 0x0F0F, 0x3030 and 0xFCFC.
  const uint16_t s = 0xF0F0, d = 0x3C3C;
  for (const Case& c : {Case{SRCCOPY, s}, Case{NOTSRCCOPY, uint16_t(~s)}, Case{SRCAND, uint16_t(s & d)},
                        Case{SRCPAINT, uint16_t(s | d)}}) {
    Dib src(1, 1, 16, 0xF800, 0x07E0, 0x001F), dst(1, 1, 16, 0xF800, 0x07E0, 0x001F);
    src.P16(0, 0) = s;
    dst.P16(0, 0) = d;
    BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
    EXPECT_EQ(dst.P16(0, 0), c.want) << std::hex << c.rop;
  }
}

TEST(Gdi, TwentyFourBitsTo565And555ByTruncation) {
  Dib src(1, 1, 24);
  src.bits[0] = 0x17, src.bits[1] = 0x8B, src.bits[2] = 0xEE;  // B, G, R
  Dib d565(1, 1, 16, 0xF800, 0x07E0, 0x001F), d555(1, 1, 16);
  BitBlt(d565.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCCOPY);
  BitBlt(d555.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCCOPY);
  // Low bits are dropped, not rounded: the channels become 29, 34 and 2. Rounding would turn blue
  // 0x17 into 3.
  EXPECT_EQ(d565.P16(0, 0), (0xEE >> 3) << 11 | (0x8B >> 2) << 5 | 0x17 >> 3);
  EXPECT_EQ(d555.P16(0, 0), (0xEE >> 3) << 10 | (0x8B >> 3) << 5 | 0x17 >> 3);
  // And back: full channels stay full.
  d565.P16(0, 0) = 0xFFFF;
  // Widening must reach the top: 31 becomes 255, where a plain shift by 3 would give 248.
  EXPECT_EQ(GetPixel(d565.dc, 0, 0), RGB(255, 255, 255));
}

TEST(Gdi, IndexedSectionsUseTheirColourTable) {
  Dib pal(2, 1, 8);
  pal.bits[0] = 200;
  RGBQUAD red{0, 0, 255, 0};
  EXPECT_EQ(SetDIBColorTable(pal.dc, 200, 1, &red), 1u);
  // The pixel byte was stored before the table changed; its colour is looked up when it is read,
  // so the new entry counts.
  EXPECT_EQ(GetPixel(pal.dc, 0, 0), RGB(255, 0, 0));
  Dib out(1, 1, 24);
  BitBlt(out.dc, 0, 0, 1, 1, pal.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(out.bits[2], 255);
  // 4-bit and 1-bit sections pack their pixels from the high bits.
  Dib four(3, 1, 4), one(9, 1, 1);
  SetPixel(four.dc, 1, 0, RGB(1, 1, 1));  // nearest table entry: 1
  EXPECT_EQ(four.bits[0], 0x01);
  SetPixel(one.dc, 8, 0, RGB(1, 1, 1));
  // Pixel 8 is the first one of the second byte and so takes its top bit.
  EXPECT_EQ(one.bits[1], 0x80);
}

TEST(Gdi, StretchDIBitsCountsRowsFromTheBottom) {
  // A bottom-up 1 x 2 DIB: memory row 0 is the bottom row.
  struct {
    BITMAPINFOHEADER h;
    uint32_t masks[3];
  } info{};
  info.h.biWidth = 1;
  info.h.biHeight = 2;
  info.h.biBitCount = 16;
  info.h.biCompression = BI_BITFIELDS;
  info.masks[0] = 0xF800, info.masks[1] = 0x07E0, info.masks[2] = 0x001F;
  const uint16_t bits[4] = {11, 0, 22, 0};  // rows padded to 4 bytes
  Dib dst(1, 2, 16, 0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(StretchDIBits(dst.dc, 0, 0, 1, 2, 0, 0, 1, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                          SRCCOPY),
            2);
  // The second row in memory, 22, is the top of the picture and lands in row 0 of the top-down
  // destination.
  EXPECT_EQ(dst.P16(0, 0), 22);
  EXPECT_EQ(dst.P16(0, 1), 11);
  // Only the bottom row: the source rectangle starts at the lower-left corner.
  dst.P16(0, 0) = 0;
  StretchDIBits(dst.dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  // Source y = 0 with height 1 means the lower row; counting from the top would give 22.
  EXPECT_EQ(dst.P16(0, 0), 11);
}

TEST(Gdi, RectanglesOutlineAndFill) {
  Dib d(5, 4, 24);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  SelectObject(d.dc, pen);
  SelectObject(d.dc, GetStockObject(NULL_BRUSH));
  // Right and bottom are exclusive: the outline covers columns 0 to 3 and rows 0 to 2, so column 4
  // and row 3 stay dark. The null brush leaves the inside alone.
  Rectangle(d.dc, 0, 0, 4, 3);
  std::vector<int> lit;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) lit.push_back(GetPixel(d.dc, x, y) == RGB(255, 255, 255));
  EXPECT_EQ(lit, (std::vector<int>{1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(d.dc, brush);
  Rectangle(d.dc, 0, 0, 4, 3);
  EXPECT_EQ(GetPixel(d.dc, 1, 1), RGB(0, 0, 255));
  // A 2 x 2 frame is all border, and (4, 3) is its last pixel because right and bottom are
  // exclusive.
  RECT r{3, 2, 5, 4};
  FrameRect(d.dc, &r, brush);
  EXPECT_EQ(GetPixel(d.dc, 4, 3), RGB(0, 0, 255));
  // Stock objects take the places of the pen and the brush, which could not be deleted while
  // selected.
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
}

TEST(Gdi, TextIsDrawnWithoutInBetweenColours) {
  ASSERT_NE(FontFileFor("Times New Roman", false, false), "");
  EXPECT_NE(FontFileFor("Times New Roman", false, false).find("Serif"), std::string::npos);
  EXPECT_NE(FontFileFor("Arial", true, false).find("Sans"), std::string::npos);

  Dib d(80, 30, 16, 0xF800, 0x07E0, 0x001F);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) d.P16(x, y) = 0x1234;  // a "colour key" background
  LOGFONT lf;
  lf.lfHeight = -16;  // 12 points at 96 DPI
  std::strcpy(lf.lfFaceName, "Times New Roman");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(d.dc, font);
  SetTextColor(d.dc, RGB(255, 255, 0));
  SetBkMode(d.dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(d.dc, 2, 2, "Zavrana \xFC", 9));
  std::set<uint16_t> seen;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) seen.insert(d.P16(x, y));
  // Only the background and yellow, 31 << 11 | 63 << 5 = 0xFFE0, may occur. Smoothed glyph edges
  // would add blends of the two, which a colour key would not match.
  EXPECT_EQ(seen, (std::set<uint16_t>{0x1234, 0xFFE0}));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32(d.dc, "Zavrana", 7, &size));
  EXPECT_GT(size.cx, 40);
  EXPECT_LT(size.cx, 70);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(d.dc, &tm));
  // A negative lfHeight sets the character height without internal leading, so the whole cell
  // comes out somewhat taller than 16.
  EXPECT_GE(tm.tmHeight, 17);
  EXPECT_LE(tm.tmHeight, 20);
  // An opaque background fills the text cell.
  SetBkMode(d.dc, OPAQUE);
  SetBkColor(d.dc, RGB(0, 0, 0));
  TextOut(d.dc, 0, 0, "i", 1);
  // The text colour is yellow and the corner held 0x1234, so black here can only come from the
  // filled cell.
  EXPECT_EQ(d.P16(0, 0), 0);
  SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Gdi, DisplayAndPalettes) {
  EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
  PALETTEENTRY sys[256];
  ASSERT_EQ(GetSystemPaletteEntries(nullptr, 0, 256, sys), 256u);
  EXPECT_EQ(sys[0].peRed, 0);
  EXPECT_EQ(sys[255].peRed, 255);
  EXPECT_EQ(sys[7].peGreen, 192);
  EXPECT_EQ(sys[100].peRed, 0);
  LOGPALETTE lp;
  lp.palNumEntries = 3;
  lp.palPalEntry[2] = PALETTEENTRY{1, 2, 3, 0};
  HPALETTE p = CreatePalette(&lp);
  PALETTEENTRY e;
  EXPECT_EQ(GetPaletteEntries(p, 2, 1, &e), 1u);
  EXPECT_EQ(e.peBlue, 3);
  EXPECT_EQ(GetPaletteEntries(p, 3, 1, &e), 0u);
  HDC dc = CreateCompatibleDC(nullptr);
  HPALETTE old = SelectPalette(dc, p, false);
  // The result counts remapped entries, and there are none to remap on a 16-bit display.
  EXPECT_EQ(RealizePalette(dc), 0u);
  SelectPalette(dc, old, false);
  DeleteDC(dc);
  DeleteObject(p);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
}

TEST(Gdi, GetObjectTellsSectionsFromDeviceBitmaps) {
  HBITMAP ddb = CreateCompatibleBitmap(nullptr, 4, 3);
  DIBSECTION ds;
  // The returned size tells the kinds apart. A device bitmap fills only the BITMAP at the start of
  // ds, so nothing but dsBm may be read after this call.
  EXPECT_EQ(GetObject(ddb, sizeof ds, &ds), int(sizeof(BITMAP)));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
  EXPECT_EQ(ds.dsBm.bmWidth, 4);
  DeleteObject(ddb);
  Dib sec(4, 3, 16, 0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(GetObject(sec.bmp, sizeof ds, &ds), int(sizeof(DIBSECTION)));
  EXPECT_EQ(ds.dsBitfields[1], 0x07E0u);
  // Bad requests make nothing.
  BITMAPINFO bad{};
  bad.bmiHeader.biWidth = -1;
  bad.bmiHeader.biHeight = 1;
  bad.bmiHeader.biBitCount = 8;
  EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  // The width is made valid so that the depth alone, 3 bits, causes the second refusal.
  bad.bmiHeader.biWidth = 1;
  bad.bmiHeader.biBitCount = 3;
  EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

}  // namespace

TEST(Gdi, ABitmapsOwnDCIsMadeAndFreedWithIt) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 3);
  HGDIOBJ previous = nullptr;
  HDC dc = OpenBitmapDC(bitmap, previous);
  ASSERT_NE(dc, nullptr);
  EXPECT_NE(previous, nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));  // selected into the DC: it stays
  // All three variables are cleared by the call, so none of them is left holding a freed handle.
  CloseBitmapDC(dc, previous, bitmap);
  EXPECT_EQ(dc, nullptr);
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(bitmap, nullptr);
  HBITMAP none = nullptr;
  EXPECT_EQ(OpenBitmapDC(none, previous), nullptr);
  CloseBitmapDC(dc, previous, none);  // nothing to free
  EXPECT_EQ(dc, nullptr);
}
