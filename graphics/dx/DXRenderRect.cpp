// Render surfaces from masks and the stretched blended rectangle.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "graphics/dx/DXRender.h"

// An empty mask would count 32 zeros, which is no valid shift for a 32-bit value; 31 keeps the
// shift derived from it in range.
uint32_t LowestBit(uint32_t mask) { return mask == 0 ? 31 : static_cast<uint32_t>(std::countr_zero(mask)); }

uint32_t HighestBit(uint32_t mask) { return mask == 0 ? 0 : 31 - static_cast<uint32_t>(std::countl_zero(mask)); }

uint32_t MaskBits(uint32_t mask) { return static_cast<uint32_t>(std::popcount(mask)); }

// An index channel is shifted down to bit 0 so it can be used as a number, while a colour channel
// is lined up with the top of a byte. At most one of the two shifts is nonzero.
ColorChannel ChannelFromMask(uint32_t mask, bool isIndex) {
  ColorChannel c{mask, MaskBits(mask), 0, 0};
  if (isIndex) {
    c.RightShift = LowestBit(mask);
    return c;
  }
  // The value ends at the top of a byte: 5 bits land on bits 3..7, 10 bits lose
  // their lowest 2.
  const int32_t d = static_cast<int32_t>(LowestBit(mask)) - (8 - static_cast<int32_t>(c.BitCount));
  // In 5-6-5, red 0xF800 has lowest bit 11 and 5 bits, so d = 11 - 3 = 8 and it moves right by 8;
  // blue 0x001F gives d = 0 - 3 = -3 and moves left by 3.
  if (d >= 0)
    c.RightShift = static_cast<uint32_t>(d);
  else
    c.LeftShift = static_cast<uint32_t>(-d);
  return c;
}

namespace {

void MakeSurface(RenderSurface& s, uint8_t colorType, uint32_t width, uint32_t height, uint32_t bitCount, void* bits,
                 int32_t pitch) {
  std::memset(&s, 0, sizeof(s));
  s.ColorType = colorType;
  s.Width = width;
  s.Height = height;
  s.BitCount = bitCount;
  s.Bits = static_cast<uint8_t*>(bits);
  s.Pitch = pitch;
  // The pitch is widened before abs because the lowest 32-bit value has no positive counterpart. A
  // pitch of 1024 or -1024 gives 10; one that is not a power of two is rounded down to the bit
  // below it.
  s.PitchBit = HighestBit(static_cast<uint32_t>(std::abs(static_cast<int64_t>(pitch))));
}

}  // namespace

void MakeIndexedSurface(RenderSurface& s, uint32_t width, uint32_t height, uint32_t bitCount, void* bits, int32_t pitch,
                        uint32_t indexMask, uint32_t alphaMask) {
  MakeSurface(s, ColorTypeIndexed, width, height, bitCount, bits, pitch);
  s.Channels[ChannelIndexIndex] = ChannelFromMask(indexMask, true);
  s.Channels[ChannelIndexedAlphaIndex] = ChannelFromMask(alphaMask, false);
}

void MakeRgbSurface(RenderSurface& s, uint32_t width, uint32_t height, uint32_t bitCount, void* bits, int32_t pitch,
                    uint32_t redMask, uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask) {
  MakeSurface(s, ColorTypeRgb, width, height, bitCount, bits, pitch);
  s.Channels[ChannelRedIndex] = ChannelFromMask(redMask, false);
  s.Channels[ChannelGreenIndex] = ChannelFromMask(greenMask, false);
  s.Channels[ChannelBlueIndex] = ChannelFromMask(blueMask, false);
  s.Channels[ChannelAlphaIndex] = ChannelFromMask(alphaMask, false);
}

// Works out the visible part of the drawing and its source steps in 16.16 fixed point. On false,
// spans is left unwritten, so callers must not read it.
bool ClipStretchedRect(const RenderSurface& dest, const RenderRect& destRect, const RenderSurface& source,
                       const RenderRect& sourceRect, StretchedSpans& spans) {
  if (destRect.Left >= destRect.Right || destRect.Top >= destRect.Bottom) return false;
  // The source rectangle is never clipped: one that is empty or reaches outside the source refuses
  // the whole drawing.
  if (sourceRect.Left < 0 || sourceRect.Top < 0 || sourceRect.Left >= sourceRect.Right ||
      sourceRect.Top >= sourceRect.Bottom)
    return false;
  if (static_cast<int64_t>(sourceRect.Right) > source.Width || static_cast<int64_t>(sourceRect.Bottom) > source.Height)
    return false;

  // Clip against the destination only; the source steps keep the unclipped sizes so
  // the visible part lines up with the whole drawing.
  int64_t l = destRect.Left, t = destRect.Top, r = destRect.Right, b = destRect.Bottom;
  // These count the destination pixels cut off at the left and top, so the source start can be
  // moved on by as many steps.
  int64_t skipX = 0, skipY = 0;
  if (l < 0) {
    skipX = -l;
    l = 0;
  }
  r = std::min<int64_t>(r, dest.Width);
  if (r < 1 || r - l < 1) return false;
  if (t < 0) {
    skipY = -t;
    t = 0;
  }
  b = std::min<int64_t>(b, dest.Height);
  if (b < 1 || b - t < 1) return false;

  const int64_t destWidth = static_cast<int64_t>(destRect.Right) - destRect.Left;
  const int64_t destHeight = static_cast<int64_t>(destRect.Bottom) - destRect.Top;
  // A source 32 wide drawn 64 wide gives (32 << 16) / 64 = 32768, half a texel per pixel. With
  // destRect.Left at -10 and sourceRect.Left at 0, startU is 10 * 32768, which is texel 5.
  const int64_t dx = (static_cast<int64_t>(sourceRect.Right - sourceRect.Left) << 16) / destWidth;
  const int64_t dy = (static_cast<int64_t>(sourceRect.Bottom - sourceRect.Top) << 16) / destHeight;
  const int64_t startU = skipX * dx + (static_cast<int64_t>(sourceRect.Left) << 16);
  const int64_t startV = skipY * dy + (static_cast<int64_t>(sourceRect.Top) << 16);
  // The spans hold 32-bit values, so steps and starts that do not fit are refused before the casts
  // below.
  if (dx > INT32_MAX || dy > INT32_MAX) return false;
  if (startU < 0 || startV < 0 || startU > INT32_MAX || startV > INT32_MAX) return false;
  // The end test keeps the last sampled texel inside the source; 64-bit sums so wide
  // sources cannot wrap around.
  if (((r - l) * dx + startU) >> 16 > source.Width) return false;
  if (((b - t) * dy + startV) >> 16 > source.Height) return false;

  spans.Left = static_cast<int32_t>(l);
  spans.Top = static_cast<int32_t>(t);
  spans.Right = static_cast<int32_t>(r);
  spans.Bottom = static_cast<int32_t>(b);
  spans.StepU = static_cast<int32_t>(dx);
  spans.StepV = static_cast<int32_t>(dy);
  spans.StartU = static_cast<int32_t>(startU);
  spans.StartV = static_cast<int32_t>(startV);
  return true;
}

// Compiles one blend tree for the whole rectangle and then runs it a row at a time. It takes over
// the shared render machine and resets it, so nothing another drawing set up there survives the
// call.
void DrawRectBlendStretched(RenderSurface& dest, const RenderRect& destRect, RenderSurface& source,
                            const RenderRect& sourceRect, uint32_t colorKey, bool colorKeyEnabled, uint32_t alpha,
                            uint32_t blend) {
  StretchedSpans spans;
  if (!ClipStretchedRect(dest, destRect, source, sourceRect, spans)) return;

  TDXRMachine& m = RenderMachine();
  m.Reset();
  m.Dest = &dest;
  TextureRegister& t = m.Textures[0];
  t.Surface = &source;
  t.ColorKeyEnabled = colorKeyEnabled;
  t.ColorKey = colorKey;
  // The clip has already kept the sampled texels inside the source in both directions.
  t.NoWrap = 1;
  t.ConstantStep = 1;
  t.StepU = spans.StepU;
  // A destination row reads a single source row, so V stands still within a span and moves only
  // between rows.
  t.StepV = 0;
  t.Filter = 0;
  // The 8-bit alpha goes into the high byte of a 16-bit channel, so 0x80 becomes 0x8000. Bits
  // above the low eight are dropped: 256 acts as 0.
  const uint16_t word = static_cast<uint16_t>((alpha & 0xFF) << 8);
  t.DefaultColor = ColorRegister{{word, word, word, word}};
  RenderNode* texel = m.NewTexelNode(0);
  RenderNode* pixel = m.NewNodeOfKind(NodeDestPixel);
  // A tree that does not compile leaves the destination as it was.
  if (!m.Compile(m.NewBlendNode(blend, texel, pixel))) return;

  int32_t v = spans.StartV;
  for (int32_t y = spans.Top; y < spans.Bottom; ++y) {
    m.SpanX = spans.Left;
    m.SpanY = y;
    // U and V are set afresh for each row; the row position is carried in the local v, independent
    // of what the run does to the register.
    t.U = spans.StartU;
    t.V = v;
    m.Run(spans.Right - spans.Left);
    v += spans.StepV;
  }
}
