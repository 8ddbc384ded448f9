/*
 * Exercises TDIB beyond reading files: pixel formats, pixel writes, copies, canvas drawing,
 * palettes, the clipboard and the paint box that shows a DIB. Much depends on the image a DIB
 * holds at the moment: assigned DIBs share one until a write separates them, and canvas use turns
 * a memory image into a DIB section. The pixel format has to be set before a size with 16 bits is
 * asked for. The display format is global, so the test that changes it puts it back.
 */
#include "graphics/dx/DIB.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/DDraw.h"
#include "platform/Exceptions.h"
#include "platform/PixelFormat.h"
#include "tools/BmpWriter.h"

using namespace platform;

namespace {

// The DIB as a complete BMP file, so comparing two results covers headers, colour table and pixels
// at once.
std::vector<uint8_t> Bytes(const TDIB& dib) {
  TMemoryStream s;
  dib.SaveToStream(s);
  return s.Bytes();
}

TEST(DIB, PixelFormats) {
  const TDIBPixelFormat f = MakePixelFormat(5, 6, 5);
  EXPECT_EQ(f.RedMask, 0xF800u);
  EXPECT_EQ(f.GreenMask, 0x07E0u);
  EXPECT_EQ(f.BlueMask, 0x001Fu);
  // The shifts bring a field to the top of a byte. Red starts at bit 11 and lacks 3 bits, so 11 -
  // 3 = 8; green gives 5 - 2 = 3; blue starts at 0 and has to go 3 to the left.
  EXPECT_EQ(f.RedShift, 8);
  EXPECT_EQ(f.GreenShift, 3);
  EXPECT_EQ(f.BlueShift, 3);
  EXPECT_EQ(f.GreenLoss, 2);
  const TDIBPixelFormat g = PixelFormatFromMasks(0x7C00, 0x03E0, 0x001F);
  EXPECT_TRUE(SameMasks(g, MakePixelFormat(5, 5, 5)));
  EXPECT_EQ(PixelFormatFromMasks(0xFF0000, 0xFF00, 0xFF).RedBits, 8);
  const RGBQUAD q = MakeRGBQuad(1, 2, 3);
  // The arguments go red, green, blue, while RGBQUAD stores blue first.
  EXPECT_EQ(q.rgbBlue, 3);
  EXPECT_EQ(q.rgbRed, 1);
}

TEST(DIB, SaveAndLoadKeepEveryDepth) {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    TDIB a;
    // SetSize takes the 16-bit layout from this property; with the initial 8-8-8 it would throw.
    if (bits == 16) a.PixelFormat = MakePixelFormat(5, 6, 5);
    a.ColorTable[1] = MakeRGBQuad(10, 20, 30);
    a.SetSize(9, 4, bits);
    // The values reach 8 * 31 + 3 * 7 + 1 = 270, so the low depths keep just their low bits.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x) a.SetPixel(x, y, uint32_t(x * 31 + y * 7 + 1));
    const std::vector<uint8_t> file = Bytes(a);
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    // The size field is stored low byte first. Its last byte is cast before the shift to keep it
    // out of an int's sign bit.
    const uint32_t size = file[2] | file[3] << 8 | file[4] << 16 | uint32_t(file[5]) << 24;
    EXPECT_EQ(size, file.size());
    TDIB b;
    TMemoryStream s(file);
    b.LoadFromStream(s);
    EXPECT_EQ(b.BitCount(), bits);
    EXPECT_EQ(b.Width(), 9);
    EXPECT_TRUE(SameMasks(b.PixelFormat, a.PixelFormat));
    EXPECT_EQ(Bytes(b), file);
    if (bits <= 8) {
      EXPECT_EQ(b.ColorTable[1], a.ColorTable[1]);
    }
  }
}

TEST(DIB, PixelWritesFollowTheDepth) {
  TDIB d;
  d.SetSize(9, 2, 24);
  // The highest byte of the value is stored first: pixel 1 starts at byte 3, which gets 0x11 as
  // blue, and byte 5 gets 0x33 as red.
  d.SetPixel(1, 0, 0x112233);
  EXPECT_EQ(d.ScanLine(0)[3], 0x11);
  EXPECT_EQ(d.ScanLine(0)[5], 0x33);
  // Nine pixels fill 27 bytes of a 28-byte row, so a write at x = 9 would land in the padding byte
  // checked below.
  d.SetPixel(9, 0, 0xFFFFFF);  // outside: nothing
  d.SetPixel(0, -1, 0xFFFFFF);
  EXPECT_EQ(d.ScanLine(0)[27], 0);
  d.SetSize(9, 2, 4);
  // The low nibble counts: 0xB goes to the high half of byte 1, and the 0xC of the next pixel to
  // its low half.
  d.SetPixel(2, 1, 0xAB);
  d.SetPixel(3, 1, 0x0C);
  EXPECT_EQ(d.ScanLine(1)[1], 0xBC);
  d.SetSize(9, 2, 1);
  d.SetPixel(8, 0, 1);
  // Of the 3 only the low bit is used, and x = 1 is bit 6 of byte 0, hence 0x40.
  d.SetPixel(1, 0, 3);
  EXPECT_EQ(d.ScanLine(0)[0], 0x40);
  EXPECT_EQ(d.ScanLine(0)[1], 0x80);
}

TEST(DIB, AssignedCopiesStayApartOnWrite) {
  TDIB a, b;
  a.SetSize(2, 2, 8);
  a.SetPixel(0, 0, 5);
  b.Assign(&a);
  // Assign shares the image; the DIB that writes first gets a copy of its own.
  EXPECT_EQ(b.Image(), a.Image());
  b.SetPixel(0, 0, 9);
  EXPECT_NE(b.Image(), a.Image());
  EXPECT_EQ(a.ScanLine(0)[0], 5);
  EXPECT_EQ(b.ScanLine(0)[0], 9);
  // Canvas drawing copies as well.
  TDIB c;
  c.Assign(&a);
  c.Canvas()->Brush.Color = clWhite;
  c.Canvas()->FillRect(RECT{0, 0, 2, 2});
  EXPECT_EQ(a.ScanLine(0)[0], 5);
  EXPECT_FALSE(c.Image()->MemoryImage);
}

TEST(DIB, CanvasKeepsWorkingAfterANewImageIsRead) {
  TDIB a;
  a.SetSize(2, 2, 24);
  // Fetched before the load and used after it, so the pointer must survive the change of image.
  TCanvas* c = a.Canvas();
  TDIB other;
  other.SetSize(2, 2, 24);
  other.SetPixel(1, 1, 0xABCDEF);
  TMemoryStream s;
  other.SaveToStream(s);
  // Saving leaves the position at the end, so the stream is wound back before reading.
  s.SetPosition(0);
  a.LoadFromStream(s);  // a plain memory image now
  // Reading through the canvas needs a context: the image becomes a DIB section.
  EXPECT_EQ(c->Pixel(1, 1), RGB(0xEF, 0xCD, 0xAB));
  EXPECT_FALSE(a.Image()->MemoryImage);
}

TEST(DIB, BadSizesAndFormats) {
  TDIB d;
  EXPECT_THROW(d.SetSize(4, 4, 7), EInvalidGraphicOperation);
  try {
    d.SetSize(4, 4, 16);  // the pixel format property is still 8-8-8
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "PixelFormat in invalid");
  }
  d.SetSize(4, 4, 8);
  d.SetSize(0, 4, 8);
  EXPECT_TRUE(d.Empty());
  // The depth survives emptying, and a missing height counts as 1, so this gives a 3 x 1 picture
  // with 8 bits.
  d.SetWidth(3);
  EXPECT_EQ(d.Height(), 1);
  EXPECT_EQ(d.BitCount(), 8);
  d.SetHeight(0);
  EXPECT_TRUE(d.Empty());
}

TEST(DIB, PalettesAreSharedByColours) {
  TDIB a, b;
  a.ColorTable[3] = MakeRGBQuad(200, 100, 50);
  a.SetSize(2, 2, 8);
  b.ColorTable = a.ColorTable;
  b.SetSize(3, 3, 8);
  HPALETTE pa = a.Palette(), pb = b.Palette();
  ASSERT_NE(pa, nullptr);
  // The pictures differ in size, but equal colour tables give one shared handle.
  EXPECT_EQ(pa, pb);
  PALETTEENTRY e[4];
  ASSERT_EQ(GetPaletteEntries(pa, 0, 4, e), 4u);
  EXPECT_EQ(e[3].peRed, 200);
  EXPECT_EQ(e[3].peBlue, 50);
  b.ColorTable[3] = MakeRGBQuad(1, 1, 1);
  b.UpdatePalette();
  EXPECT_NE(b.Palette(), pa);
  TDIB rgb;
  rgb.SetSize(2, 2, 24);
  EXPECT_EQ(rgb.Palette(), nullptr);
}

TEST(DIB, PaletteManagerCountsReferences) {
  TPaletteManager m;
  TRGBQuads colors{};
  colors[0] = MakeRGBQuad(1, 2, 3);
  // Equal colours and count return the same handle with one more reference; the same colours with
  // 8 entries are a separate item.
  HPALETTE a = m.CreatePalette(colors, 16);
  HPALETTE b = m.CreatePalette(colors, 16);
  HPALETTE c = m.CreatePalette(colors, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(m.Items.Count(), 2);
  // Gives back one reference and clears the caller's variable. The item stays in the list because
  // `b` still refers to it.
  m.DeletePalette(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(m.Items.Count(), 2);
  m.DeletePalette(b);
  EXPECT_EQ(m.Items.Count(), 1);
  HPALETTE stranger = nullptr;
  m.DeletePalette(stranger);
  m.DeletePalette(c);
  EXPECT_EQ(m.Items.Count(), 0);
}

TEST(DIB, DrawingOnASurfaceTruncatesTo16Bits) {
  for (bool use555 : {false, true}) {
    SetDisplayFormat555(use555);
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = 4, desc.dwHeight = 2;
    IDirectDrawSurface* s = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);

    TDIB dib;
    dib.SetSize(2, 1, 24);
    dib.SetPixel(0, 0, 0x10'84'FF);  // bytes B=0x10 G=0x84 R=0xFF ... written as stored
    dib.SetPixel(1, 0, 0xFFFFFF);
    TCanvas canvas;
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    canvas.SetHandle(dc);
    canvas.StretchDraw(RECT{0, 0, 4, 2}, &dib);  // stretched twice in both directions
    // The canvas lets go of the device context before the surface takes it back.
    canvas.SetHandle(nullptr);
    ASSERT_EQ(s->ReleaseDC(dc), DD_OK);
    // The 24-bit pixel's bytes are (0x10, 0x84, 0xFF) = blue 0x10, green 0x84, red 0xFF.
    const uint16_t want = use555 ? uint16_t((0xFF >> 3) << 10 | (0x84 >> 3) << 5 | 0x10 >> 3)
                                 : uint16_t((0xFF >> 3) << 11 | (0x84 >> 2) << 5 | 0x10 >> 3);
    // `want` drops low bits without rounding: 5-6-5 gives 31, 33 and 2, together 0xFC22; 5-5-5
    // gives 31, 16 and 2, together 0x7E02.
    const uint16_t white = use555 ? 0x7FFF : 0xFFFF;
    const std::vector<uint16_t> got(s->Pixels(), s->Pixels() + 8);
    EXPECT_EQ(got, (std::vector<uint16_t>{want, want, white, white, want, want, white, white}));
    s->Release();
    dd->Release();
  }
  // Puts 5-6-5 back for the tests that follow.
  SetDisplayFormat555(false);
}

TEST(DIB, EightBitDrawUsesTheColourTable) {
  TDIB dib;
  dib.ColorTable[7] = MakeRGBQuad(255, 0, 0);
  dib.SetSize(1, 1, 8);
  dib.SetPixel(0, 0, 7);
  TDIB target;
  target.SetSize(1, 1, 24);
  // Index 7 is looked up in the table on drawing; in the 24-bit target, byte 2 is red and byte 0
  // blue.
  target.Canvas()->Draw(0, 0, &dib);
  EXPECT_EQ(target.ScanLine(0)[2], 255);  // red
  EXPECT_EQ(target.ScanLine(0)[0], 0);
}

TEST(DIB, AssignFromABitmap) {
  TBitmap bmp;
  bmp.SetSize(3, 2);
  bmp.Canvas()->Brush.Color = clRed;
  bmp.Canvas()->FillRect(RECT{0, 0, 3, 2});
  TDIB dib;
  dib.Assign(&bmp);
  // A device-dependent 16-bit bitmap comes over as 5-5-5.
  EXPECT_EQ(dib.BitCount(), 16);
  EXPECT_EQ(dib.PixelFormat.GreenMask, 0x03E0u);
  // Full red in 5-5-5 is 0x7C00, and low byte first puts 0x7C into byte 1.
  EXPECT_EQ(dib.ScanLine(1)[1], 0x7C);
  // And back: a TBitmap reads BMP files through the DIB.
  TMemoryStream s;
  dib.SaveToStream(s);
  s.SetPosition(0);
  TBitmap again;
  again.LoadFromStream(s);
  EXPECT_EQ(again.Width(), 3);
  EXPECT_EQ(again.Canvas()->Pixel(2, 1), RGB(255, 0, 0));
}

TEST(DIB, ClipboardBlockHoldsTheBodyWithoutFileHeader) {
  TDIB a;
  a.SetSize(3, 2, 8);
  a.SetPixel(2, 1, 77);
  uint16_t format = 0;
  HGLOBAL block = nullptr;
  // Starts as something other than null, so the check below shows that the call cleared it.
  HPALETTE pal = reinterpret_cast<HPALETTE>(1);
  a.SaveToClipboardFormat(format, block, pal);
  EXPECT_EQ(format, TDIB::CF_DIB);
  EXPECT_EQ(pal, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), Bytes(a).size() - 14);
  TDIB b;
  b.LoadFromClipboardFormat(format, block, nullptr);
  EXPECT_EQ(b.ScanLine(1)[2], 77);
  // The block belongs to the caller, who frees it after the load; GlobalFree returns null on
  // success.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(DIB, PicturesPickTheirClassByExtension) {
  EXPECT_TRUE(TPicture::FileFormatKnown("DIB"));
  EXPECT_TRUE(TPicture::FileFormatKnown("bmp"));
}

TEST(DXPaintBox, PlacesTheDIB) {
  TDXPaintBox box;
  box.ClientWidth = 100, box.ClientHeight = 50;
  box.DIB().SetSize(200, 50, 8);
  EXPECT_EQ(box.DrawRect(), Bounds(0, 0, 200, 50));
  box.SetCenter(true);
  // Larger than the client: centred with a negative offset.
  EXPECT_EQ(box.DrawRect(), Bounds(-50, 0, 200, 50));
  box.SetAutoStretch(true);
  // The width shrinks from 200 to 100, so the height halves to 25; centring gives (50 - 25) / 2 =
  // 12, rounded down.
  EXPECT_EQ(box.DrawRect(), Bounds(0, 12, 100, 25));
  box.SetAutoStretch(false);
  box.SetStretch(true);
  // Plain stretching ignores the proportions and fills the client area.
  EXPECT_EQ(box.DrawRect(), Bounds(0, 0, 100, 50));
  box.SetKeepAspect(true);
  EXPECT_EQ(box.DrawRect(), Bounds(0, 12, 100, 25));
  TDIB target;
  target.SetSize(100, 50, 24);
  box.Paint(target.Canvas());
}

}  // namespace
