/*
 * Checks how a stretched rectangle is clipped and drawn: first the edges, starts and steps from
 * ClipStretchedRect, then that rejected rectangles leave the destination unchanged, and last which
 * texels a shrinking draw picks. Starts and steps are 16.16 fixed point, so 0x10000 is one texel
 * per pixel.
 */
#include <gtest/gtest.h>

#include "RenderTestSurfaces.h"
#include "graphics/dx/DXRender.h"

namespace {

struct GeometryCase {
  const char* Name;
  RenderRect Dest, Source;
  // When false, Expected is not looked at.
  bool Drawn;
  StretchedSpans Expected;
};

TEST(StretchedRect, Geometry) {
  TestSurface dest, src;
  dest.Make(Rgb565, 64, 48);
  src.Make(Rgb565, 120, 40);
  const int32_t one = 0x10000;
  // 6553600 / 30 truncates to 218453, a little under 3 1/3 columns per pixel.
  const int32_t shrink = static_cast<int32_t>(100LL * 65536 / 30);
  // A cut at the left or top moves the start: 3 rows above the surface and a source top of 2 give
  // StartV 5 * one. A cut at the right or bottom moves only that edge. A source rectangle that
  // leaves its surface is refused, not clipped.
  const GeometryCase cases[] = {
      {"one to one", {5, 6, 25, 16}, {0, 0, 20, 10}, true, {5, 6, 25, 16, 0, 0, one, one}},
      {"left overhang of 10", {-10, 0, 10, 10}, {0, 0, 20, 10}, true, {0, 0, 10, 10, 10 * one, 0, one, one}},
      {"top overhang, source offset",
       {0, -3, 20, 10},
       {4, 2, 24, 15},
       true,
       {0, 0, 20, 10, 4 * one, 5 * one, one, one}},
      {"right and bottom cut", {50, 40, 70, 60}, {0, 0, 20, 20}, true, {50, 40, 64, 48, 0, 0, one, one}},
      {"100 columns into 30", {0, 0, 30, 10}, {0, 0, 100, 10}, true, {0, 0, 30, 10, 0, 0, shrink, one}},
      {"wholly left", {-20, 0, 0, 10}, {0, 0, 20, 10}, false, {}},
      {"wholly above", {0, -10, 20, 0}, {0, 0, 20, 10}, false, {}},
      {"zero width", {5, 5, 5, 10}, {0, 0, 20, 10}, false, {}},
      {"right of the surface", {64, 0, 80, 10}, {0, 0, 20, 10}, false, {}},
      {"source beyond its surface", {0, 0, 20, 10}, {110, 0, 130, 10}, false, {}},
      {"source rect negative", {0, 0, 20, 10}, {-1, 0, 19, 10}, false, {}},
      {"source rect empty", {0, 0, 20, 10}, {5, 0, 5, 10}, false, {}},
  };
  for (const GeometryCase& c : cases) {
    StretchedSpans s{};
    ASSERT_EQ(ClipStretchedRect(dest.Surface, c.Dest, src.Surface, c.Source, s), c.Drawn) << c.Name;
    if (!c.Drawn) continue;
    EXPECT_EQ(s.Left, c.Expected.Left) << c.Name;
    EXPECT_EQ(s.Top, c.Expected.Top) << c.Name;
    EXPECT_EQ(s.Right, c.Expected.Right) << c.Name;
    EXPECT_EQ(s.Bottom, c.Expected.Bottom) << c.Name;
    EXPECT_EQ(s.StartU, c.Expected.StartU) << c.Name;
    EXPECT_EQ(s.StartV, c.Expected.StartV) << c.Name;
    EXPECT_EQ(s.StepU, c.Expected.StepU) << c.Name;
    EXPECT_EQ(s.StepV, c.Expected.StepV) << c.Name;
  }
}

TEST(StretchedRect, RejectedRectanglesDrawNothing) {
  TestSurface dest, src;
  dest.Make(Rgb565, 16, 16);
  src.Make(Rgb565, 8, 8);
  std::mt19937 rng(1);
  src.Randomise(rng);
  dest.Randomise(rng);
  // The three draws fail for different reasons: a source 9 wide on an 8-wide surface, a
  // destination ending at column 0, and one starting at the far corner.
  const std::vector<uint8_t> before = dest.Memory;
  DrawRectBlendStretched(dest.Surface, {0, 0, 16, 16}, src.Surface, {0, 0, 9, 8}, 0, false, 255, BlendFirst);
  DrawRectBlendStretched(dest.Surface, {-16, 0, 0, 16}, src.Surface, {0, 0, 8, 8}, 0, false, 255, BlendFirst);
  DrawRectBlendStretched(dest.Surface, {16, 16, 32, 32}, src.Surface, {0, 0, 8, 8}, 0, false, 128, BlendAlphaMix);
  EXPECT_EQ(dest.Memory, before);
}

TEST(StretchedRect, ShrinksByNearestTexels) {
  TestSurface dest, src;
  dest.Make(Rgb565, 30, 1);
  src.Make(Rgb565, 100, 1);
  // Values start at 1 so that column 0 differs from the zeroed destination.
  for (int x = 0; x < 100; ++x) src.Set(x, 0, static_cast<uint32_t>(x + 1));
  DrawRectBlendStretched(dest.Surface, {0, 0, 30, 1}, src.Surface, {0, 0, 100, 1}, 0, false, 255, BlendFirst);
  const int64_t dx = 100LL * 65536 / 30;
  // Truncation shows at x = 3: 655359 >> 16 is column 9, not 10, so the stored value is 10.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(dest.Get(x, 0), static_cast<uint32_t>(((x * dx) >> 16) + 1)) << x;
}

}  // namespace
