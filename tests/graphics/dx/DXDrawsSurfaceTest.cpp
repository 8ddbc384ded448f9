/*
 * Exercises DirectDraw surfaces pixel by pixel: creation and memory fallback, clipped, mirrored,
 * keyed and blended drawing, locks, device contexts, and loading from pictures and files. The
 * fixture owns one DirectDraw object, and surfaces made with plain new on it are freed along with
 * it, so tests do not delete them. Tests typically fill a source, draw it and compare the
 * destination read back row by row. A held lock or device context blocks other access, so it has
 * to be released before pixels are read. The last test needs no surface and checks how a surface
 * description is turned into the form the renderer uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/dx/DIB.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXRenderLock.h"
#include "tools/BmpWriter.h"

using namespace platform;

namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVideoMemoryBudget(64u << 20);
    dd = std::make_unique<TDirectDraw>(nullptr);
  }
  void TearDown() override {
    // Goes first, so that everything made on the object is freed before the budget is put back for
    // the next test.
    dd.reset();
    SetVideoMemoryBudget(64u << 20);
  }

  // A surface object owned by the DirectDraw object.
  TDirectDrawSurface* Make(int32_t w, int32_t h) {
    // Not deleted by the caller: the DirectDraw object frees it, so the pointer is dead once dd is
    // reset.
    auto* s = new TDirectDrawSurface(dd.get());
    s->SetSize(w, h);
    return s;
  }

  // Source pattern: value 1 + x + 16 * y (never the key 0).
  static void Pattern(TDirectDrawSurface* s) {
    // Values are distinct for surfaces up to 16 pixels wide. As none equals the key, a keyed draw
    // and a plain one must give the same picture.
    for (int32_t y = 0; y < s->Height(); ++y)
      for (int32_t x = 0; x < s->Width(); ++x) s->SetPixels(x, y, static_cast<uint32_t>(1 + x + 16 * y));
  }

  // Row by row from the top left, the order in which the expected lists are written.
  static std::vector<uint32_t> Read(TDirectDrawSurface* s) {
    std::vector<uint32_t> v;
    for (int32_t y = 0; y < s->Height(); ++y)
      for (int32_t x = 0; x < s->Width(); ++x) v.push_back(s->Pixels(x, y));
    return v;
  }

  std::unique_ptr<TDirectDraw> dd;
};

TEST_F(SurfaceTest, CreationAndSizes) {
  TDirectDrawSurface* s = Make(12, 7);
  EXPECT_EQ(s->Width(), 12);
  EXPECT_EQ(s->Height(), 7);
  EXPECT_EQ(s->BitCount(), 16);
  EXPECT_EQ(s->ClientRect(), (RECT{0, 0, 12, 7}));
  EXPECT_FALSE(s->SystemMemory);
  EXPECT_EQ(dd->SurfaceCount(), 1);

  s->SetSize(0, 10);  // drops the surface, raises nothing
  EXPECT_EQ(s->SurfaceInterface(), nullptr);
  EXPECT_EQ(s->Width(), 0);
  try {
    // SurfaceInterface() returns null for an empty surface, while this getter throws.
    s->GetSurfaceInterface();
    FAIL();
  } catch (const EDirectDrawSurfaceError& e) {
    EXPECT_STREQ(e.what(), "IDirectDrawSurface not made");
  }
  EXPECT_THROW(TDirectDraw::CreateFromInterface(nullptr), EDirectDrawError);
  // Called again only for the text; the line above has already proved that it throws, so no FAIL
  // is needed.
  try {
    TDirectDraw::CreateFromInterface(nullptr);
  } catch (const EDirectDrawError& e) {
    EXPECT_STREQ(e.what(), "DirectDraw cannot be initialized");
  }
}

TEST_F(SurfaceTest, SystemMemoryFallback) {
  // A 32 x 32 surface at 16 bits takes 2048 bytes, far beyond this budget, so it must land in
  // system memory without being asked to.
  SetVideoMemoryBudget(100);
  dd = std::make_unique<TDirectDraw>(nullptr);
  TDirectDrawSurface* s = Make(32, 32);
  EXPECT_TRUE(s->SystemMemory);
  EXPECT_NE(s->SurfaceInterface(), nullptr);
  EXPECT_TRUE(s->SurfaceDesc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
  try {
    Make(20000, 4);  // too large for any memory
    FAIL();
  } catch (const EDirectDrawSurfaceError& e) {
    EXPECT_STREQ(e.what(), "Surface cannot be made");
  }
}

TEST_F(SurfaceTest, DestroyingTheObjectFreesWhatWasMadeOnIt) {
  SetVideoMemoryBudget(1u << 20);
  dd = std::make_unique<TDirectDraw>(nullptr);
  const uint32_t freeAtStart = dd->DriverCaps.dwVidMemFree;
  Make(100, 100);
  Make(50, 50);
  // Palettes and clippers belong to the DirectDraw object just as surfaces do, hence no delete.
  new TDirectDrawPalette(dd.get());
  new TDirectDrawClipper(dd.get());
  EXPECT_EQ(dd->SurfaceCount(), 2);
  EXPECT_EQ(dd->PaletteCount(), 1);
  EXPECT_EQ(dd->ClipperCount(), 1);
  dd.reset();
  // The first object is gone, so a new one has to report the free memory; an equal figure means
  // nothing was left behind.
  dd = std::make_unique<TDirectDraw>(nullptr);
  EXPECT_EQ(dd->DriverCaps.dwVidMemFree, freeAtStart);
}

TEST_F(SurfaceTest, FreshSurfacesKeyZero) {
  TDirectDrawSurface* src = Make(4, 1);
  TDirectDrawSurface* dst = Make(4, 1);
  src->SetPixels(1, 0, 5);
  src->SetPixels(3, 0, 7);
  ASSERT_TRUE(dst->Fill(9));
  // Pixels 0 and 2 of the source were never written and read as 0, which is the key, so the 9
  // shows through there. The plain draw below copies those zeros.
  dst->Draw(0, 0, src->ClientRect(), src, true);
  EXPECT_EQ(Read(dst), (std::vector<uint32_t>{9, 5, 9, 7}));
  dst->Draw(0, 0, src->ClientRect(), src, false);
  EXPECT_EQ(Read(dst), (std::vector<uint32_t>{0, 5, 0, 7}));
}

// A Source whose left is greater than its right, or whose top is greater than its bottom, asks for
// a mirrored draw.
struct DrawCase {
  const char* Name;
  int32_t X, Y;
  RECT Source;
  // Expected destination: -1 = untouched (fill 0), else the source pixel (sx, sy)
  // encoded as 1 + sx + 16 * sy.
  std::vector<int32_t> Expected;  // 4 x 4 destination
};

// Same formula as Pattern; the two must change together. P(1, 2) is 1 + 1 + 32 = 34.
int32_t P(int32_t sx, int32_t sy) { return 1 + sx + 16 * sy; }

TEST_F(SurfaceTest, DrawClipsAndMirrors) {
  // Marks a destination pixel that keeps the fill of 0.
  const int32_t _ = 0;
  // Cutting one side must move the other. At (-1, -2) the first visible pixel is source (1, 2). A
  // source starting at -1 leaves destination column 0 empty and puts its column 0 in column 1. For
  // mirrored draws the cut applies to the mirrored picture: source columns 0 to 2 appear as 2, 1,
  // 0, so losing one on the left leaves 1, 0.
  const DrawCase cases[] = {
      {"inside", 1, 1, {0, 0, 2, 2}, {_, _, _, _, _, P(0, 0), P(1, 0), _, _, P(0, 1), P(1, 1), _, _, _, _, _}},
      {"left/top overhang", -1, -2, {0, 0, 3, 3}, {P(1, 2), P(2, 2), _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"right/bottom overhang", 3, 2, {0, 0, 3, 3}, {_, _, _, _, _, _, _, _, _, _, _, P(0, 0), _, _, _, P(0, 1)}},
      {"x at width", 4, 0, {0, 0, 2, 2}, {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"source partly outside",
       0,
       0,
       {4, 4, 8, 8},
       {P(4, 4), P(5, 4), _, _, P(4, 5), P(5, 5), _, _, _, _, _, _, _, _, _, _}},
      {"source left of it", 0, 0, {-1, 0, 2, 1}, {_, P(0, 0), P(1, 0), _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored left-right", 0, 0, {3, 0, 0, 1}, {P(2, 0), P(1, 0), P(0, 0), _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored up-down", 0, 0, {0, 2, 1, 0}, {P(0, 1), _, _, _, P(0, 0), _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored, cut on the left", -1, 0, {3, 0, 0, 1}, {P(1, 0), P(0, 0), _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored, cut on the right", 2, 0, {4, 1, 0, 2}, {_, _, P(3, 1), P(2, 1), _, _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored both ways",
       0,
       0,
       {2, 2, 0, 0},
       {P(1, 1), P(0, 1), _, _, P(1, 0), P(0, 0), _, _, _, _, _, _, _, _, _, _}},
  };
  TDirectDrawSurface* src = Make(6, 6);
  TDirectDrawSurface* dst = Make(4, 4);
  Pattern(src);
  for (const DrawCase& c : cases) {
    // Both ways share one expected list, because the pattern never contains the key.
    for (bool transparent : {false, true}) {
      dst->Fill(0);
      dst->Draw(c.X, c.Y, c.Source, src, transparent);
      std::vector<uint32_t> expected(c.Expected.begin(), c.Expected.end());
      EXPECT_EQ(Read(dst), expected) << c.Name << (transparent ? " keyed" : "");
    }
  }
}

TEST_F(SurfaceTest, DrawFallsBackToBltOnAClippedSurface) {
  TDirectDrawSurface* src = Make(2, 2);
  TDirectDrawSurface* dst = Make(4, 4);
  Pattern(src);
  auto* clipper = new TDirectDrawClipper(dd.get());
  // Attached behind the wrapper's back: the first BltFast finds out.
  ASSERT_EQ(dst->SurfaceInterface()->SetClipper(clipper->IDDClipper()), DD_OK);
  // The wrapper tracks clippers by itself and has not noticed this one; by the end of the Draw
  // below it has.
  EXPECT_FALSE(dst->HasClipper());
  EXPECT_FALSE(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT));
  EXPECT_EQ(static_cast<uint32_t>(dst->ResultCode()), 0x8876023Eu);
  dst->Draw(1, 1, src->ClientRect(), src, false);
  EXPECT_TRUE(dst->HasClipper());
  // Drawn at (1, 1), so destination (2, 2) holds source (1, 1).
  EXPECT_EQ(dst->Pixels(2, 2), static_cast<uint32_t>(P(1, 1)));
  dst->SetClipper(nullptr);
  EXPECT_FALSE(dst->HasClipper());
  dst->SetClipper(clipper);
  EXPECT_TRUE(dst->HasClipper());
}

TEST_F(SurfaceTest, DrawAlphaDispatch) {
  TDirectDrawSurface* src = Make(2, 1);
  TDirectDrawSurface* dst = Make(2, 1);
  src->SetPixels(0, 0, 0xFFFF);  // white
  src->SetPixels(1, 0, 0);       // the key
  const RECT r{0, 0, 2, 1};
  struct Case {
    int32_t Alpha;
    uint32_t First;
  };
  // 5-6-5 white over white: red and green by pairs lose one step, blue stays.
  const uint32_t mixed = ((0xF7u << 8) & 0xF800) | ((0xFBu << 3) & 0x07E0) | 0x1F;
  // The ends of the range must be exact, with no rounding loss, and 300 must behave like 255.
  const Case cases[] = {{0, 0xFFFF}, {255, 0xFFFF}, {300, 0xFFFF}, {128, mixed}};
  for (const Case& c : cases) {
    dst->Fill(0xFFFF);
    dst->DrawAlpha(r, r, src, true, c.Alpha);
    EXPECT_EQ(dst->Pixels(0, 0), c.First) << c.Alpha;
    EXPECT_EQ(dst->Pixels(1, 0), 0xFFFFu) << c.Alpha;  // keyed texel
  }
  dst->Fill(0x1234);
  // Without the key the black pixel is copied like any other.
  dst->DrawAlpha(r, r, src, false, 255);
  EXPECT_EQ(Read(dst), (std::vector<uint32_t>{0xFFFF, 0}));
}

TEST_F(SurfaceTest, DrawAlphaNeverLeavesALockBehind) {
  TDirectDrawSurface* a = Make(4, 4);
  TDirectDrawSurface* b = Make(4, 4);
  const RECT r{0, 0, 4, 4};
  a->Fill(0x1111);
  // Onto itself: the second lock is refused, nothing is drawn, nothing stays locked.
  a->DrawAlpha(r, r, a, false, 128);
  EXPECT_EQ(a->Pixels(3, 3), 0x1111u);
  DDSURFACEDESC desc;
  // Succeeds only if the refused draw gave back the first lock it took.
  ASSERT_TRUE(a->Lock(nullptr, desc));
  a->Unlock(desc.lpSurface);
  // From a lost source.
  LoseAllSurfaces();
  // Only a comes back and b stays lost, so one pair serves for both a lost destination and a lost
  // source.
  ASSERT_TRUE(a->Restore());
  a->Fill(0x2222);
  b->DrawAlpha(r, r, a, false, 128);  // b is lost: nothing
  a->DrawAlpha(r, r, b, false, 128);  // source lost
  EXPECT_EQ(a->Pixels(0, 0), 0x2222u);
  ASSERT_TRUE(a->Lock(nullptr, desc));
  a->Unlock(desc.lpSurface);
}

TEST_F(SurfaceTest, DrawAlphaStretchesAndClips) {
  TDirectDrawSurface* src = Make(2, 2);
  TDirectDrawSurface* dst = Make(4, 4);
  Pattern(src);
  dst->Fill(0);
  dst->DrawAlpha(RECT{-2, 0, 2, 4}, src->ClientRect(), src, false, 255);
  // 2 x 2 stretched to 4 x 4, the left half cut off: source column 1 only.
  EXPECT_EQ(Read(dst), (std::vector<uint32_t>{static_cast<uint32_t>(P(1, 0)), static_cast<uint32_t>(P(1, 0)), 0, 0,
                                              static_cast<uint32_t>(P(1, 0)), static_cast<uint32_t>(P(1, 0)), 0, 0,
                                              static_cast<uint32_t>(P(1, 1)), static_cast<uint32_t>(P(1, 1)), 0, 0,
                                              static_cast<uint32_t>(P(1, 1)), static_cast<uint32_t>(P(1, 1)), 0, 0}));
  // Unlike Draw, which trims a source rectangle to the surface, DrawAlpha draws nothing when it
  // reaches outside: 3 columns are asked of a source 2 wide. A destination wholly off the surface
  // also draws nothing.
  dst->Fill(0);
  dst->DrawAlpha(RECT{0, 0, 4, 4}, RECT{0, 0, 3, 2}, src, false, 255);  // source rect too wide
  dst->DrawAlpha(RECT{10, 10, 14, 14}, src->ClientRect(), src, false, 255);
  EXPECT_EQ(Read(dst), std::vector<uint32_t>(16, 0));
}

TEST_F(SurfaceTest, PixelsAndLocks) {
  TDirectDrawSurface* s = Make(3, 2);
  s->SetPixels(2, 1, 0xABCD);
  EXPECT_EQ(s->Pixels(2, 1), 0xABCDu);
  // Column 3 is the first one outside; reads beyond any edge give 0 instead of failing.
  EXPECT_EQ(s->Pixels(3, 1), 0u);
  EXPECT_EQ(s->Pixels(-1, 0), 0u);
  s->SetPixels(5, 5, 1);  // outside: nothing
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  ASSERT_TRUE(s->Lock(nullptr, desc));
  // While locked a pixel read gets no lock of its own: 0, and no crash.
  EXPECT_EQ(s->Pixels(2, 1), 0u);
  // Dropped without an error, as the read after Unlock shows: the pixel is still 0.
  s->SetPixels(0, 0, 7);
  s->Unlock(desc.lpSurface);
  EXPECT_EQ(s->Pixels(0, 0), 0u);
  ASSERT_TRUE(s->Fill(0x5555));
  EXPECT_EQ(Read(s), std::vector<uint32_t>(6, 0x5555));
}

TEST_F(SurfaceTest, CanvasHoldsTheDeviceContextUntilReleased) {
  TDirectDrawSurface* s = Make(8, 8);
  s->Canvas()->ReleaseDC();  // none held: nothing
  s->Fill(0);
  s->Canvas()->Brush.Color = clWhite;
  // Fetches the device context by itself and keeps it, which is why the Lock below is refused.
  s->Canvas()->FillRect(RECT{0, 0, 2, 2});
  EXPECT_NE(s->Canvas()->DC(), nullptr);
  DDSURFACEDESC desc;
  EXPECT_FALSE(s->Lock(nullptr, desc));
  // Needed before the pixels can be read. The rectangle excludes its right and bottom edges, so
  // (1, 1) is painted and (2, 2) is not.
  s->Canvas()->ReleaseDC();
  EXPECT_EQ(s->Canvas()->DC(), nullptr);
  EXPECT_EQ(s->Pixels(1, 1), 0xFFFFu);
  EXPECT_EQ(s->Pixels(2, 2), 0u);
  s->Canvas()->FillRect(RECT{2, 2, 3, 3});  // asks for a new context
  s->Canvas()->ReleaseDC();
  EXPECT_EQ(s->Pixels(2, 2), 0xFFFFu);
}

// The documented way: a one-pixel DIB of the colour drawn at (0, 0).
uint32_t ColorThroughDrawing(TDirectDrawSurface* s, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  TDIB dib;
  // The single pixel uses entry 0, so the colour passes through the same conversion to the
  // surface's depth as any drawn picture.
  dib.ColorTable[0] = MakeRGBQuad(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  dib.SetSize(1, 1, 8);
  dib.SetPixel(0, 0, 0);
  s->Canvas()->Draw(0, 0, &dib);
  // Without this the canvas would still hold the surface and the read below could not get at it.
  s->Canvas()->ReleaseDC();
  return s->Pixels(0, 0);
}

TEST_F(SurfaceTest, ColorMatchAgreesWithDrawing) {
  TDirectDrawSurface* s = Make(2, 2);
  s->SetPixels(0, 0, 0x4321);
  const TColor colors[] = {clBlack, clWhite, clRed, clLime, clBlue, 0x123456, 0x808080, 0x07F8FC, clBtnFace};
  for (TColor c : colors) {
    const uint32_t matched = s->ColorMatch(c);
    // ColorMatch has to find the value without leaving a trace in the picture.
    EXPECT_EQ(s->Pixels(0, 0), 0x4321u);  // untouched
    EXPECT_EQ(matched, ColorThroughDrawing(s, c)) << std::hex << c;
    // Drawing has overwritten the pixel, so the marker is put back for the next colour.
    s->SetPixels(0, 0, 0x4321);
  }
  // Never given a size, so there is nothing to match against and the result is 0. As a local it is
  // destroyed while dd still exists.
  TDirectDrawSurface none(dd.get());
  EXPECT_EQ(none.ColorMatch(clWhite), 0u);
}

TEST_F(SurfaceTest, LoadFromGraphicAndAssign) {
  RegisterDIBFileFormats();
  TDIB dib;
  dib.SetSize(3, 2, 24);
  dib.Canvas()->Brush.Color = clRed;
  dib.Canvas()->FillRect(RECT{0, 0, 3, 2});
  dib.Canvas()->Brush.Color = clBlue;
  // Covers one pixel, the bottom right one at (2, 1).
  dib.Canvas()->FillRect(RECT{2, 1, 3, 2});
  TDirectDrawSurface* s = new TDirectDrawSurface(dd.get());
  s->LoadFromGraphic(&dib);
  EXPECT_EQ(s->Width(), 3);
  EXPECT_EQ(s->Height(), 2);
  // Compared through ColorMatch because the 24-bit colours are converted to the surface's own
  // depth.
  EXPECT_EQ(s->Pixels(0, 0), s->ColorMatch(clRed));
  EXPECT_EQ(s->Pixels(2, 1), s->ColorMatch(clBlue));

  // Part of the picture, stretched.
  s->LoadFromGraphicRect(&dib, 4, 4, RECT{1, 1, 3, 2});
  EXPECT_EQ(s->Width(), 4);
  // The rectangle holds two pixels, (1, 1) red and (2, 1) blue. Stretched to 4 x 4 they fill the
  // left and the right half, so opposite corners show one each.
  EXPECT_EQ(s->Pixels(0, 0), s->ColorMatch(clRed));
  EXPECT_EQ(s->Pixels(3, 3), s->ColorMatch(clBlue));

  TDirectDrawSurface* copy = new TDirectDrawSurface(dd.get());
  copy->Assign(s);
  EXPECT_EQ(copy->Width(), 4);
  EXPECT_EQ(copy->Pixels(3, 3), s->ColorMatch(clBlue));

  TDIB back;
  s->AssignTo(&back);
  EXPECT_EQ(back.Width(), 4);
  EXPECT_EQ(back.BitCount(), 24);

  // The cast picks the overload; assigning no picture empties the surface.
  copy->Assign(static_cast<TGraphic*>(nullptr));
  EXPECT_EQ(copy->SurfaceInterface(), nullptr);
}

TEST_F(SurfaceTest, LoadFromFileKeepsThePictureSize) {
  tools::BmpImage image;
  image.width = 5;
  image.height = 3;
  image.bitCount = 8;
  image.palette = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
  image.pixels.assign(15, 1);
  // In a 5 x 3 picture index 14 is column 4, row 2, the pixel read back at the end.
  image.pixels[14] = 2;  // bottom right
  const std::string path = ::testing::TempDir() + "surface_load.bmp";
  ASSERT_TRUE(tools::SaveBmp(path, image));
  TDirectDrawSurface* s = new TDirectDrawSurface(dd.get());
  s->LoadFromFile(path);
  EXPECT_EQ(s->Width(), 5);
  EXPECT_EQ(s->Height(), 3);
  EXPECT_EQ(s->Pixels(0, 0), s->ColorMatch(clRed));
  EXPECT_EQ(s->Pixels(4, 2), s->ColorMatch(clBlue));
  // A missing file must be reported by an exception, not by an empty surface.
  EXPECT_THROW(s->LoadFromFile(::testing::TempDir() + "missing.bmp"), Exception);
}

TEST(RenderLock, DescriptionsBecomeRenderSurfaces) {
  // Two rows of 8 bytes each, matching the height and pitch given below.
  uint8_t bits[16] = {};
  DDSURFACEDESC desc;
  desc.dwWidth = 4;
  desc.dwHeight = 2;
  desc.lPitch = 8;
  desc.lpSurface = bits;
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
  desc.ddpfPixelFormat.dwRGBBitCount = 16;
  desc.ddpfPixelFormat.dwRBitMask = 0xF800;
  desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
  desc.ddpfPixelFormat.dwBBitMask = 0x001F;
  desc.ddpfPixelFormat.dwRGBAlphaBitMask = 0x8000;  // not flagged: ignored
  RenderSurface r;
  RenderSurfaceFromDesc(desc, r);
  EXPECT_EQ(r.ColorType, ColorTypeRgb);
  EXPECT_EQ(r.Channels[ChannelAlphaIndex].Mask, 0u);
  // The shift brings a channel's top bit down to bit 7: for 0xF800 that is 15 - 7 = 8. PitchBit is
  // the pitch as a power of two, 8 = 1 << 3.
  EXPECT_EQ(r.Channels[ChannelRedIndex].RightShift, 8u);
  EXPECT_EQ(r.PitchBit, 3u);
  EXPECT_EQ(r.Bits, bits);
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
  RenderSurfaceFromDesc(desc, r);
  EXPECT_EQ(r.Channels[ChannelAlphaIndex].Mask, 0x8000u);

  // Clears the masks of the 16-bit format, so the indexed case starts from an empty description.
  desc.ddpfPixelFormat = DDPIXELFORMAT{};
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  desc.ddpfPixelFormat.dwRGBBitCount = 8;
  RenderSurfaceFromDesc(desc, r);
  EXPECT_EQ(r.ColorType, ColorTypeIndexed);
  EXPECT_EQ(r.Channels[ChannelIndexIndex].Mask, 0xFFu);
  EXPECT_EQ(r.Channels[ChannelIndexIndex].RightShift, 0u);
  EXPECT_EQ(r.Channels[ChannelIndexedAlphaIndex].Mask, 0u);
}

}  // namespace
