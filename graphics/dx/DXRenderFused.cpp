#include "graphics/dx/DXRenderFused.h"

#include "graphics/dx/DXRenderPixel.h"

namespace {

inline int32_t Advance(int32_t coord, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(coord) + static_cast<uint32_t>(step));
}

inline const uint8_t* Row(const FusedSpan& f, int32_t v) {
  return f.Bits + static_cast<ptrdiff_t>(v >> 16) * f.Pitch;
}

template <int Bytes, bool Keyed, bool SteppedRow>
void CopySpan(const FusedSpan& f, uint8_t* dest, int32_t count, int32_t u, int32_t v, int32_t stepU,
              int32_t stepV) {
  const uint8_t* row = Row(f, v);
  for (; count > 0; --count) {
    if constexpr (SteppedRow) {
      row = Row(f, v);
      v = Advance(v, stepV);
    }
    const uint32_t texel = LoadPixel<Bytes>(row + static_cast<ptrdiff_t>(u >> 16) * Bytes);
    if (!Keyed || (texel & f.KeyMask) != f.Key) StorePixel<Bytes>(dest, texel);
    dest += Bytes;
    u = Advance(u, stepU);
  }
}

// 5-6-5: red and green by the pair form (c1 * a + c2 * b) >> 8, blue by the lone
// form c2 + (((c1 - c2) * a) >> 8); 5-5-5 the same with its own shifts.
template <bool Is565>
inline uint32_t Mix16(uint32_t s, uint32_t d, uint32_t a, uint32_t b) {
  constexpr uint32_t redShift = Is565 ? 8 : 7;
  constexpr uint32_t greenShift = Is565 ? 3 : 2;
  constexpr uint32_t greenTop = Is565 ? 0xFC : 0xF8;
  constexpr uint32_t redMask = Is565 ? 0xF800 : 0x7C00;
  constexpr uint32_t greenMask = Is565 ? 0x07E0 : 0x03E0;
  const uint32_t r1 = (s >> redShift) & 0xF8, r2 = (d >> redShift) & 0xF8;
  const uint32_t g1 = (s >> greenShift) & greenTop, g2 = (d >> greenShift) & greenTop;
  const int32_t b1 = static_cast<int32_t>((s << 3) & 0xF8), b2 = static_cast<int32_t>((d << 3) & 0xF8);
  const uint32_t red = (r1 * a + r2 * b) >> 8;
  const uint32_t green = (g1 * a + g2 * b) >> 8;
  const uint32_t blue = static_cast<uint32_t>(b2 + (((b1 - b2) * static_cast<int32_t>(a)) >> 8)) & 0xFF;
  return ((red << redShift) & redMask) | ((green << greenShift) & greenMask) | (blue >> 3);
}

template <bool Is565, bool Keyed, bool SteppedRow>
void MixSpan(const FusedSpan& f, uint8_t* dest, int32_t count, int32_t u, int32_t v, int32_t stepU,
             int32_t stepV) {
  const uint32_t a = f.Alpha;
  const uint32_t b = a ^ 255;
  const uint8_t* row = Row(f, v);
  for (; count > 0; --count) {
    if constexpr (SteppedRow) {
      row = Row(f, v);
      v = Advance(v, stepV);
    }
    const uint32_t texel = LoadPixel<2>(row + static_cast<ptrdiff_t>(u >> 16) * 2);
    if (!Keyed || (texel & f.KeyMask) != f.Key) StorePixel<2>(dest, Mix16<Is565>(texel, LoadPixel<2>(dest), a, b));
    dest += 2;
    u = Advance(u, stepU);
  }
}

template <int Bytes, bool Keyed>
void SetCopy(FusedSpan& f) {
  f.FixedRow = CopySpan<Bytes, Keyed, false>;
  f.SteppedRow = CopySpan<Bytes, Keyed, true>;
}

template <bool Is565, bool Keyed>
void SetMix(FusedSpan& f) {
  f.FixedRow = MixSpan<Is565, Keyed, false>;
  f.SteppedRow = MixSpan<Is565, Keyed, true>;
}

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
  return t.Filter == 0 ? &t : nullptr;
}

void BindSource(const TextureRegister& t, FusedSpan& f) {
  const RenderSurface& s = *t.Surface;
  f.Bits = s.Bits;
  f.Pitch = s.Pitch;
  f.Keyed = t.ColorKeyEnabled != 0;
  const int alphaChannel = s.ColorType == ColorTypeIndexed ? ChannelIndexedAlphaIndex : ChannelAlphaIndex;
  f.KeyMask = ~s.Channels[alphaChannel].Mask;
  f.Key = t.ColorKey;
}

bool FuseCopy(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  const TextureRegister* t = LoneTexture(m, root);
  if (!t) return false;
  const RenderSurface& src = *t->Surface;
  const RenderSurface& dst = *m.Dest;
  if (src.BitCount != dst.BitCount || !SameSurfaceFormat(src, dst)) return false;
  BindSource(*t, r.Fused);
  switch (dst.BitCount) {
    case 8: r.Fused.Keyed ? SetCopy<1, true>(r.Fused) : SetCopy<1, false>(r.Fused); break;
    case 16: r.Fused.Keyed ? SetCopy<2, true>(r.Fused) : SetCopy<2, false>(r.Fused); break;
    case 32: r.Fused.Keyed ? SetCopy<4, true>(r.Fused) : SetCopy<4, false>(r.Fused); break;
    default: return false;
  }
  r.Form = SpanForm::FusedCopy;
  return true;
}

bool FuseMix(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  if (root.Kind != NodeBlend || root.Operation != BlendAlphaMix || root.Channels != ChannelsRgb) return false;
  const RenderNode* texel = root.Operand1;
  const RenderNode* dest = root.Operand2;
  if (!texel || !dest || dest->Kind != NodeDestPixel || dest->Channels != ChannelsRgb) return false;
  const TextureRegister* t = LoneTexture(m, *texel);
  if (!t || texel->Channels != ChannelsAll) return false;
  const int kind = Kind16(*m.Dest);
  if (kind == 0 || Kind16(*t->Surface) != kind) return false;
  BindSource(*t, r.Fused);
  // The source has no alpha: every pixel mixes with the default alpha.
  r.Fused.Alpha = t->DefaultColor.Word[3] >> 8;
  if (kind == 1) r.Fused.Keyed ? SetMix<true, true>(r.Fused) : SetMix<true, false>(r.Fused);
  else r.Fused.Keyed ? SetMix<false, true>(r.Fused) : SetMix<false, false>(r.Fused);
  r.Form = SpanForm::FusedMix16;
  return true;
}

}  // namespace

bool FuseSpan(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r) {
  if (root.Kind == NodeTexel) return FuseCopy(m, root, r);
  return FuseMix(m, root, r);
}
