/*
 * Checks the drawing calls and the step that brings a frame to the screen by reading pixels back.
 * The DrawingTest cases draw onto FrameSurface and compare single pixels with the picture position
 * they must come from, or count changed pixels in areas that must stay untouched. The PresentTest
 * cases set up a display of their own, and Start must run before anything uses its surfaces. The
 * expected numbers rest on an 800 x 600 frame whose map view begins at x 200, y 48.
 */
#include <gtest/gtest.h>

#include "SampleDisplay.h"
#include "SurfaceFixture.h"
#include "graphics/PixelFormat16.h"
#include "graphics/SpriteTables.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "platform/Present.h"

using DrawingTest = SurfaceFixture;

TEST_F(DrawingTest, CopiesAreCutToTheViewOnEverySide) {
  TDirectDrawSurface* picture = MakeCoded(40, 30);
  // A probe's source pixel is its distance from the copy's corner: with the left overhang at x
  // 190, frame column 200 shows picture column 200 - 190 = 10.
  struct Case {
    const char* what;
    int32_t x, y;
    int32_t probeX, probeY;  // a frame pixel that must show the picture
    int32_t srcX, srcY;      // the picture pixel it must show
  } cases[] = {
      {"left overhang", 190, 100, 200, 100, 10, 0}, {"right overhang", 780, 100, 799, 100, 19, 0},
      {"top overhang", 300, 40, 300, 48, 0, 8},     {"bottom overhang", 300, 590, 300, 599, 0, 9},
      {"top-left corner", 190, 40, 200, 48, 10, 8},
  };
  for (const Case& c : cases) {
    FrameSurface->Fill(0);
    BlitRectToView(c.x, c.y, 40, picture, 0, 0, 30);
    EXPECT_EQ(At(c.probeX, c.probeY), Coded(c.srcX, c.srcY)) << c.what;
    // Nothing lands on the side panel or the top bar.
    EXPECT_EQ(CountNonZero({0, 0, 200, 600}), 0) << c.what;
    EXPECT_EQ(CountNonZero({0, 0, 800, 48}), 0) << c.what;
  }
  FrameSurface->Fill(0);
  // Both copies end exactly at the view's edge, 160 + 40 = 200 and 18 + 30 = 48, so cutting one
  // pixel too few would show here.
  BlitRectToView(160, 100, 40, picture, 0, 0, 30);  // wholly left of the view
  BlitRectToView(300, 18, 40, picture, 0, 0, 30);   // wholly above it
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 0);
}

TEST_F(DrawingTest, APictureCrossingBothSidesKeepsItsMiddle) {
  TDirectDrawSurface* wide = MakeCoded(700, 20);
  BlitRectToView(150, 300, 700, wide, 0, 0, 20);
  EXPECT_EQ(At(200, 300), Coded(50, 0));
  EXPECT_EQ(At(799, 300), Coded(649, 0));
  EXPECT_EQ(At(199, 300), 0u);
  // Of the columns 150..849 only 200..799 are in view, hence 600 x 20. The count holds only while
  // no visible picture pixel is 0, the key.
  EXPECT_EQ(CountNonZero({200, 300, 800, 320}), 600 * 20);
}

TEST_F(DrawingTest, KeyedAndOpaqueCopies) {
  TDirectDrawSurface* picture = MakeCoded(10, 10);
  picture->SetPixels(0, 0, 0);  // the key
  // A background other than 0 tells a skipped key pixel from one copied as black.
  FrameSurface->Fill(0x1111);
  BlitRectToView(300, 300, 10, picture, 0, 0, 10);
  EXPECT_EQ(At(300, 300), 0x1111u);
  EXPECT_EQ(At(301, 300), Coded(1, 0));
  BlitRectToViewOpaque(400, 300, 10, picture, 0, 0, 10);
  EXPECT_EQ(At(400, 300), 0u);
}

TEST_F(DrawingTest, StripFramesAndGroundTiles) {
  TDirectDrawSurface* strip = MakeCoded(16, 40);  // four frames of 16 x 10
  BlitStripFrameToView(2, 300, 200, strip, 16, 10, 16);
  // Frame 2 starts at row 2 * 10 = 20 of the strip.
  EXPECT_EQ(At(300, 200), Coded(0, 20));
  EXPECT_EQ(At(315, 209), Coded(15, 29));
  GroundSheet = MakeCoded(560, 40);
  DrawGroundTile(400, 400, 28, 20);
  EXPECT_EQ(At(400, 400), Coded(28, 20));
  EXPECT_EQ(At(427, 419), Coded(55, 39));
  // The tile is 28 wide, so column 427 is its last and 428 must stay empty.
  EXPECT_EQ(At(428, 400), 0u);
}

TEST_F(DrawingTest, FiguresFromTheirSheets) {
  TDirectDrawSurface* walk = MakeCoded(64, 256);  // 2 frames of 32 x 32 across, 8 direction rows
  TDirectDrawSurface* work = MakeCoded(64, 128);
  TDirectDrawSurface* animal = MakeCoded(32, 96);  // 3 frames stacked
  // The slot in the sheet list is the owner for persons, but the direction for the wolf, whose
  // only sheet stands in slot 3.
  FigureSprites[ftBauer].A = {32, 32, {nullptr, walk}};
  FigureSprites[ftBauer].B = {32, 32, {nullptr, work}};
  FigureSprites[ftWolf].A = {32, 32, {nullptr, nullptr, nullptr, animal}};
  DrawPersonFigure(300, 100, 0, 1, 3, ftBauer, 1);  // owner 1, direction index 3, frame 1
  // Frame 1 begins at 1 * 32 across, direction row 3 at 3 * 32 = 96 down.
  EXPECT_EQ(At(300, 100), Coded(32, 96));
  // Index 9 lies past the eight rows of sheet A, so it means row 9 - 8 = 1 of sheet B.
  DrawPersonFigure(400, 100, 0, 1, 9, ftBauer, 0);  // sheet B, row 1
  EXPECT_EQ(At(400, 100), Coded(0, 32));
  DrawAnimalFigure(500, 100, 0, 3, ftWolf, 2);
  EXPECT_EQ(At(500, 100), Coded(0, 64));
  DrawBoatFigure(600, 100, 0, 0, 3, ftWolf, 1);
  EXPECT_EQ(At(600, 100), Coded(0, 32));
  // Owners, directions and types out of range draw nothing.
  FrameSurface->Fill(0);
  DrawPersonFigure(300, 300, 0, 4, 3, ftBauer, 1);
  DrawPersonFigure(300, 300, 0, 1, -1, ftBauer, 1);
  DrawAnimalFigure(300, 300, 0, 8, ftWolf, 0);
  DrawAnimalFigure(300, 300, 0, 3, 29, 0);
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 0);
  // The table is global and would otherwise carry these sheets into later tests.
  FigureSprites[ftBauer] = {};
  FigureSprites[ftWolf] = {};
}

TEST_F(DrawingTest, BlendedRectanglesStayInsideTheView) {
  TDirectDrawSurface* picture = MakeSolid(40, 30, 0xFFFF);
  FrameSurface->Fill(0);
  DrawGhostBlendedRect({300, 35, 340, 65}, {0, 0, 40, 30}, picture);
  // The rectangle starts at y 35, so its first 13 rows fall on the top bar and must be cut.
  EXPECT_EQ(CountNonZero({0, 0, 800, 48}), 0);
  EXPECT_NE(At(300, 48), 0u);
  EXPECT_NE(At(339, 64), 0u);
  DrawBlendedRect({180, 200, 220, 230}, {0, 0, 40, 30}, picture);
  EXPECT_EQ(CountNonZero({0, 0, 200, 600}), 0);
  EXPECT_NE(At(200, 200), 0u);
  // The alphas differ: a faint rectangle is darker than the ghost over black.
  DrawFaintBlendedRect({500, 300, 510, 310}, {0, 0, 10, 10}, picture);
  DrawGhostBlendedRect({600, 300, 610, 310}, {0, 0, 10, 10}, picture);
  // The low five bits are blue in 5-6-5, enough to compare the brightness of a white picture.
  EXPECT_LT(At(505, 305) & 0x1F, At(605, 305) & 0x1F);
}

TEST_F(DrawingTest, LockingRemembersOnlyASuccessfulLock) {
  TDirectDrawSurface* a = Make(8, 8);
  ASSERT_TRUE(LockSurfacePixels(a));
  EXPECT_EQ(LockedSurface(), a);
  EXPECT_NE(LockedPixels(), nullptr);
  UnlockSurfacePixels();
  EXPECT_EQ(LockedSurface(), nullptr);
  UnlockSurfacePixels();  // nothing locked: nothing happens
  // A refused lock must not leave the null surface, or an earlier one, recorded as locked.
  EXPECT_FALSE(LockSurfacePixels(nullptr));
  EXPECT_EQ(LockedSurface(), nullptr);
  // After the unlock the surface can be copied again.
  a->Fill(0x0F0F);
  BlitRectToView(300, 300, 8, a, 0, 0, 8);
  EXPECT_EQ(At(300, 300), 0x0F0Fu);
}

TEST_F(DrawingTest, PixelFormatOfTheSurface) {
  AnalysePixelFormat(FrameSurface);
  EXPECT_EQ(PixelFormat16.RedMask, 0xF800u);
  EXPECT_EQ(PixelFormat16.GreenBits, 6);
  EXPECT_EQ(PixelFormat16.RedShift, 11);
}

TEST_F(DrawingTest, TextLandsAtItsPlaceInItsColour) {
  FrameSurface->Fill(0x0841);
  DrawTextOnBuffer(300, 200, "Wir werden angegriffen !!!", 0x000000FF, 14);
  // The text colour has red in its low byte, 0x00BBGGRR, while the surface keeps red in its top
  // five bits.
  const uint32_t red = 0xF800;
  int32_t inBox = 0;
  for (int32_t y = 200; y < 222; ++y)
    for (int32_t x = 300; x < 560; ++x) {
      const uint32_t p = At(x, y);
      // Only two values are allowed, so smoothed glyph edges would fail as well.
      EXPECT_TRUE(p == 0x0841u || p == red) << x << "," << y;
      inBox += p == red;
    }
  EXPECT_GT(inBox, 50);
  EXPECT_EQ(CountOther({0, 0, 800, 199}, 0x0841), 0);
  EXPECT_EQ(CountOther({0, 0, 299, 600}, 0x0841), 0);
  // Texts with umlauts arrive as UTF-8 and are drawn, not dropped.
  FrameSurface->Fill(0);
  DrawTextOnBuffer(300, 300, "Gebäude", 0x00FFFFFF, 12);
  EXPECT_GT(CountNonZero({300, 300, 400, 320}), 20);
}

namespace {
class Form : public platform::WndProcHost {
 protected:
  void WndProc(platform::TMessage&) override {}
};
}  // namespace

class PresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetOfferedDisplayModes({{640, 480, 16}, {800, 600, 16}});
    PlaceDisplay(draw, form);
  }
  void TearDown() override {
    // The globals are cleared before the objects they point to go, and the frame is released
    // before the display it was made from is finalized.
    FrameSurface = nullptr;
    ViewDXDraw = nullptr;
    WindowedMode = 0;
    frame.reset();
    draw.Finalize();
  }
  void Start(bool fullScreen) {
    TDXDrawOptions o{doAllowReboot, doCenter, doHardware};
    if (fullScreen) o.Include(doFullScreen).Include(doFlip);
    draw.SetOptions(o);
    draw.Initialize();
    ASSERT_TRUE(draw.Initialized());
    ViewDXDraw = &draw;
    WindowedMode = fullScreen ? 0 : 1;
    frame = std::make_unique<TDirectDrawSurface>(draw.DDraw());
    frame->SetSize(800, 600);
    // Frame and back surface get different values, so each pixel read later tells which of them it
    // came from.
    frame->Fill(0x1234);
    FrameSurface = frame.get();
    draw.Surface()->Fill(0x0505);  // the panels the form drew
  }
  // Members are destroyed in reverse order, so the form outlives the display placed on it.
  Form form;
  TDXDraw draw;
  std::unique_ptr<TDirectDrawSurface> frame;
};

TEST_F(PresentTest, FullScreenCopiesTheWholeBackSurfaceWithoutFlipping) {
  Start(true);
  // Clearing the primary proves that what is read from it below was put there by PresentMapView.
  draw.Primary()->Fill(0);
  PresentMapView();
  EXPECT_EQ(draw.Surface()->Pixels(200, 48), 0x1234u);
  EXPECT_EQ(draw.Surface()->Pixels(199, 300), 0x0505u);  // side panel kept
  EXPECT_EQ(draw.Surface()->Pixels(500, 47), 0x0505u);   // top bar kept
  EXPECT_EQ(draw.Primary()->Pixels(799, 599), 0x1234u);
  EXPECT_EQ(draw.Primary()->Pixels(10, 10), 0x0505u);  // panels reach the screen too
  // No flip: the back surface is still the one drawn on.
  EXPECT_EQ(draw.Surface()->Pixels(10, 10), 0x0505u);
}

TEST_F(PresentTest, WindowedFlipsTheBackSurfaceIntoTheWindow) {
  Start(false);
  PresentMapView();
  EXPECT_EQ(draw.Surface()->Pixels(300, 300), 0x1234u);
  EXPECT_EQ(draw.Surface()->Pixels(100, 300), 0x0505u);
  const std::vector<uint16_t> screen = platform::ReadScreen();
  ASSERT_EQ(screen.size(), 800u * 600u);
  // The screen comes as rows of 800 pixels, so (x, y) is at y * 800 + x.
  EXPECT_EQ(screen[300 * 800 + 300], 0x1234);
  EXPECT_EQ(screen[300 * 800 + 100], 0x0505);
}

TEST_F(DrawingTest, OutlinesAndGreyLinesOnTheFrame) {
  DrawFrameLine(300, 300, 400, 300, 128);
  // 128 becomes 16 in five bits and 32 in six: 0x8000 + 0x0400 + 0x0010.
  EXPECT_EQ(At(350, 300), 0x8410u);  // grey 128 in 5-6-5
  EXPECT_EQ(At(350, 301), 0u);
  DrawOutlineOnBuffer({300, 400, 340, 420}, 0x00FFFFFF);
  EXPECT_EQ(At(300, 410), 0xFFFFu);
  // The right edge is exclusive: 340 puts the last outline column at 339.
  EXPECT_EQ(At(339, 410), 0xFFFFu);
  EXPECT_EQ(At(320, 410), 0u);  // the inside stays as it was
}

TEST_F(PresentTest, VideoMemoryCountsTheScreenToo) {
  Start(true);
  QueryVideoMemory();
  EXPECT_EQ(ScreenBitsPerPixel, 16u);
  // One 800 x 600 screen at two bytes a pixel is the least the total can be.
  EXPECT_GE(VideoMemoryTotal, 800u * 600u * 2u);
  EXPECT_LE(VideoMemoryFree, VideoMemoryTotal);
  EXPECT_TRUE(CopySurfaceToPrimary());
}
