/*
 * Tests the rendering machine on tiny surfaces with pixel values worked out by hand. The first
 * tests cover the bit helpers that turn colour masks into shifts; the rest build a tree of nodes,
 * compile it and run spans of pixels. The order is fixed: Reset, set the destination and the
 * texture registers, build nodes, Compile, set the span's start, Run. RenderMachine hands out one
 * shared machine, so state left by one test reaches the next unless Reset clears it, which Prepare
 * does for most of them.
 */
#include <gtest/gtest.h>

#include "RenderTestSurfaces.h"
#include "graphics/dx/DXRender.h"

namespace {

struct MaskCase {
  uint32_t Mask;
  bool Index;
  ColorChannel Expected;
};

// A channel is moved so that its top bit lands on bit 7: 0xF800 >> 8 and 0x001F << 3 both give
// 0xF8. An index is moved down to bit 0 instead, so 0x00F0 >> 4 gives 0 to 15.
TEST(RenderBits, ChannelFromMask) {
  const MaskCase cases[] = {
      {0xF800, false, {0xF800, 5, 8, 0}},            // 5-6-5 red
      {0x07E0, false, {0x07E0, 6, 3, 0}},            // 5-6-5 green
      {0x001F, false, {0x001F, 5, 0, 3}},            // blue lands on bits 3..7
      {0x3FF00000, false, {0x3FF00000, 10, 22, 0}},  // 10 bits lose the lowest 2
      {0xFF000000, false, {0xFF000000, 8, 24, 0}},
      {0x00F0, true, {0x00F0, 4, 4, 0}},  // an index keeps its value
      {0x00FF, true, {0x00FF, 8, 0, 0}},
  };
  for (const MaskCase& c : cases) {
    const ColorChannel ch = ChannelFromMask(c.Mask, c.Index);
    EXPECT_EQ(ch.Mask, c.Expected.Mask) << std::hex << c.Mask;
    EXPECT_EQ(ch.BitCount, c.Expected.BitCount) << std::hex << c.Mask;
    EXPECT_EQ(ch.RightShift, c.Expected.RightShift) << std::hex << c.Mask;
    EXPECT_EQ(ch.LeftShift, c.Expected.LeftShift) << std::hex << c.Mask;
  }
  // For an empty mask the lowest bit is reported above the highest, 31 against 0.
  EXPECT_EQ(LowestBit(0), 31u);
  EXPECT_EQ(HighestBit(0), 0u);
  EXPECT_EQ(LowestBit(0x80), 7u);
  EXPECT_EQ(HighestBit(0x80000001), 31u);
  // Counts the set bits and not the distance they span, which here is 12.
  EXPECT_EQ(MaskBits(0xF0F0), 8u);
  // AddClamp is a table indexed by the sum of two channel values, so 300 reads as 255.
  EXPECT_EQ(AddClamp[200 + 100], 255);
  EXPECT_EQ(AddClamp[254], 254);
  EXPECT_EQ(SubClamp(-1), 0);
  EXPECT_EQ(SubClamp(255), 255);
}

TEST(RenderBits, SurfaceChannelsAndFormats) {
  TestSurface a, b, c, d;
  a.Make(Rgb565, 2, 2);
  b.Make(Argb1555, 2, 2);
  c.Make(Index8, 2, 2);
  d.Make(Rgb565, 2, 2);
  d.Surface.BitCount = 32;  // bit counts are not compared
  EXPECT_EQ(SurfaceChannels(a.Surface), ChannelsRgb);
  EXPECT_EQ(SurfaceChannels(b.Surface), ChannelsAll);
  EXPECT_EQ(SurfaceChannels(c.Surface), ChannelsRgb);
  EXPECT_TRUE(SameSurfaceFormat(a.Surface, d.Surface));
  EXPECT_FALSE(SameSurfaceFormat(a.Surface, b.Surface));
  // Both surfaces report ChannelsRgb, so equal channels alone do not make two formats the same.
  EXPECT_FALSE(SameSurfaceFormat(a.Surface, c.Surface));
}

// The machine reset for dest, with texture 0 reading src one texel a pixel.
TDXRMachine& Prepare(RenderSurface* dest, RenderSurface* src) {
  // Returns the shared machine, so a caller that already holds it may ignore the result. Reset
  // also empties the node pool, so nodes built before this call must not be used after it. A null
  // src is allowed, for the refusal cases.
  TDXRMachine& m = RenderMachine();
  m.Reset();
  m.Dest = dest;
  m.Textures[0].Surface = src;
  // Coordinates have 16 fraction bits, so 0x10000 is one whole texel.
  m.Textures[0].StepU = 0x10000;
  return m;
}

// A machine set up for texel 0 over dest with the given blend.
TDXRMachine& SetUpBlend(TestSurface& dest, TestSurface& src, uint32_t blend, int32_t alpha = 255) {
  TDXRMachine& m = Prepare(&dest.Surface, &src.Surface);
  TextureRegister& t = m.Textures[0];
  // Must be set before Compile, which fixes whether the step is a constant.
  t.ConstantStep = 1;
  t.NoWrap = 1;
  // A colour word keeps its value in the high byte: 128 becomes 0x8000. The texel takes its alpha
  // from here when the source format has none.
  const uint16_t w = static_cast<uint16_t>(alpha << 8);
  t.DefaultColor = ColorRegister{{w, w, w, w}};
  RenderNode* root = m.NewBlendNode(blend, m.NewTexelNode(0), m.NewNodeOfKind(NodeDestPixel));
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
  // returns a reference.
  EXPECT_TRUE(m.Compile(root));
  return m;
}

// Sets the whole start of the span on each call, since Run leaves U and V at the end of the last
// one.
void RunRow(TDXRMachine& m, int32_t x, int32_t y, int32_t count, int32_t u = 0, int32_t v = 0) {
  m.SpanX = x;
  m.SpanY = y;
  m.Textures[0].U = u;
  m.Textures[0].V = v;
  m.Run(count);
}

TEST(RenderMachine, SimplifiesCopyToALoneTexel) {
  TestSurface dest, src;
  dest.Make(Rgb565, 4, 1);
  src.Make(Rgb565, 4, 1);
  TDXRMachine& m = SetUpBlend(dest, src, BlendFirst);
  ASSERT_NE(m.CompiledRoot(), nullptr);
  EXPECT_EQ(m.CompiledRoot()->Kind, NodeTexel);
  EXPECT_EQ(m.CompiledRoot()->Channels, ChannelsRgb);
  // With equal formats the lone texel can be copied as raw bits, without decoding.
  EXPECT_EQ(m.Form(), SpanForm::FusedCopy);
  EXPECT_EQ(m.TextureOrderCount, 1);
  EXPECT_TRUE(m.Textures[0].Enabled);
}

TEST(RenderMachine, AlphaMixChannelAnalysis) {
  TestSurface dest, src;
  dest.Make(Rgb565, 4, 1);
  src.Make(Rgb565, 4, 1);
  TDXRMachine& m = SetUpBlend(dest, src, BlendAlphaMix, 128);
  const RenderNode* root = m.CompiledRoot();
  ASSERT_EQ(root->Kind, NodeBlend);
  EXPECT_EQ(root->Channels, ChannelsRgb);
  EXPECT_EQ(root->Operand1->Channels, ChannelsAll);  // alpha always, from the default
  EXPECT_EQ(root->Operand2->Channels, ChannelsRgb);
  // The source has no alpha bits to fetch, so three channels are read from the surface although
  // the texel node delivers four.
  EXPECT_EQ(m.Textures[0].EnabledChannels, ChannelsRgb);
  EXPECT_EQ(m.Form(), SpanForm::FusedMix16);
}

TEST(RenderMachine, SimplificationRules) {
  TestSurface dest, src;
  dest.Make(Argb8888, 4, 1);
  src.Make(Argb8888, 4, 1);
  TDXRMachine& m = RenderMachine();
  struct Case {
    uint32_t Op;
    bool ZeroFirst, ZeroSecond;
    uint8_t Kind;  // of the simplified root
  };
  // A zero operand is dropped when the result is simply the other one. For BlendSubtract that
  // holds for a zero first operand, but with a zero second the blend has to stay.
  const Case cases[] = {
      {BlendZero, false, false, NodeZero},         {BlendSecond, false, false, NodeDestPixel},
      {BlendAdd, false, true, NodeTexel},          {BlendAdd, true, false, NodeDestPixel},
      {BlendSubtract, true, false, NodeDestPixel}, {BlendSubtract, false, true, NodeBlend},
      {BlendDecal, false, false, NodeTexel},
  };
  for (const Case& c : cases) {
    Prepare(&dest.Surface, &src.Surface);
    RenderNode* first = c.ZeroFirst ? m.NewNodeOfKind(NodeZero) : m.NewTexelNode(0);
    RenderNode* second = c.ZeroSecond ? m.NewNodeOfKind(NodeZero) : m.NewNodeOfKind(NodeDestPixel);
    ASSERT_TRUE(m.Compile(m.NewBlendNode(c.Op, first, second))) << c.Op;
    EXPECT_EQ(m.CompiledRoot()->Kind, c.Kind) << c.Op;
    // The destination has alpha, so all four channels are asked of the root whatever it was
    // simplified to.
    EXPECT_EQ(m.CompiledRoot()->Channels, ChannelsAll) << c.Op;
  }
  // An operand the operation does not read is cut off.
  Prepare(&dest.Surface, &src.Surface);
  ASSERT_TRUE(m.Compile(m.NewBlendNode(BlendFirstAlpha, m.NewTexelNode(0), m.NewNodeOfKind(NodeDestPixel))));
  EXPECT_EQ(m.CompiledRoot()->Operand2, nullptr);
  EXPECT_EQ(m.CompiledRoot()->Operand1->Channels, ChannelsAll);
}

TEST(RenderMachine, TextureOrderIsAscending) {
  TestSurface dest, src;
  dest.Make(Argb8888, 4, 1);
  src.Make(Argb8888, 4, 1);
  TDXRMachine& m = RenderMachine();
  m.Reset();
  m.Dest = &dest.Surface;
  m.Textures[5].Surface = &src.Surface;
  m.Textures[2].Surface = &src.Surface;
  // The tree meets register 5 before register 2, so the order checked below cannot come from the
  // walk through the tree.
  ASSERT_TRUE(m.Compile(m.NewBlendNode(BlendAdd, m.NewTexelNode(5), m.NewTexelNode(2))));
  ASSERT_EQ(m.TextureOrderCount, 2);
  EXPECT_EQ(m.TextureOrder[0], 2u);
  EXPECT_EQ(m.TextureOrder[1], 5u);
}

TEST(RenderMachine, RawCopyKeepsKeyedPixels) {
  const PixelFormat* formats[] = {&Rgb565, &Rgb888, &Argb8888, &Index8};
  for (const PixelFormat* f : formats) {
    // The shift is done in 64 bits because BitCount may be 32, and shifting a 32-bit value by 32
    // is undefined.
    const uint32_t all = static_cast<uint32_t>((1ull << f->BitCount) - 1);
    const uint32_t poison = 0xA5A5A5A5 & all;
    TestSurface dest, src;
    dest.Make(*f, 8, 1);
    src.Make(*f, 8, 1);
    for (int x = 0; x < 8; ++x) {
      // Columns 0, 3 and 6 hold the key. The others stay clear of it even when cut to 8 bits: x =
      // 1 gives 0x20406, which becomes 0x06.
      src.Set(x, 0, x % 3 == 0 ? 0 : (0x10203u * (x + 1)) & all);
      dest.Set(x, 0, poison);
    }
    TDXRMachine& m = RenderMachine();
    Prepare(&dest.Surface, &src.Surface);
    m.Textures[0].ColorKeyEnabled = 1;
    m.Textures[0].ColorKey = 0;
    ASSERT_TRUE(m.Compile(m.NewBlendNode(BlendFirst, m.NewTexelNode(0), m.NewNodeOfKind(NodeDestPixel))));
    RunRow(m, 0, 0, 8);
    for (int x = 0; x < 8; ++x) {
      if (x % 3 == 0)
        EXPECT_EQ(dest.Get(x, 0), poison) << f->Name << x;
      else
        EXPECT_EQ(dest.Get(x, 0), src.Get(x, 0)) << f->Name << x;
    }
  }
}

TEST(RenderMachine, OnePixelMixes) {
  struct Case {
    const char* Name;
    const PixelFormat* Format;
    uint32_t Source, Dest;
    int32_t Alpha;
    uint32_t Expected;
  };
  // White at half alpha gives 0xF7DF in 5-6-5: red and green each lose one step while blue keeps
  // 0x1F. In the last case 0xF8 - 73 = 175 and 175 >> 3 = 21; rounding towards zero would leave
  // 176 and give 22.
  const Case cases[] = {
      // Red and green by the pair form (254), blue alone (255).
      {"pair and lone forms", &Xrgb8888, 0xFFFFFF, 0xFFFFFF, 128, 0x00FEFEFF},
      // 5-6-5: tops 0xF8/0xFC mixed by pairs give 0xF7/0xFB; blue alone stays 0xF8.
      {"5-6-5 white", &Rgb565, 0xFFFF, 0xFFFF, 128, ((0xF7u << 8) & 0xF800) | ((0xFBu << 3) & 0x07E0) | 0x1F},
      {"5-5-5 white", &Rgb555, 0x7FFF, 0x7FFF, 128, ((0xF7u << 7) & 0x7C00) | ((0xF7u << 2) & 0x03E0) | 0x1F},
      // Blue alone going down: 0 + ((0 - 0xF8) * 75 >> 8) floors to -73.
      {"5-6-5 onto black", &Rgb565, 0x001F, 0x0000, 75, (0xF8u * 75 / 256) >> 3},
      {"5-6-5 black onto blue", &Rgb565, 0x0000, 0x001F, 75, (0xF8u - 73) >> 3},
  };
  for (const Case& c : cases) {
    TestSurface dest, src;
    dest.Make(*c.Format, 1, 1);
    src.Make(*c.Format, 1, 1);
    src.Set(0, 0, c.Source);
    dest.Set(0, 0, c.Dest);
    TDXRMachine& m = SetUpBlend(dest, src, BlendAlphaMix, c.Alpha);
    RunRow(m, 0, 0, 1);
    EXPECT_EQ(dest.Get(0, 0), c.Expected) << c.Name;
  }
}

TEST(RenderMachine, DecodeAndEncodeAcrossFormats) {
  TestSurface dest, src;
  dest.Make(Argb8888, 3, 1);
  src.Make(Rgb565, 3, 1);
  src.Set(0, 0, 0x07E0);
  src.Set(1, 0, 0xF800);
  src.Set(2, 0, 0x001F);
  TDXRMachine& m = SetUpBlend(dest, src, BlendFirst, 0x42);
  // The formats differ, so each pixel is decoded and encoded and no fused form applies.
  EXPECT_EQ(m.Form(), SpanForm::Steps);
  RunRow(m, 0, 0, 3);
  // Green (raw & 0x7E0) >> 3; alpha from the default colour; no bit replication.
  EXPECT_EQ(dest.Get(0, 0), 0x4200FC00u);
  EXPECT_EQ(dest.Get(1, 0), 0x42F80000u);
  EXPECT_EQ(dest.Get(2, 0), 0x420000F8u);
}

TEST(RenderMachine, RunCountsAndSteps) {
  TestSurface dest, src;
  dest.Make(Rgb565, 8, 2);
  src.Make(Rgb565, 32, 4);
  std::mt19937 rng(3);
  src.Randomise(rng);
  TDXRMachine& m = SetUpBlend(dest, src, BlendFirst);
  // One and a half columns and a quarter of a row for each pixel. SetUpBlend compiled with
  // constant steps, so the new ones count only after another Compile, which accepts the simplified
  // root as it stands.
  m.Textures[0].StepU = 0x18000;
  m.Textures[0].StepV = 0x4000;
  ASSERT_TRUE(m.Compile(const_cast<RenderNode*>(m.CompiledRoot())));
  const std::vector<uint8_t> before = dest.Memory;
  // Counts of zero and below must leave both the pixels and the coordinates as they are.
  RunRow(m, 0, 0, 0, 0x1234, 0x5678);
  RunRow(m, 0, 0, -5, 0x1234, 0x5678);
  EXPECT_EQ(dest.Memory, before);
  EXPECT_EQ(m.Textures[0].U, 0x1234);
  // Pixel 4 reads u = 0x1234 + 4 * 0x18000 = 0x61234, column 6, and v = 0x5678 + 4 * 0x4000 =
  // 0x15678, row 1.
  RunRow(m, 1, 1, 5, 0x1234, 0x5678);
  EXPECT_EQ(m.Textures[0].U, 0x1234 + 5 * 0x18000);
  EXPECT_EQ(m.Textures[0].V, 0x5678 + 5 * 0x4000);
  // Run moves U and V on but not the span's own position.
  EXPECT_EQ(m.SpanX, 1);
  EXPECT_EQ(m.SpanY, 1);
  for (int i = 0; i < 5; ++i) {
    const int32_t u = 0x1234 + i * 0x18000, v = 0x5678 + i * 0x4000;
    EXPECT_EQ(dest.Get(1 + i, 1), src.Get(u >> 16, v >> 16)) << i;
  }
  // A span of one pixel runs the body once.
  RunRow(m, 0, 0, 1, 0x30000, 0);
  EXPECT_EQ(dest.Get(0, 0), src.Get(3, 0));
  // The neighbour must still hold its first value, put together here from its two bytes, low byte
  // first.
  EXPECT_EQ(dest.Get(1, 0), before[2] | (before[3] << 8));
}

TEST(RenderMachine, ConstantStepIsFixedAtCompile) {
  TestSurface dest, src;
  dest.Make(Rgb565, 4, 1);
  src.Make(Rgb565, 16, 1);
  for (int x = 0; x < 16; ++x) src.Set(x, 0, 100 + x);
  for (int constant = 0; constant < 2; ++constant) {
    TDXRMachine& m = SetUpBlend(dest, src, BlendFirst);
    m.Textures[0].ConstantStep = static_cast<uint8_t>(constant);
    ASSERT_TRUE(m.Compile(const_cast<RenderNode*>(m.CompiledRoot())));
    // With a constant step the compiled 0x10000 stays in force and columns 0 to 3 are read.
    // Otherwise Run takes the new step and reads columns 0, 3, 6 and 9, which is why the source is
    // 16 wide.
    m.Textures[0].StepU = 0x30000;  // after the compile
    RunRow(m, 0, 0, 4);
    const int step = constant ? 1 : 3;
    EXPECT_EQ(m.Textures[0].U, 4 * step * 0x10000) << constant;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Get(x, 0), 100u + x * step) << constant << x;
  }
}

TEST(RenderMachine, RunBeforeCompileDoesNothing) {
  TDXRMachine& m = RenderMachine();
  m.Reset();
  m.Run(10);
  EXPECT_FALSE(m.Compiled);
  EXPECT_EQ(m.Form(), SpanForm::None);
}

TEST(RenderMachine, SubByteTexelsAndPitchForms) {
  // A 1-bit texel at column 9 is bit 6 of the second byte of its row.
  TestSurface dest, src;
  dest.Make(Index8, 1, 1);
  src.Make(Index1, 16, 1);
  src.Surface.Palette[1] = {10, 20, 30, 0};
  src.Memory[1] = 0x40;
  TestSurface rgb;
  rgb.Make(Xrgb8888, 2, 1);
  TDXRMachine& m = SetUpBlend(rgb, src, BlendFirst);
  // Starts at column 9, the one set bit; the second pixel reads column 10, a clear bit, and gets
  // palette entry 0.
  RunRow(m, 0, 0, 2, 9 << 16);
  EXPECT_EQ(rgb.Get(0, 0), 0x0A141Eu);  // palette entry 1
  EXPECT_EQ(rgb.Get(1, 0), 0u);         // column 10: entry 0

  // A negative power-of-two pitch reads rows upwards from Bits.
  for (int mode : {3, 4}) {
    TestSurface s, d;
    s.Make(Rgb565, 4, 3, mode);
    d.Make(Rgb565, 1, 3);
    // Each row holds its own value, so a row read in the wrong direction shows up as a wrong
    // number.
    for (int y = 0; y < 3; ++y) s.Set(2, y, 0x1000 + y);
    TDXRMachine& k = SetUpBlend(d, s, BlendFirst);
    for (int y = 0; y < 3; ++y) RunRow(k, 0, y, 1, 2 << 16, y << 16);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(d.Get(0, y), 0x1000u + y) << mode;
  }
}

TEST(RenderMachine, ColourKeyIgnoresAlphaBits) {
  TestSurface dest, src;
  dest.Make(Argb1555, 4, 1);
  src.Make(Argb1555, 4, 1);
  // 0x8123 and 0x0123 differ in the alpha bit alone, so both match the key. 0x8000 is black with
  // alpha and does not.
  src.Set(0, 0, 0x8123);
  src.Set(1, 0, 0x0123);
  src.Set(2, 0, 0x0124);
  src.Set(3, 0, 0x8000);
  TDXRMachine& m = RenderMachine();
  Prepare(&dest.Surface, &src.Surface);
  m.Textures[0].ColorKeyEnabled = 1;
  m.Textures[0].ColorKey = 0x0123;
  ASSERT_TRUE(m.Compile(m.NewTexelNode(0)));
  // A marker that no source pixel has, so a skipped pixel can be told from a copied one.
  for (int x = 0; x < 4; ++x) dest.Set(x, 0, 0x7777);
  RunRow(m, 0, 0, 4);
  EXPECT_EQ(dest.Get(0, 0), 0x7777u);
  EXPECT_EQ(dest.Get(1, 0), 0x7777u);
  EXPECT_EQ(dest.Get(2, 0), 0x0124u);
  EXPECT_EQ(dest.Get(3, 0), 0x8000u);
}

TEST(RenderMachine, RefusedCompilesDrawNothing) {
  TestSurface dest, src, idx, sub;
  dest.Make(Rgb565, 4, 1);
  src.Make(Rgb565, 4, 1);
  idx.Make(Index8, 4, 1);
  sub.Make(Index4, 4, 1);
  TDXRMachine& m = RenderMachine();

  // The node pool runs out: the 129th node is null and its tree is refused.
  Prepare(&dest.Surface, &src.Surface);
  RenderNode* n = nullptr;
  // n ends up as the last node of the pool, so the two calls below find it empty.
  for (int i = 0; i < TDXRMachine::NodePoolSize; ++i) n = m.NewTexelNode(0);
  EXPECT_NE(n, nullptr);
  EXPECT_EQ(m.NewNode(), nullptr);
  EXPECT_FALSE(m.Compile(m.NewBlendNode(BlendAdd, n, n)));
  EXPECT_FALSE(m.Compiled);

  // A cycle.
  m.Reset();
  m.Dest = &dest.Surface;
  RenderNode* loop = m.NewBlendNode(BlendAdd, nullptr, nullptr);
  // The node becomes its own operand, and Compile has to give up instead of following it for ever.
  loop->Operand1 = loop;
  loop->Operand2 = m.NewNodeOfKind(NodeDestPixel);
  EXPECT_FALSE(m.Compile(loop));

  // Operands shared level after level: far more visits than temporaries.
  m.Reset();
  m.Dest = &dest.Surface;
  RenderNode* shared = m.NewNodeOfKind(NodeDestPixel);
  // These are just 61 nodes, so the pool does not run out, but a walk that follows both operands
  // would visit the bottom one 2^60 times.
  for (int level = 0; level < 60; ++level) shared = m.NewBlendNode(BlendAdd, shared, shared);
  EXPECT_FALSE(m.Compile(shared));
  // A few shared operands are fine.
  m.Reset();
  m.Dest = &dest.Surface;
  RenderNode* pixel = m.NewNodeOfKind(NodeDestPixel);
  EXPECT_TRUE(m.Compile(m.NewBlendNode(BlendAdd, pixel, pixel)));

  struct Case {
    RenderSurface* Dest;
    RenderSurface* Source;
    uint32_t Op;
    uint32_t Texture;
  };
  // Each entry breaks one condition of Compile and keeps to the others as far as it can.
  const Case refused[] = {
      {&idx.Surface, &src.Surface, BlendAlphaMix, 0},  // encoding into palette indices
      {&sub.Surface, &sub.Surface, BlendFirst, 0},     // fewer than 8 bits a pixel
      {&dest.Surface, nullptr, BlendFirst, 0},         // texture without surface
      {&dest.Surface, &src.Surface, BlendFirst, 8},    // no such texture register
  };
  for (const Case& c : refused) {
    Prepare(c.Dest, c.Source);
    EXPECT_FALSE(m.Compile(m.NewBlendNode(c.Op, m.NewTexelNode(c.Texture), m.NewNodeOfKind(NodeDestPixel))));
    // Run after a refusal must do nothing; in the third case there is not even a texture surface
    // to read.
    m.Run(4);
  }
  // A same-format copy onto an indexed destination is fine.
  TestSurface idx2;
  idx2.Make(Index8, 4, 1);
  idx2.Set(2, 0, 77);
  // Raw indices are copied as they are, so nothing has to be encoded into the palette.
  Prepare(&idx.Surface, &idx2.Surface);
  EXPECT_TRUE(m.Compile(m.NewTexelNode(0)));
  RunRow(m, 0, 0, 4);
  EXPECT_EQ(idx.Get(2, 0), 77u);
}

TEST(RenderMachine, PixelsOutsideTheSurfacesAreLeftAlone) {
  TestSurface dest, src;
  dest.Make(Rgb565, 4, 2);
  src.Make(Rgb565, 4, 1);
  for (int x = 0; x < 4; ++x) src.Set(x, 0, 0x100 + x);
  TDXRMachine& m = SetUpBlend(dest, src, BlendFirst);
  // Destination from x = -2: the first two pixels fall outside; texels from column
  // -1 (the first pixel's) to 4 (outside on the right).
  RunRow(m, -2, 1, 6, -0x10000);
  // Skipped pixels still step the coordinate: from column -1, six steps lead to 5. Pixel x reads
  // column x + 1, so x = 0 gets 0x101 and x = 3 would need column 4.
  EXPECT_EQ(m.Textures[0].U, 5 * 0x10000);
  EXPECT_EQ(dest.Get(0, 1), 0x101u);
  EXPECT_EQ(dest.Get(1, 1), 0x102u);
  EXPECT_EQ(dest.Get(2, 1), 0x103u);
  EXPECT_EQ(dest.Get(3, 1), 0u);  // its texel, column 4, lies outside
  RunRow(m, 0, 2, 4);             // below the destination
  RunRow(m, 0, -1, 4);
  // Row 0 was never a valid target in this test, so a change here would mean that a span outside
  // the surface had been written to the nearest row.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Get(x, 0), 0u);
}

}  // namespace
