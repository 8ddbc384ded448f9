/*
 * Checks blits, fills, locks, lost surfaces, memory limits, modes and flips on tiny surfaces whose
 * pixels are small distinct numbers, so an expected vector reads as a picture, row by row. The two
 * table tests run their rows through one pair of surfaces, repainting the destination with a
 * marker first so that no row sees the result of another. The remaining tests are sequences, where
 * a call's result depends on the calls before it. Some of them change settings that live outside
 * the fixture's object, such as the memory budget and the offered modes; SetUp resets only the
 * budget.
 */
#include <numeric>

#include "DDrawFixture.h"

namespace platform_test {
namespace {

// Differs from every source pixel in the tables, 0 included, so a skipped pixel can't pass for a
// copied one.
constexpr uint16_t Z = 0xEEEE;  // untouched destination

// The casts compare bit patterns: both codes have the top bit set and would be negative in a
// signed type.
TEST_F(DDrawTest, PublishedResultCodes) {
  EXPECT_EQ(uint32_t(DDERR_SURFACELOST), 0x887601C2u);
  EXPECT_EQ(uint32_t(DDERR_BLTFASTCANTCLIP), 0x8876023Eu);
}

TEST_F(DDrawTest, NewSurfaceDescribesItself) {
  IDirectDrawSurface* s = Make(5, 3);
  DDSURFACEDESC d;
  d.dwSize = 7;  // any size is accepted
  ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
  EXPECT_EQ(d.dwWidth, 5u);
  EXPECT_EQ(d.dwHeight, 3u);
  // 5 pixels of 2 bytes: the row has no padding.
  EXPECT_EQ(d.lPitch, 10);
  // Make asked only for an offscreen surface; one that names no memory reports video memory.
  EXPECT_EQ(d.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY);
  EXPECT_EQ(d.ddpfPixelFormat.dwFlags, DDPF_RGB);
  EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_EQ(d.ddpfPixelFormat.dwRBitMask, DisplayFormat().redMask);
  EXPECT_EQ(d.ddpfPixelFormat.dwRGBAlphaBitMask, 0u);
  // A new surface starts out all zero, which ColorFillAndKeyRange relies on when it reads skipped
  // pixels as 0.
  EXPECT_EQ(Read(s), std::vector<uint16_t>(15, 0));
  IDirectDrawSurface* sys = Make(2, 2, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  ASSERT_EQ(sys->GetSurfaceDesc(&d), DD_OK);
  EXPECT_EQ(d.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
}

TEST_F(DDrawTest, CreateSurfaceRefusesBadRequests) {
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  IDirectDrawSurface* s = nullptr;
  d.dwWidth = 0, d.dwHeight = 4;
  EXPECT_NE(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
  // The size is valid from here on, so the next two refusals can only come from the caps.
  d.dwWidth = 4;
  d.ddsCaps.dwCaps = DDSCAPS_3DDEVICE;
  EXPECT_NE(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
  d.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
  EXPECT_NE(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
  // One check after all three refusals: none of them may have stored a surface.
  EXPECT_EQ(s, nullptr);
}

struct BltFastCase {
  const char* name;
  int x, y;
  // Right and bottom are exclusive: {2, 1, 3, 2} is the single pixel at column 2, row 1.
  RECT src;
  bool keyed;
  HRESULT result;
  std::vector<uint16_t> expected;  // 4 x 3 destination
};

// Accepted copies must land exactly and refused ones must leave every pixel alone, so the bounds
// have to be checked before the first write. In the keyed row the source goes to (1, 1): 1 2 3
// fill indices 5 to 7, then 4 and 6 fill 9 and 11, while the 0 between them leaves the marker at
// 10. "right edge outside" fails because 2 + 3 is 5 in a destination 4 wide.
TEST_F(DDrawTest, BltFastTable) {
  // Source 3 x 2: 1 2 3 / 4 0 6 with key 0.
  const std::vector<BltFastCase> cases = {
      {"whole source at origin", 0, 0, {0, 0, 3, 2}, false, DD_OK, {1, 2, 3, Z, 4, 0, 6, Z, Z, Z, Z, Z}},
      {"keyed skips zero", 1, 1, {0, 0, 3, 2}, true, DD_OK, {Z, Z, Z, Z, Z, 1, 2, 3, Z, 4, Z, 6}},
      {"part of the source", 3, 2, {2, 1, 3, 2}, false, DD_OK, {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 6}},
      {"right edge outside", 2, 0, {0, 0, 3, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
      {"bottom edge outside", 0, 2, {0, 0, 3, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
      {"negative position", -1, 0, {0, 0, 3, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
      {"source rectangle outside source", 0, 0, {1, 0, 4, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
      {"empty source rectangle", 0, 0, {1, 1, 1, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
      {"inverted source rectangle", 0, 0, {2, 0, 1, 2}, false, DDERR_INVALIDRECT, std::vector<uint16_t>(12, Z)},
  };
  IDirectDrawSurface* src = Make(3, 2);
  Write(src, {1, 2, 3, 4, 0, 6});
  // The key stays set for all rows, yet the unkeyed first row still copies its 0: a key acts only
  // when the blit's flag asks for it.
  DDCOLORKEY key{0, 0};
  ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  IDirectDrawSurface* dst = Make(4, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dst, std::vector<uint16_t>(12, Z));
    const uint32_t flags = DDBLTFAST_WAIT | (c.keyed ? DDBLTFAST_SRCCOLORKEY : 0);
    EXPECT_EQ(dst->BltFast(c.x, c.y, src, &c.src, flags), c.result);
    EXPECT_EQ(Read(dst), c.expected);
  }
}

// The copy would fit, 2 x 2 at the origin of 4 x 4, so the refusal comes from the attached clipper
// alone and not from the position.
TEST_F(DDrawTest, BltFastOntoSurfaceWithClipperCannotClip) {
  IDirectDrawSurface* src = Make(2, 2);
  IDirectDrawSurface* dst = Make(4, 4);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(dd_->CreateClipper(0, &clipper, nullptr), DD_OK);
  ASSERT_EQ(dst->SetClipper(clipper), DD_OK);
  EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT), DDERR_BLTFASTCANTCLIP);
  IDirectDrawClipper* got = nullptr;
  ASSERT_EQ(dst->GetClipper(&got), DD_OK);
  EXPECT_EQ(got, clipper);
  // GetClipper handed out a reference of its own; the test still holds the one from CreateClipper.
  got->Release();
  // A null clipper detaches the old one, after which the same BltFast succeeds.
  ASSERT_EQ(dst->SetClipper(nullptr), DD_OK);
  EXPECT_EQ(dst->GetClipper(&got), DDERR_NOCLIPPERATTACHED);
  EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT), DD_OK);
  clipper->Release();
}

struct BltCase {
  const char* name;
  // Passes a null destination rectangle, meaning the whole surface; dst is then ignored.
  bool wholeDest;
  RECT dst;
  RECT src;
  uint32_t flags;
  uint32_t ddfx;
  bool clipper;
  HRESULT result;
  std::vector<uint16_t> expected;  // 4 x 2 destination
};

// Blt scales, mirrors and, with a clipper, cuts. The scale comes from the uncut rectangle: {-2, 0,
// 2, 2} is 4 wide for 2 source columns, so each covers two. Columns -2 and -1 would show the first
// source column and are cut, leaving 2 2 over 0 0 at columns 0 and 1. Working the scale out after
// the cut would give 1 2 instead. "mirror both, keyed" turns the source into 0 3 / 2 1, and the 0
// is then skipped.
TEST_F(DDrawTest, BltTable) {
  // Source 2 x 2: 1 2 / 3 0, key range 0..0.
  const std::vector<uint16_t> none(8, Z);
  const std::vector<BltCase> cases = {
      {"copy", false, {1, 0, 3, 2}, {0, 0, 2, 2}, DDBLT_WAIT, 0, false, DD_OK, {Z, 1, 2, Z, Z, 3, 0, Z}},
      {"keyed copy",
       false,
       {1, 0, 3, 2},
       {0, 0, 2, 2},
       DDBLT_WAIT | DDBLT_KEYSRC,
       0,
       false,
       DD_OK,
       {Z, 1, 2, Z, Z, 3, Z, Z}},
      {"stretch to the whole destination",
       true,
       {},
       {0, 0, 2, 2},
       DDBLT_WAIT,
       0,
       false,
       DD_OK,
       {1, 1, 2, 2, 3, 3, 0, 0}},
      {"shrink one row", false, {0, 0, 4, 1}, {0, 0, 2, 2}, DDBLT_WAIT, 0, false, DD_OK, {1, 1, 2, 2, Z, Z, Z, Z}},
      {"mirror left-right",
       false,
       {0, 0, 2, 2},
       {0, 0, 2, 2},
       DDBLT_DDFX,
       DDBLTFX_MIRRORLEFTRIGHT,
       false,
       DD_OK,
       {2, 1, Z, Z, 0, 3, Z, Z}},
      {"mirror up-down",
       false,
       {0, 0, 2, 2},
       {0, 0, 2, 2},
       DDBLT_DDFX,
       DDBLTFX_MIRRORUPDOWN,
       false,
       DD_OK,
       {3, 0, Z, Z, 1, 2, Z, Z}},
      {"mirror both, keyed",
       false,
       {2, 0, 4, 2},
       {0, 0, 2, 2},
       DDBLT_DDFX | DDBLT_KEYSRC,
       DDBLTFX_MIRRORLEFTRIGHT | DDBLTFX_MIRRORUPDOWN,
       false,
       DD_OK,
       {Z, Z, Z, 3, Z, Z, 2, 1}},
      {"outside without clipper", false, {3, 0, 5, 2}, {0, 0, 2, 2}, DDBLT_WAIT, 0, false, DDERR_INVALIDRECT, none},
      {"outside with clipper is cut",
       false,
       {3, 0, 5, 2},
       {0, 0, 2, 2},
       DDBLT_WAIT,
       0,
       true,
       DD_OK,
       {Z, Z, Z, 1, Z, Z, Z, 3}},
      {"stretched and cut keeps the scale",
       false,
       {-2, 0, 2, 2},
       {0, 0, 2, 2},
       DDBLT_WAIT,
       0,
       true,
       DD_OK,
       {2, 2, Z, Z, 0, 0, Z, Z}},
      {"inverted destination", false, {2, 0, 1, 2}, {0, 0, 2, 2}, DDBLT_WAIT, 0, false, DDERR_INVALIDRECT, none},
      {"source outside source", false, {0, 0, 2, 2}, {1, 1, 3, 3}, DDBLT_WAIT, 0, false, DDERR_INVALIDRECT, none},
  };
  IDirectDrawSurface* src = Make(2, 2);
  Write(src, {1, 2, 3, 0});
  DDCOLORKEY key{0, 0};
  ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  IDirectDrawSurface* dst = Make(4, 2);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(dd_->CreateClipper(0, &clipper, nullptr), DD_OK);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dst, none);
    // Set anew for each row, since the same rectangle {3, 0, 5, 2} is an error without a clipper
    // and is cut at the surface's edge with one.
    ASSERT_EQ(dst->SetClipper(c.clipper ? clipper : nullptr), DD_OK);
    DDBLTFX fx;
    fx.dwSize = 100;
    // Every row passes the structure, but the rows that set a mirror here also carry DDBLT_DDFX in
    // their flags.
    fx.dwDDFX = c.ddfx;
    EXPECT_EQ(dst->Blt(c.wholeDest ? nullptr : &c.dst, src, &c.src, c.flags, &fx), c.result);
    EXPECT_EQ(Read(dst), c.expected);
  }
  // Detached before the test gives up its own reference, so the surface keeps no clipper beyond
  // this test.
  dst->SetClipper(nullptr);
  clipper->Release();
}

TEST_F(DDrawTest, ColorFillAndKeyRange) {
  IDirectDrawSurface* s = Make(3, 2);
  DDBLTFX fx;
  fx.dwFillColor = 0x1234;
  ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  EXPECT_EQ(Read(s), std::vector<uint16_t>(6, 0x1234));
  // Columns 1 and 2 of row 1, which are indices 4 and 5 of the 3-wide surface.
  RECT r{1, 1, 3, 2};
  fx.dwFillColor = 7;
  ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(Read(s), (std::vector<uint16_t>{0x1234, 0x1234, 0x1234, 0x1234, 7, 7}));

  // A key range skips every value inside it.
  IDirectDrawSurface* src = Make(6, 1);
  Write(src, {4, 5, 6, 7, 8, 9});
  DDCOLORKEY key{5, 7};
  ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  IDirectDrawSurface* dst = Make(6, 1);
  ASSERT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  // Both ends of the range count: 5, 6 and 7 are skipped and show the new surface's zeros, while 4
  // and 8 just outside it are copied.
  EXPECT_EQ(Read(dst), (std::vector<uint16_t>{4, 0, 0, 0, 8, 9}));
}

// The two copies overlap in opposite directions, so no single fixed copying order passes both.
// Moving right by one, a plain left-to-right loop would smear the first pixel into 1 1 1 1 1;
// moving left by one, a right-to-left loop would end in 4 4 4 4 4.
TEST_F(DDrawTest, OverlappingCopyWithinOneSurfaceActsLikeMemmove) {
  IDirectDrawSurface* s = Make(5, 1);
  Write(s, {1, 2, 3, 4, 5});
  RECT r{0, 0, 4, 1};
  ASSERT_EQ(s->BltFast(1, 0, s, &r, 0), DD_OK);
  EXPECT_EQ(Read(s), (std::vector<uint16_t>{1, 1, 2, 3, 4}));
  RECT d{0, 0, 4, 1}, sr{1, 0, 5, 1};
  ASSERT_EQ(s->Blt(&d, s, &sr, 0, nullptr), DD_OK);
  EXPECT_EQ(Read(s), (std::vector<uint16_t>{1, 2, 3, 4, 4}));
}

// A surface is either locked, lent out as a DC, or free for blits. Each holder must give it back
// before the next call can succeed, and this test walks through both kinds of holder in turn.
TEST_F(DDrawTest, LockAndDcExcludeEachOther) {
  IDirectDrawSurface* s = Make(4, 4);
  IDirectDrawSurface* other = Make(4, 4);
  DDSURFACEDESC d;
  RECT r{1, 2, 3, 4};
  ASSERT_EQ(s->Lock(&r, &d, DDLOCK_WAIT, nullptr), DD_OK);
  // The pointer is to the rectangle's corner at column 1, row 2, which is pixel 9, while the pitch
  // remains that of the whole surface: 4 pixels of 2 bytes.
  EXPECT_EQ(static_cast<uint16_t*>(d.lpSurface), s->Pixels() + 2 * 4 + 1);
  EXPECT_EQ(d.lPitch, 8);
  DDSURFACEDESC d2;
  EXPECT_EQ(s->Lock(nullptr, &d2, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  HDC dc = nullptr;
  EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACEBUSY);
  // A locked surface can't serve as a source either, even though the destination is free.
  EXPECT_EQ(other->BltFast(0, 0, s, nullptr, 0), DDERR_SURFACEBUSY);
  ASSERT_EQ(s->Unlock(d.lpSurface), DD_OK);
  EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);

  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  HDC dc2 = nullptr;
  // A second GetDC has its own result code, unlike Lock and the blits, which report a busy
  // surface.
  EXPECT_EQ(s->GetDC(&dc2), DDERR_DCALREADYCREATED);
  EXPECT_EQ(s->Lock(nullptr, &d2, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(s->BltFast(0, 0, other, nullptr, 0), DDERR_SURFACEBUSY);
  DDBLTFX fx;
  EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACEBUSY);
  // The DC draws on the surface's pixels in the display's format.
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  RECT box{0, 0, 2, 1};
  FillRect(dc, &box, white);
  DeleteObject(white);
  ASSERT_EQ(s->ReleaseDC(dc), DD_OK);
  // White sets every colour bit, so the pixel equals the three masks together, whichever 16-bit
  // layout the display has. The box is 2 wide, so pixel 2 stays 0.
  EXPECT_EQ(s->Pixels()[0], 0xFFFF & (DisplayFormat().redMask | DisplayFormat().greenMask | DisplayFormat().blueMask));
  EXPECT_EQ(s->Pixels()[2], 0);
  EXPECT_EQ(s->BltFast(0, 0, other, nullptr, 0), DD_OK);
}

// Only surfaces in video memory are lost. A lost one fails as destination and as source, but can
// still be described, which lets a caller learn its size before restoring it. What the pixels hold
// after Restore is not checked here.
TEST_F(DDrawTest, LostSurfacesRefuseWorkUntilRestored) {
  IDirectDrawSurface* video = Make(2, 2);
  IDirectDrawSurface* system = Make(2, 2, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  LoseAllSurfaces();
  EXPECT_EQ(video->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(system->IsLost(), DD_OK);
  DDSURFACEDESC d;
  EXPECT_EQ(video->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(video->BltFast(0, 0, system, nullptr, 0), DDERR_SURFACELOST);
  EXPECT_EQ(system->BltFast(0, 0, video, nullptr, 0), DDERR_SURFACELOST);
  HDC dc;
  EXPECT_EQ(video->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_EQ(video->GetSurfaceDesc(&d), DD_OK);
  EXPECT_EQ(video->Restore(), DD_OK);
  EXPECT_EQ(video->IsLost(), DD_OK);
  EXPECT_EQ(system->BltFast(0, 0, video, nullptr, 0), DD_OK);
}

TEST_F(DDrawTest, VideoMemoryBudgetRunsOutButSystemMemoryDoesNot) {
  DDCAPS caps;
  ASSERT_EQ(dd_->GetCaps(&caps, nullptr), DD_OK);
  SetVideoMemoryBudget(64u << 20);
  // SetUp set this same budget, so what is missing from the free figure is already in use. Adding
  // 100 to it leaves exactly 100 bytes free.
  const uint32_t used = (64u << 20) - caps.dwVidMemFree;
  SetVideoMemoryBudget(used + 100);
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  // 10 x 10 pixels of 2 bytes take 200 bytes, twice what is left.
  d.dwWidth = 10, d.dwHeight = 10;
  IDirectDrawSurface* s = nullptr;
  EXPECT_EQ(dd_->CreateSurface(&d, &s, nullptr), DDERR_OUTOFVIDEOMEMORY);
  d.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
  ASSERT_EQ(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
  s->Release();
  d.dwWidth = 5;  // 100 bytes fit
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
  ASSERT_EQ(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
  ASSERT_EQ(dd_->GetCaps(&caps, nullptr), DD_OK);
  // A surface that uses up the budget exactly is accepted; its release below must give all 100
  // bytes back.
  EXPECT_EQ(caps.dwVidMemFree, 0u);
  s->Release();
  ASSERT_EQ(dd_->GetCaps(&caps, nullptr), DD_OK);
  EXPECT_EQ(caps.dwVidMemFree, 100u);
}

TEST_F(DDrawTest, InterfacesAreOneObjectAndThereIsNo3D) {
  void* p = nullptr;
  ASSERT_EQ(dd_->QueryInterface(Iid::IDirectDraw4, &p), DD_OK);
  EXPECT_EQ(p, dd_);
  // The query added a reference to the same object, so it is returned here and TearDown's release
  // remains the last.
  static_cast<IDirectDraw4*>(p)->Release();
  EXPECT_EQ(dd_->QueryInterface(Iid::IDirect3D2, &p), E_NOINTERFACE);
  IDirectDrawSurface* s = Make(1, 1);
  ASSERT_EQ(s->QueryInterface(Iid::IDirectDrawSurface4, &p), DD_OK);
  EXPECT_EQ(p, s);
  // Returns the query's reference only; the one in made_ keeps the surface alive for the next
  // call.
  s->Release();
  EXPECT_EQ(s->QueryInterface(Iid::IDirect3DTexture2, &p), E_NOINTERFACE);
  // The failed query must clear the pointer, which still held the surface from the query before.
  EXPECT_EQ(p, nullptr);
  GUID guid{1, 2, 3, {}};
  IDirectDraw* other = nullptr;
  EXPECT_NE(DirectDrawCreate(&guid, &other, nullptr), DD_OK);
}

TEST_F(DDrawTest, DisplayModesAlwaysOffer800x600x16) {
  // Neither mode is 800 x 600 at 16 bits, so that one has to be added by the enumeration itself.
  SetOfferedDisplayModes({{1024, 768, 32}, {640, 480, 8}});
  std::vector<DisplayMode> seen;
  // Captures nothing, so it converts to a plain callback pointer; the vector travels through the
  // context argument.
  auto collect = [](DDSURFACEDESC* d, void* ctx) -> HRESULT {
    static_cast<std::vector<DisplayMode>*>(ctx)->push_back({d->dwWidth, d->dwHeight, d->ddpfPixelFormat.dwRGBBitCount});
    return DDENUMRET_OK;
  };
  ASSERT_EQ(dd_->EnumDisplayModes(0, nullptr, &seen, collect), DD_OK);
  // The two offered modes come first and the added one last, at index 2.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].width, 800u);
  EXPECT_EQ(seen[2].bitCount, 16u);
  int calls = 0;
  auto stop = [](DDSURFACEDESC*, void* ctx) -> HRESULT {
    ++*static_cast<int*>(ctx);
    return DDENUMRET_CANCEL;
  };
  dd_->EnumDisplayModes(0, nullptr, &calls, stop);
  // Three modes are on offer, but the first DDENUMRET_CANCEL ends the enumeration.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dd_->SetDisplayMode(800, 600, 16), DD_OK);
  EXPECT_EQ(dd_->SetDisplayMode(800, 600, 24), DDERR_INVALIDMODE);
  // SetUp doesn't reset the offered modes, so the test leaves a usable list for those that run
  // after it.
  SetOfferedDisplayModes({{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}});
}

TEST_F(DDrawTest, FlipChainNeedsExclusiveModeAndCopiesBackToFront) {
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  d.dwBackBufferCount = 1;
  IDirectDrawSurface* front = nullptr;
  // The same description succeeds below, once exclusive mode and the display mode are set.
  EXPECT_EQ(dd_->CreateSurface(&d, &front, nullptr), DDERR_NOEXCLUSIVEMODE);
  ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX), DD_OK);
  ASSERT_EQ(dd_->SetDisplayMode(800, 600, 16), DD_OK);
  ASSERT_EQ(dd_->CreateSurface(&d, &front, nullptr), DD_OK);
  made_.push_back(front);
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  IDirectDrawSurface* back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  // GetAttachedSurface gave a reference too, so the back buffer is released in TearDown like the
  // front.
  made_.push_back(back);
  EXPECT_EQ(front->Width(), 800u);
  EXPECT_TRUE(back->Caps() & DDSCAPS_BACKBUFFER);
  // Only the front of the chain can be flipped.
  EXPECT_EQ(back->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  DDBLTFX fx;
  fx.dwFillColor = 0x0F0F;
  ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  // The last pixel, column 799 of row 599, shows that the whole back buffer arrived.
  EXPECT_EQ(front->Pixels()[799 + 599 * 800], 0x0F0F);
  // Losing the chain loses both buffers; restoring the front restores both.
  LoseAllSurfaces();
  EXPECT_EQ(back->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
  ASSERT_EQ(front->Restore(), DD_OK);
  EXPECT_EQ(back->IsLost(), DD_OK);
  ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
}

TEST_F(DDrawTest, DuplicateSharesPixels) {
  IDirectDrawSurface* s = Make(2, 1);
  IDirectDrawSurface* dup = nullptr;
  ASSERT_EQ(dd_->DuplicateSurface(s, &dup), DD_OK);
  made_.push_back(dup);
  Write(s, {9, 8});
  // The values were written through the first surface only, so reading them here proves there is
  // one set of pixels behind both.
  EXPECT_EQ(Read(dup), (std::vector<uint16_t>{9, 8}));
}

}  // namespace
}  // namespace platform_test
