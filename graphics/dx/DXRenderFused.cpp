/*
 * Recognises two simple blend trees, a plain texel copy and a constant-alpha mix of a texel over a
 * 16-bit destination, and binds functions that run a whole span of them at once. FuseSpan checks
 * the tree, copies the source memory, colour key and alpha into r.Fused, then stores three
 * template instances that differ in how they walk the source. Pixel size, layout and keying are
 * template arguments, so the loops carry no format tests. Coordinates are 16.16 fixed point. The
 * source pointer and pitch are captured at bind time and must still hold when a span runs. r.Form
 * is written last, so a false return leaves it unchanged.
 */
#include "graphics/dx/DXRenderFused.h"

#include <cstring>

#include "graphics/dx/DXRenderPixel.h"

namespace {

// Selects the walk at compile time: RowUnit ignores both steps, RowFixed ignores stepV, RowStepped
// uses both.
enum RowForm { RowUnit, RowFixed, RowStepped };

// Adds as unsigned because a coordinate may wrap, and signed overflow would be undefined.
inline int32_t Advance(int32_t coord, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(coord) + static_cast<uint32_t>(step));
}

// The shift drops the fraction, so v = 0x00028000 (2.5) gives row 2. Widening before the multiply
// keeps a large row offset from overflowing 32 bits.
inline const uint8_t* Row(const FusedSpan& f, int32_t v) { return f.Bits + static_cast<ptrdiff_t>(v >> 16) * f.Pitch; }

// Sixteen bytes of pixels at once where the texels lie side by side (GCC and Clang
// vector extensions: SSE2 on x86-64, NEON on ARM64).
typedef uint8_t Vec8 __attribute__((vector_size(16)));
typedef uint16_t Vec16 __attribute__((vector_size(16)));
typedef uint32_t Vec32 __attribute__((vector_size(16)));

template <typename Lane>
struct VecOf;
template <>
struct VecOf<uint8_t> {
  using Type = Vec8;
};
template <>
struct VecOf<uint16_t> {
  using Type = Vec16;
};
template <>
struct VecOf<uint32_t> {
  using Type = Vec32;
};
template <typename Lane>
using Vec = typename VecOf<Lane>::Type;

// Goes through memcpy because a span can start at any pixel, so the address need not be 16-byte
// aligned.
template <typename Lane>
inline Vec<Lane> LoadVec(const uint8_t* p) {
  Vec<Lane> v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

template <typename Lane>
inline void StoreVec(uint8_t* p, Vec<Lane> v) {
  std::memcpy(p, &v, sizeof(v));
}

// Truncates the value to the lane width; BindSource makes sure a key in use loses no bits by this.
template <typename Lane>
inline Vec<Lane> Splat(uint32_t value) {
  return Vec<Lane>{} + static_cast<Lane>(value);
}

template <int Bytes>
struct LaneOf;
template <>
struct LaneOf<1> {
  using Type = uint8_t;
};
template <>
struct LaneOf<2> {
  using Type = uint16_t;
};
template <>
struct LaneOf<4> {
  using Type = uint32_t;
};

// Copies stored pixels without decoding them, so source and destination must share one format. A
// keyed texel leaves the destination pixel as it was.
template <int Bytes, bool Keyed, int Form>
void CopySpan(const FusedSpan& f, uint8_t* dest, int32_t count, int32_t u, int32_t v, int32_t stepU, int32_t stepV) {
  const uint8_t* row = Row(f, v);
  if constexpr (Form == RowUnit) {
    using Lane = typename LaneOf<Bytes>::Type;
    constexpr int lanes = 16 / Bytes;
    const uint8_t* src = row + static_cast<ptrdiff_t>(u >> 16) * Bytes;
    int32_t i = 0;
    if constexpr (Keyed) {
      const Vec<Lane> mask = Splat<Lane>(f.KeyMask), key = Splat<Lane>(f.Key);
      // Whole vectors only, so nothing past the span is read or written. Ten 32-bit pixels take
      // two vectors of four, and the loop below finishes the last two.
      for (; i + lanes <= count; i += lanes) {
        const Vec<Lane> s = LoadVec<Lane>(src + i * Bytes);
        const Vec<Lane> d = LoadVec<Lane>(dest + i * Bytes);
        // A vector comparison yields all ones in matching lanes and zero elsewhere, so it serves
        // directly as the select mask.
        const Vec<Lane> hit = (Vec<Lane>)((s & mask) == key);
        StoreVec<Lane>(dest + i * Bytes, (hit & d) | (~hit & s));
      }
      for (; i < count; ++i) {
        const uint32_t texel = LoadPixel<Bytes>(src + i * Bytes);
        if ((texel & f.KeyMask) != f.Key) StorePixel<Bytes>(dest + i * Bytes, texel);
      }
    } else {
      // Allows source and destination to overlap. The count must not be negative here, since it
      // would turn into a huge size.
      std::memmove(dest, src, static_cast<size_t>(count) * Bytes);
    }
    return;
  }
  for (; count > 0; --count) {
    if constexpr (Form == RowStepped) {
      row = Row(f, v);
      v = Advance(v, stepV);
    }
    const uint32_t texel = LoadPixel<Bytes>(row + static_cast<ptrdiff_t>(u >> 16) * Bytes);
    if (!Keyed || (texel & f.KeyMask) != f.Key) StorePixel<Bytes>(dest, texel);
    dest += Bytes;
    u = Advance(u, stepU);
  }
}

// The shifts bring a channel to the top of a byte and back again. Red 0xF800 >> 8 and 0x7C00 >> 7
// both give 0xF8, so one formula serves both layouts.
template <bool Is565>
struct Layout16 {
  static constexpr uint32_t RedShift = Is565 ? 8 : 7;
  static constexpr uint32_t GreenShift = Is565 ? 3 : 2;
  static constexpr uint32_t GreenTop = Is565 ? 0xFC : 0xF8;
  static constexpr uint32_t RedMask = Is565 ? 0xF800 : 0x7C00;
  static constexpr uint32_t GreenMask = Is565 ? 0x07E0 : 0x03E0;
};

// 5-6-5: red and green by the pair form (c1 * a + c2 * b) >> 8, blue by the lone
// form c2 + (((c1 - c2) * a) >> 8); 5-5-5 the same with its own shifts.
template <bool Is565>
inline uint32_t Mix16(uint32_t s, uint32_t d, uint32_t a, uint32_t b) {
  using L = Layout16<Is565>;
  const uint32_t r1 = (s >> L::RedShift) & 0xF8, r2 = (d >> L::RedShift) & 0xF8;
  const uint32_t g1 = (s >> L::GreenShift) & L::GreenTop, g2 = (d >> L::GreenShift) & L::GreenTop;
  const int32_t b1 = static_cast<int32_t>((s << 3) & 0xF8), b2 = static_cast<int32_t>((d << 3) & 0xF8);
  const uint32_t red = (r1 * a + r2 * b) >> 8;
  const uint32_t green = (g1 * a + g2 * b) >> 8;
  // The two forms round differently and must stay separate. At a = 0 and b = 255 a destination red
  // of 248 becomes 247 and is stored as 30, while a blue of 248 stays 248 and is stored as 31.
  const uint32_t blue = static_cast<uint32_t>(b2 + (((b1 - b2) * static_cast<int32_t>(a)) >> 8)) & 0xFF;
  return ((red << L::RedShift) & L::RedMask) | ((green << L::GreenShift) & L::GreenMask) | (blue >> 3);
}

// The same in 16-bit lanes: every product stays below 65536, and the lone form's
// signed shift becomes b2 + (d * a >> 8) or b2 - ((d * a + 255) >> 8) by the sign
// of the difference d.
template <bool Is565>
inline Vec<uint16_t> Mix16(Vec<uint16_t> s, Vec<uint16_t> d, Vec<uint16_t> a, Vec<uint16_t> b) {
  using L = Layout16<Is565>;
  using V = Vec<uint16_t>;
  const V r1 = (s >> L::RedShift) & 0xF8, r2 = (d >> L::RedShift) & 0xF8;
  const V g1 = (s >> L::GreenShift) & L::GreenTop, g2 = (d >> L::GreenShift) & L::GreenTop;
  const V b1 = (s << 3) & 0xF8, b2 = (d << 3) & 0xF8;
  // The largest sum is in green, 252 * 255 = 64260, because a + b is 255; larger weights could
  // overflow the lane.
  const V red = (r1 * a + r2 * b) >> 8;
  const V green = (g1 * a + g2 * b) >> 8;
  const V up = (V)(b1 >= b2);
  // Wraps to a meaningless value in lanes where b1 is below b2; the select discards those.
  const V rising = b2 + (((b1 - b2) * a) >> 8);
  // Adding 255 rounds the drop up, as the signed shift does. For a difference of -8 and a = 100,
  // -800 >> 8 is -4, and (800 + 255) >> 8 is also 4.
  const V falling = b2 - ((((b2 - b1) * a) + 255) >> 8);
  const V blue = (up & rising) | (~up & falling);
  return ((red << L::RedShift) & L::RedMask) | ((green << L::GreenShift) & L::GreenMask) | (blue >> 3);
}

template <bool Is565, bool Keyed, int Form>
void MixSpan(const FusedSpan& f, uint8_t* dest, int32_t count, int32_t u, int32_t v, int32_t stepU, int32_t stepV) {
  const uint32_t a = f.Alpha;
  // Equals 255 - a as long as a lies within 0 to 255.
  const uint32_t b = a ^ 255;
  const uint8_t* row = Row(f, v);
  if constexpr (Form == RowUnit) {
    using V = Vec<uint16_t>;
    const uint8_t* src = row + static_cast<ptrdiff_t>(u >> 16) * 2;
    const V va = Splat<uint16_t>(a), vb = Splat<uint16_t>(b);
    const V mask = Splat<uint16_t>(f.KeyMask), key = Splat<uint16_t>(f.Key);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
      const V s = LoadVec<uint16_t>(src + i * 2);
      const V d = LoadVec<uint16_t>(dest + i * 2);
      const V mixed = Mix16<Is565>(s, d, va, vb);
      if constexpr (Keyed) {
        const V hit = (V)((s & mask) == key);
        StoreVec<uint16_t>(dest + i * 2, (hit & d) | (~hit & mixed));
      } else {
        StoreVec<uint16_t>(dest + i * 2, mixed);
      }
    }
    // Hands the remaining pixels, at most seven, to the shared loop below: the row now starts at
    // the next texel and u counts from zero. A span of 19 leaves three.
    src += i * 2;
    dest += i * 2;
    count -= i;
    u = 0;
    row = src;
  }
  for (; count > 0; --count) {
    if constexpr (Form == RowStepped) {
      row = Row(f, v);
      v = Advance(v, stepV);
    }
    const uint32_t texel = LoadPixel<2>(row + static_cast<ptrdiff_t>(u >> 16) * 2);
    if (!Keyed || (texel & f.KeyMask) != f.Key) StorePixel<2>(dest, Mix16<Is565>(texel, LoadPixel<2>(dest), a, b));
    dest += 2;
    // The unit form advances by exactly 1.0 whatever stepU holds.
    u = Advance(u, Form == RowUnit ? 0x10000 : stepU);
  }
}

// Keyed must agree with f.Keyed, so BindSource has to run before the instance is chosen.
template <int Bytes, bool Keyed>
void SetCopy(FusedSpan& f) {
  f.UnitRow = CopySpan<Bytes, Keyed, RowUnit>;
  f.FixedRow = CopySpan<Bytes, Keyed, RowFixed>;
  f.SteppedRow = CopySpan<Bytes, Keyed, RowStepped>;
}

template <bool Is565, bool Keyed>
void SetMix(FusedSpan& f) {
  f.UnitRow = MixSpan<Is565, Keyed, RowUnit>;
  f.FixedRow = MixSpan<Is565, Keyed, RowFixed>;
  f.SteppedRow = MixSpan<Is565, Keyed, RowStepped>;
}

// Refuses a format with an alpha mask even when the colour masks match. This lets FuseMix use one
// alpha for the whole span.
bool IsRgb16(const RenderSurface& s, uint32_t red, uint32_t green, uint32_t blue) {
  return s.ColorType == ColorTypeRgb && s.BitCount == 16 && s.Channels[ChannelRedIndex].Mask == red &&
         s.Channels[ChannelGreenIndex].Mask == green && s.Channels[ChannelBlueIndex].Mask == blue &&
         s.Channels[ChannelAlphaIndex].Mask == 0;
}

// 1 for 5-6-5, 2 for 5-5-5, 0 otherwise.
int Kind16(const RenderSurface& s) {
  if (IsRgb16(s, 0xF800, 0x07E0, 0x001F)) return 1;
  if (IsRgb16(s, 0x7C00, 0x03E0, 0x001F)) return 2;
  return 0;
}

// The texture a fused span reads: the only one stepped, read by the root's operand.
const TextureRegister* LoneTexture(const TDXRMachine& m, const RenderNode& texel) {
  if (texel.Kind != NodeTexel || m.TextureOrderCount != 1 || m.TextureOrder[0] != texel.Texture) return nullptr;
  const TextureRegister& t = m.Textures[texel.Texture];
  // The span functions read a single texel per pixel, so other filters are left unfused.
  return t.Filter == 0 ? &t : nullptr;
}

void BindSource(const TextureRegister& t, FusedSpan& f) {
  const RenderSurface& s = *t.Surface;
  f.Bits = s.Bits;
  f.Pitch = s.Pitch;
  f.Keyed = t.ColorKeyEnabled != 0;
  const int alphaChannel = s.ColorType == ColorTypeIndexed ? ChannelIndexedAlphaIndex : ChannelAlphaIndex;
  // Leaves the alpha bits out of the key test, so texels differing only in alpha compare alike.
  // Without an alpha mask, all the pixel's bits take part.
  f.KeyMask = ~s.Channels[alphaChannel].Mask;
  f.Key = t.ColorKey;
  // Pixels narrower than 32 bits: only the pixel's own bits can match, and a key
  // with bits above them never does.
  if (s.BitCount < 32) {
    // The branch keeps the shift below 32, where it would be undefined. For 16 bits this gives
    // 0xFFFF; a key of 0x1F81F then turns keying off, as cut to a 16-bit lane it would wrongly
    // match 0xF81F.
    const uint32_t pixelBits = (1u << s.BitCount) - 1;
    if (f.Key & ~pixelBits) f.Keyed = false;
    f.KeyMask &= pixelBits;
  }
}

bool FuseCopy(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  const TextureRegister* t = LoneTexture(m, root);
  if (!t) return false;
  const RenderSurface& src = *t->Surface;
  const RenderSurface& dst = *m.Dest;
  if (src.BitCount != dst.BitCount || !SameSurfaceFormat(src, dst)) return false;
  BindSource(*t, r.Fused);
  switch (dst.BitCount) {
    case 8:
      r.Fused.Keyed ? SetCopy<1, true>(r.Fused) : SetCopy<1, false>(r.Fused);
      break;
    case 16:
      r.Fused.Keyed ? SetCopy<2, true>(r.Fused) : SetCopy<2, false>(r.Fused);
      break;
    case 32:
      r.Fused.Keyed ? SetCopy<4, true>(r.Fused) : SetCopy<4, false>(r.Fused);
      break;
    default:
      // BindSource has already filled part of r.Fused here, but Form is untouched.
      return false;
  }
  r.Form = SpanForm::FusedCopy;
  return true;
}

bool FuseMix(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  // Only red, green and blue may be written; the texel operand must still supply all channels, as
  // its alpha weights the mix.
  if (root.Kind != NodeBlend || root.Operation != BlendAlphaMix || root.Channels != ChannelsRgb) return false;
  const RenderNode* texel = root.Operand1;
  const RenderNode* dest = root.Operand2;
  if (!texel || !dest || dest->Kind != NodeDestPixel || dest->Channels != ChannelsRgb) return false;
  const TextureRegister* t = LoneTexture(m, *texel);
  if (!t || texel->Channels != ChannelsAll) return false;
  const int kind = Kind16(*m.Dest);
  // Mix16 takes one layout for both pixels, so 5-6-5 over 5-5-5 is not fused.
  if (kind == 0 || Kind16(*t->Surface) != kind) return false;
  BindSource(*t, r.Fused);
  // The source has no alpha: every pixel mixes with the default alpha.
  r.Fused.Alpha = t->DefaultColor.Word[3] >> 8;
  if (kind == 1)
    r.Fused.Keyed ? SetMix<true, true>(r.Fused) : SetMix<true, false>(r.Fused);
  else
    r.Fused.Keyed ? SetMix<false, true>(r.Fused) : SetMix<false, false>(r.Fused);
  r.Form = SpanForm::FusedMix16;
  return true;
}

}  // namespace

// Any root that is not a texel goes to FuseMix, which checks the node kind itself.
bool FuseSpan(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  if (root.Kind == NodeTexel) return FuseCopy(m, root, r);
  return FuseMix(m, root, r);
}
