// The compiled routines (fused span functions and emitted steps) against the plain
// per-pixel reference, over random formats, pixels, keys, alphas and rectangles.
#include <gtest/gtest.h>

#include "RenderReference.h"
#include "RenderTestSurfaces.h"

namespace {

// Rgb565 and Rgb555 stand here twice, so each is picked 2 times in 12. The formats below 8 bits
// are absent because the machine refuses them as destinations.
const PixelFormat* const DestFormats[] = {&Rgb565, &Rgb565,   &Rgb555,   &Rgb555, &Argb1555, &Argb4444,
                                          &Rgb888, &Argb8888, &Xrgb8888, &Rgb10,  &Rgb332,   &Index8};
const PixelFormat* const SourceFormats[] = {&Rgb565, &Rgb555, &Argb1555, &Argb4444, &Rgb888, &Argb8888, &Xrgb8888,
                                            &Rgb10,  &Rgb332, &Index8,   &Index4,   &Index2, &Index1};

// Draws are reduced by a plain modulo instead of a standard distribution, whose results may differ
// between libraries; the mt19937 sequence itself is fixed by its seed.
struct Rng {
  std::mt19937 gen;
  explicit Rng(uint32_t seed) : gen(seed) {}
  // Both ends are included, and hi must not be below lo: with hi = lo - 1 the divisor would be 0.
  int32_t Range(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(gen() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Range(0, 99) < percent; }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[gen() % N];
  }
};

// Returns a value for use as a colour key. From 8 bits up it is read from the picture, so a key
// made of it matches at least one pixel; below that it is any value that fits, 0 to 15 for 4 bits.
uint32_t SomeTexel(const TestSurface& s, Rng& rng) {
  if (s.Surface.BitCount < 8) return static_cast<uint32_t>(rng.Range(0, (1 << s.Surface.BitCount) - 1));
  return s.Get(rng.Range(0, static_cast<int32_t>(s.Surface.Width) - 1),
               rng.Range(0, static_cast<int32_t>(s.Surface.Height) - 1));
}

// Makes some source pixels repeat so that keys hit more than once.
void Posterise(TestSurface& s, Rng& rng) {
  if (s.Surface.BitCount < 8 || !rng.Chance(50)) return;
  // Both are read before the loop starts to overwrite pixels. About 40 in 100 pixels then become a
  // or b, some 20 for each.
  const uint32_t a = SomeTexel(s, rng), b = SomeTexel(s, rng);
  for (uint32_t y = 0; y < s.Surface.Height; ++y)
    for (uint32_t x = 0; x < s.Surface.Width; ++x)
      if (rng.Chance(40)) s.Set(static_cast<int32_t>(x), static_cast<int32_t>(y), rng.Chance(50) ? a : b);
}

// Draws each case twice, once through DrawRectBlendStretched and once pixel by pixel on a copy of
// the destination, then compares the memory of the two. The pixel by pixel drawing follows the
// tree the machine compiled, so it checks how the tree is run and not how it was simplified.
TEST(RenderDifferential, StretchedBlendedRectangles) {
  Rng rng(20261212);
  int fusedMix = 0, fusedCopy = 0, steps = 0, drawn = 0;
  for (int n = 0; n < 4000; ++n) {
    TestSurface dest, src, reference;
    const PixelFormat& df = *rng.Pick(DestFormats);
    // The fused forms are reached with like formats, so about two cases in three use the
    // destination's format for the source as well.
    const PixelFormat& sf = rng.Chance(65) && df.BitCount >= 8 ? df : *rng.Pick(SourceFormats);
    dest.Make(df, static_cast<uint32_t>(rng.Range(1, 64)), static_cast<uint32_t>(rng.Range(1, 24)), rng.Range(0, 4));
    src.Make(sf, static_cast<uint32_t>(rng.Range(1, 56)), static_cast<uint32_t>(rng.Range(1, 20)), rng.Range(0, 4));
    dest.Randomise(rng.gen);
    src.Randomise(rng.gen);
    Posterise(src, rng);
    // Must come after Randomise, so that both surfaces start from the same bytes.
    reference.CopyFrom(dest);

    const int32_t dw = static_cast<int32_t>(dest.Surface.Width), dh = static_cast<int32_t>(dest.Surface.Height);
    const int32_t sw = static_cast<int32_t>(src.Surface.Width), sh = static_cast<int32_t>(src.Surface.Height);
    RenderRect destRect;
    // The rectangle may begin left of or above the surface, reach past its far edges, be empty or
    // miss it altogether: Left = -20 with a width of 10 is clipped away.
    destRect.Left = rng.Range(-20, dw + 2);
    destRect.Top = rng.Range(-12, dh + 2);
    destRect.Right = destRect.Left + rng.Range(0, 60);
    destRect.Bottom = destRect.Top + rng.Range(0, 30);
    RenderRect sourceRect;
    // One time in twenty an edge lies outside the source, at -1 or up to 2 past the end. Right and
    // Bottom are drawn from Left + 1 and Top + 1, so the source rectangle is never empty.
    sourceRect.Left = rng.Chance(5) ? -1 : rng.Range(0, sw - 1);
    sourceRect.Top = rng.Chance(5) ? -1 : rng.Range(0, sh - 1);
    sourceRect.Right = rng.Range(sourceRect.Left + 1, sw + (rng.Chance(5) ? 2 : 0));
    sourceRect.Bottom = rng.Range(sourceRect.Top + 1, sh + (rng.Chance(5) ? 2 : 0));
    if (rng.Chance(40)) {  // one to one, as sprites and shadows are drawn
      destRect.Right = destRect.Left + (sourceRect.Right - sourceRect.Left);
      destRect.Bottom = destRect.Top + (sourceRect.Bottom - sourceRect.Top);
    }
    const uint32_t alpha = static_cast<uint32_t>(rng.Chance(10) ? 255 : rng.Range(0, 255));
    const bool keyed = rng.Chance(60);
    // The other keys are raw 32-bit numbers and may hold bits that the source format does not
    // have.
    const uint32_t key = rng.Chance(80) ? SomeTexel(src, rng) : static_cast<uint32_t>(rng.gen());
    // An alpha mix cannot be encoded into palette indices, so an indexed destination gets a plain
    // copy, as does full alpha.
    uint32_t blend = (alpha >= 255 || df.Indexed) ? BlendFirst : BlendAlphaMix;
    // Any operation may come up here, even one the machine refuses for this destination. Nothing
    // is then drawn on either side, and the comparison checks that the destination was left alone.
    if (rng.Chance(10)) blend = static_cast<uint32_t>(rng.Range(0, 16));

    DrawRectBlendStretched(dest.Surface, destRect, src.Surface, sourceRect, key, keyed, alpha, blend);

    TDXRMachine& m = RenderMachine();
    StretchedSpans spans;
    // Clipping is worked out again to learn which spans were drawn. Its result is needed beside
    // m.Compiled, since for a rectangle clipped away the shared machine may still hold the program
    // of an earlier case.
    const bool visible = ClipStretchedRect(dest.Surface, destRect, src.Surface, sourceRect, spans);
    if (visible && m.Compiled) {
      ++drawn;
      fusedMix += m.Form() == SpanForm::FusedMix16;
      fusedCopy += m.Form() == SpanForm::FusedCopy;
      steps += m.Form() == SpanForm::Steps;
      ReferenceTextures tx;
      // Copied after the draw to get the keys, steps and default colours it used. The draw has
      // moved U and V on, so they are set afresh for each row.
      std::copy(std::begin(m.Textures), std::end(m.Textures), std::begin(tx.Textures));
      int32_t v = spans.StartV;
      for (int32_t y = spans.Top; y < spans.Bottom; ++y) {
        tx.Textures[0].U = spans.StartU;
        tx.Textures[0].V = v;
        ReferenceRun(*m.CompiledRoot(), reference.Surface, tx, spans.Left, y, spans.Right - spans.Left);
        // Coordinates have 16 fraction bits: a StepV of 0x8000 moves half a row, so two
        // destination rows read one source row.
        v += spans.StepV;
      }
    }
    ASSERT_EQ(dest.Memory, reference.Memory)
        << "case " << n << ": " << sf.Name << " onto " << df.Name << " blend " << blend << " alpha " << alpha
        << (keyed ? " keyed" : "") << " form " << static_cast<int>(m.Form());
  }
  // These floors keep the test from passing when the random cases hardly reach one of the forms or
  // draw next to nothing.
  EXPECT_GT(fusedMix, 300);
  EXPECT_GT(fusedCopy, 100);
  EXPECT_GT(steps, 500);
  EXPECT_GT(drawn, 1500);
}

// Builds a tree whose leaves lie no deeper than depth 2, so it has at most 3 blends and 4 leaves.
// These 7 nodes are far below the size of the node pool.
RenderNode* RandomTree(TDXRMachine& m, Rng& rng, int depth, int textures) {
  const int kind = depth > 1 ? rng.Range(0, 2) : rng.Range(0, 5);
  switch (kind) {
    case 0:
      return m.NewTexelNode(static_cast<uint32_t>(rng.Range(0, textures - 1)));
    case 1:
      return m.NewNodeOfKind(NodeDestPixel);
    case 2:
      return rng.Chance(50) ? m.NewNodeOfKind(NodeZero) : m.NewTexelNode(0);
    default: {
      const uint32_t op = static_cast<uint32_t>(rng.Range(0, 16));
      // Two statements fix the order of the random draws; as arguments of one call the operands
      // could be built in either order.
      RenderNode* a = RandomTree(m, rng, depth + 1, textures);
      RenderNode* b = RandomTree(m, rng, depth + 1, textures);
      return m.NewBlendNode(op, a, b);
    }
  }
}

TEST(RenderDifferential, RandomTreesAndSpans) {
  Rng rng(4623);
  int compiled = 0;
  for (int n = 0; n < 3000; ++n) {
    TestSurface dest, reference, tex[2];
    const PixelFormat& df = *rng.Pick(DestFormats);
    dest.Make(df, static_cast<uint32_t>(rng.Range(1, 24)), static_cast<uint32_t>(rng.Range(1, 6)), rng.Range(0, 4));
    dest.Randomise(rng.gen);
    reference.CopyFrom(dest);
    const int textures = rng.Range(1, 2);

    TDXRMachine& m = RenderMachine();
    m.Reset();
    m.Dest = &dest.Surface;
    for (int t = 0; t < textures; ++t) {
      const PixelFormat& f = rng.Chance(40) && df.BitCount >= 8 ? df : *rng.Pick(SourceFormats);
      tex[t].Make(f, static_cast<uint32_t>(rng.Range(1, 20)), static_cast<uint32_t>(rng.Range(1, 8)), rng.Range(0, 4));
      tex[t].Randomise(rng.gen);
      Posterise(tex[t], rng);
      TextureRegister& r = m.Textures[t];
      r.Surface = &tex[t].Surface;
      // From two texels back to two texels forward for each pixel; StepV below goes up to half a
      // row either way.
      r.StepU = rng.Range(-0x20000, 0x20000);
      r.StepV = rng.Chance(60) ? 0 : rng.Range(-0x8000, 0x8000);
      r.ConstantStep = static_cast<uint8_t>(rng.Range(0, 1));
      r.ColorKeyEnabled = static_cast<uint8_t>(rng.Chance(50));
      r.ColorKey = SomeTexel(tex[t], rng);
      r.NoWrap = 1;
      for (uint16_t& w : r.DefaultColor.Word) w = static_cast<uint16_t>(rng.gen());
    }
    RenderNode* root = RandomTree(m, rng, 0, textures);
    // A refused tree is no failure here, as some operations cannot be encoded into an indexed
    // destination. The count at the end makes sure enough trees did compile.
    if (!m.Compile(root)) continue;
    ++compiled;
    // Taken after Compile, which also writes to the texture registers.
    ReferenceTextures tx;
    std::copy(std::begin(m.Textures), std::end(m.Textures), std::begin(tx.Textures));

    for (int span = 0; span < 3; ++span) {
      const int32_t dw = static_cast<int32_t>(dest.Surface.Width);
      // The ranges take in a start left of the surface or just past it, rows above and below, and
      // counts of -1 and 0.
      const int32_t x = rng.Range(-4, dw);
      const int32_t y = rng.Range(-1, static_cast<int32_t>(dest.Surface.Height));
      const int32_t count = rng.Range(-1, dw + 4);
      for (int t = 0; t < textures; ++t) {
        const int32_t u = rng.Range(-0x20000, static_cast<int32_t>(tex[t].Surface.Width) << 16);
        const int32_t v = rng.Range(-0x10000, static_cast<int32_t>(tex[t].Surface.Height) << 16);
        m.Textures[t].U = tx.Textures[t].U = u;
        m.Textures[t].V = tx.Textures[t].V = v;
      }
      m.SpanX = x;
      m.SpanY = y;
      m.Run(count);
      ReferenceRun(*m.CompiledRoot(), reference.Surface, tx, x, y, count);
      for (int t = 0; t < textures; ++t) {
        // The end positions must agree too, since Run moves U and V on past pixels it does not
        // draw.
        ASSERT_EQ(m.Textures[t].U, tx.Textures[t].U) << "case " << n;
        ASSERT_EQ(m.Textures[t].V, tx.Textures[t].V) << "case " << n;
      }
      ASSERT_EQ(dest.Memory, reference.Memory)
          << "case " << n << " span " << span << " onto " << df.Name << " form " << static_cast<int>(m.Form());
    }
  }
  EXPECT_GT(compiled, 1500);
}

// Uses one format on both sides, with either a lone texel or an alpha mix over the destination, so
// that most cases compile to a fused form; the floor at the end holds it to more than 1500 of
// 2000.
TEST(RenderDifferential, FusedSpansWithAnySteps) {
  Rng rng(4901);
  const PixelFormat* const formats[] = {&Rgb565, &Rgb555, &Xrgb8888, &Index8, &Rgb332};
  int fused = 0;
  for (int n = 0; n < 2000; ++n) {
    const PixelFormat& f = *rng.Pick(formats);
    const bool mix = f.BitCount == 16 && rng.Chance(70);
    TestSurface dest, reference, src;
    dest.Make(f, static_cast<uint32_t>(rng.Range(1, 40)), static_cast<uint32_t>(rng.Range(1, 4)), rng.Range(0, 4));
    src.Make(f, static_cast<uint32_t>(rng.Range(1, 40)), static_cast<uint32_t>(rng.Range(1, 12)), rng.Range(0, 4));
    dest.Randomise(rng.gen);
    src.Randomise(rng.gen);
    Posterise(src, rng);
    reference.CopyFrom(dest);

    TDXRMachine& m = RenderMachine();
    m.Reset();
    m.Dest = &dest.Surface;
    TextureRegister& t = m.Textures[0];
    t.Surface = &src.Surface;
    // Steps of exactly one texel get a share of their own, as the wide range would hardly ever hit
    // 0x10000.
    t.StepU = rng.Chance(30) ? 0x10000 : rng.Range(-0x30000, 0x30000);
    t.StepV = rng.Chance(50) ? 0 : rng.Range(-0x8000, 0x8000);
    t.ConstantStep = static_cast<uint8_t>(rng.Range(0, 1));
    t.ColorKeyEnabled = static_cast<uint8_t>(rng.Chance(60));
    // 0x12345 needs 17 bits, more than a pixel of the 8-bit and 16-bit formats can hold.
    t.ColorKey = rng.Chance(90) ? SomeTexel(src, rng) : 0x12345;
    // The alpha sits in the high byte of the word: 200 becomes 0xC800.
    const uint16_t a = static_cast<uint16_t>(rng.Range(0, 255) << 8);
    t.DefaultColor = ColorRegister{{a, a, a, a}};
    RenderNode* texel = m.NewTexelNode(0);
    ASSERT_TRUE(m.Compile(mix ? m.NewBlendNode(BlendAlphaMix, texel, m.NewNodeOfKind(NodeDestPixel)) : texel));
    const bool isFused = m.Form() == SpanForm::FusedMix16 || m.Form() == SpanForm::FusedCopy;
    fused += isFused;
    ReferenceTextures tx;
    std::copy(std::begin(m.Textures), std::end(m.Textures), std::begin(tx.Textures));
    for (int span = 0; span < 4; ++span) {
      const int32_t x = rng.Range(-3, static_cast<int32_t>(dest.Surface.Width));
      const int32_t y = rng.Range(0, static_cast<int32_t>(dest.Surface.Height) - 1);
      const int32_t count = rng.Range(1, 48);
      const int32_t u = rng.Range(-0x20000, static_cast<int32_t>(src.Surface.Width) << 16);
      const int32_t v = rng.Range(-0x10000, static_cast<int32_t>(src.Surface.Height) << 16);
      m.SpanX = x;
      m.SpanY = y;
      t.U = tx.Textures[0].U = u;
      t.V = tx.Textures[0].V = v;
      m.Run(count);
      ReferenceRun(*m.CompiledRoot(), reference.Surface, tx, x, y, count);
      ASSERT_EQ(t.U, tx.Textures[0].U) << "case " << n;
      ASSERT_EQ(t.V, tx.Textures[0].V) << "case " << n;
      ASSERT_EQ(dest.Memory, reference.Memory)
          << "case " << n << " " << f.Name << (mix ? " mix" : " copy") << " form " << static_cast<int>(m.Form());
    }
  }
  EXPECT_GT(fused, 1500);
}

}  // namespace
