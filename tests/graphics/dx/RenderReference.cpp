/*
 * Draws a span one pixel at a time by walking the render tree: texels and the destination pixel
 * are decoded to 8-bit channels, blended from the leaves up and encoded into the destination's
 * format. ReferenceRun drives the loop; it skips a pixel when the destination or a texel of the
 * tree lies outside its surface, then either copies the raw texel or evaluates the tree through
 * Pixel. A colour key hit during evaluation leaves the destination pixel as it was. The U and V of
 * the enabled textures are shared state that advances after each pixel, drawn or not.
 */
#include "RenderReference.h"

#include <optional>

namespace {

struct Reg {
  uint32_t c[4] = {0, 0, 0, 0};  // 8-bit channel values
};

uint32_t BytesOf(uint32_t bitCount) { return bitCount / 8; }

// The sums are signed 64-bit, so a negative Pitch walks upwards from Bits. BytesOf rounds down, so
// this needs a depth of at least 8 bits; Fetch handles the packed formats itself.
uint8_t* PixelAddress(const RenderSurface& s, int64_t x, int64_t y) {
  return s.Bits + y * s.Pitch + x * static_cast<int64_t>(BytesOf(s.BitCount));
}

// Puts the lowest byte first, so 0x34 0x12 reads as 0x1234. Going byte by byte also serves 24-bit
// and unaligned pixels.
uint32_t ReadRaw(const uint8_t* p, uint32_t bytes) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void WriteRaw(uint8_t* p, uint32_t bytes, uint32_t v) {
  for (uint32_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// u and v are 16.16 fixed point: 0x18000 is column 1. There is no bounds check here, so
// TexelsInside must have passed first.
uint32_t Fetch(const RenderSurface& s, int32_t u, int32_t v) {
  const int64_t column = u >> 16, row = v >> 16;
  const uint8_t* rowStart = s.Bits + row * s.Pitch;
  if (s.BitCount < 8) {
    const int64_t bit = column * s.BitCount;
    const uint8_t byte = rowStart[bit / 8];
    // The leftmost pixel sits in the high bits. With 4 bits, column 3 starts at bit 12, which is
    // byte 1 with shift 8 - 4 - 4 = 0: the low nibble.
    const uint32_t shift = 8 - s.BitCount - static_cast<uint32_t>(bit % 8);
    return (byte >> shift) & ((1u << s.BitCount) - 1);
  }
  return ReadRaw(rowStart + column * BytesOf(s.BitCount), BytesOf(s.BitCount));
}

// Moves the channel's top bit towards bit 7 and leaves the low bits empty: with mask 0xF800 and
// RightShift 8, full red comes out as 0xF8, not 0xFF.
uint32_t ChannelValue(const ColorChannel& ch, uint32_t raw) {
  uint32_t v = raw & ch.Mask;
  v = ch.RightShift ? v >> ch.RightShift : v << ch.LeftShift;
  return v & 0xFF;
}

// Fills the channels named in set and leaves others at 0. A channel the format lacks (mask 0)
// takes the high byte of its 16-bit default.
Reg Decode(const RenderSurface& s, uint32_t raw, uint8_t set, const uint16_t defaults[4]) {
  Reg r;
  auto one = [&](int slot, const ColorChannel& ch) {
    r.c[slot] = ch.Mask == 0 ? (defaults[slot] >> 8) : ChannelValue(ch, raw);
  };
  if (s.ColorType == ColorTypeRgb) {
    for (int i = 0; i < 4; ++i)
      if (set & (1 << i)) one(i, s.Channels[i]);
    return r;
  }
  // One palette lookup yields all three colours, even if set names just one of them. Alpha of an
  // indexed surface is in Channels[1], not Channels[3].
  if (set & 7) {
    const ColorChannel& index = s.Channels[0];
    if (index.Mask == 0) {
      for (int i = 0; i < 3; ++i) r.c[i] = defaults[i] >> 8;
    } else {
      const RenderPaletteEntry& e = s.Palette[ChannelValue(index, raw)];
      r.c[0] = e.Red;
      r.c[1] = e.Green;
      r.c[2] = e.Blue;
    }
  }
  if (set & 8) one(3, s.Channels[1]);
  return r;
}

// Channels outside set, and bits outside the masks, come out as 0. The caller writes the whole
// pixel, so these bits are cleared and not kept.
uint32_t Encode(const RenderSurface& s, const Reg& r, uint8_t set) {
  uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) {
    const ColorChannel& ch = s.Channels[i];
    if (!(set & (1 << i)) || ch.Mask == 0) continue;
    const uint32_t v = ch.RightShift ? r.c[i] << ch.RightShift : r.c[i] >> ch.LeftShift;
    raw |= v & ch.Mask;
  }
  return raw;
}

uint32_t Sat(int32_t v) { return v < 0 ? 0u : (v > 255 ? 255u : static_cast<uint32_t>(v)); }

Reg Blend(uint32_t op, const Reg& x, const Reg& y, uint8_t set) {
  Reg r;
  if (set == 0) return r;
  const int32_t a = static_cast<int32_t>(x.c[3]);
  const int32_t b = 255 - a;
  auto in = [set](int i) { return (set >> i) & 1; };
  // Mixes by the two-lane form when both channels of a pair are wanted, else by the
  // lone form.
  auto mix = [&](int32_t w1, int32_t w2) {
    // The partner of i is i ^ 1, pairing 0 with 1 and 2 with 3. The forms round differently: with
    // both inputs 100 and alpha 128, the pair gives (12800 + 12700) >> 8 = 99, the lone form 100.
    for (int i = 0; i < 4; ++i) {
      if (!in(i)) continue;
      const int mate = i ^ 1;
      const int32_t c1 = static_cast<int32_t>(x.c[i]), c2 = static_cast<int32_t>(y.c[i]);
      if (in(mate))
        r.c[i] = static_cast<uint32_t>((c1 * w1 + c2 * w2) >> 8);
      else
        r.c[i] = static_cast<uint32_t>(c2 + (((c1 - c2) * w1) >> 8)) & 0xFF;
    }
  };
  switch (op) {
    case BlendZero:
      break;
    case BlendFirst:
    case BlendDecal:
      r = x;
      break;
    case BlendSecond:
      r = y;
      break;
    case BlendAlphaMix:
      mix(a, b);
      break;
    case BlendInverseAlphaMix:
      mix(b, a);
      break;
    case BlendFirstColorSecondAlpha:
      for (int i = 0; i < 3; ++i)
        if (in(i)) r.c[i] = x.c[i];
      r.c[3] = y.c[3];
      break;
    // The shift by 8 stands in for a division by 255, so 255 times 255 gives 254. Alpha comes from
    // the first operand unmultiplied.
    case BlendModulate:
      for (int i = 0; i < 3; ++i)
        if (in(i)) r.c[i] = (x.c[i] * y.c[i]) >> 8;
      r.c[3] = x.c[3];
      break;
    case BlendAddColor:
      for (int i = 0; i < 3; ++i)
        if (in(i)) r.c[i] = Sat(static_cast<int32_t>(x.c[i] + y.c[i]));
      if (in(3)) r.c[3] = y.c[3];
      break;
    default:
      for (int i = 0; i < 4; ++i) {
        if (!in(i)) continue;
        const int32_t c1 = static_cast<int32_t>(x.c[i]), c2 = static_cast<int32_t>(y.c[i]);
        const int32_t scaled = (c1 * a) >> 8;
        switch (op) {
          case BlendAdd:
            r.c[i] = Sat(c1 + c2);
            break;
          case BlendSubtract:
            // Takes the first operand from the second and stops at 0: 50 - 80 gives 0.
            r.c[i] = Sat(c2 - c1);
            break;
          case BlendFirstAlpha:
            r.c[i] = static_cast<uint32_t>(scaled);
            break;
          case BlendFirstAlphaAdd:
            r.c[i] = Sat(scaled + c2);
            break;
          case BlendFirstAlphaSubtract:
            r.c[i] = Sat(c2 - scaled);
            break;
          case BlendModulateAll:
            r.c[i] = static_cast<uint32_t>((c1 * c2) >> 8);
            break;
          default:
            break;
        }
      }
  }
  return r;
}

// The key is compared with the alpha bits cleared: with alpha mask 0x8000, raw 0xFC1F matches the
// key 0x7C1F.
bool KeyMatches(const TextureRegister& t, uint32_t raw) {
  if (!t.ColorKeyEnabled) return false;
  const RenderSurface& s = *t.Surface;
  const uint32_t alphaMask = s.ColorType == ColorTypeIndexed ? s.Channels[1].Mask : s.Channels[3].Mask;
  return (raw & ~alphaMask) == t.ColorKey;
}

struct Pixel {
  const RenderSurface& dest;
  ReferenceTextures& tx;
  int64_t x, y;

  // An empty result means keyed out and passes up through every blend above it, whereas a missing
  // or zero node is a real value with all channels 0.
  std::optional<Reg> Eval(const RenderNode* n) {
    static const uint16_t zero[4] = {0, 0, 0, 0};
    if (!n || n->Kind == NodeZero) return Reg{};
    switch (n->Kind) {
      case NodeTexel: {
        const TextureRegister& t = tx.Textures[n->Texture];
        const uint32_t raw = Fetch(*t.Surface, t.U, t.V);
        if (KeyMatches(t, raw)) return std::nullopt;
        return Decode(*t.Surface, raw, n->Channels, t.DefaultColor.Word);
      }
      case NodeDestPixel:
        // Reads the pixel before it is overwritten. The defaults are zero, so a destination
        // without alpha decodes as alpha 0.
        return Decode(dest, ReadRaw(PixelAddress(dest, x, y), BytesOf(dest.BitCount)), n->Channels, zero);
      case NodeBlend: {
        const std::optional<Reg> first = Eval(n->Operand1);
        if (!first) return std::nullopt;
        const std::optional<Reg> second = Eval(n->Operand2);
        if (!second) return std::nullopt;
        return Blend(n->Operation, *first, *second, n->Channels);
      }
      default:
        return Reg{};
    }
  }
};

bool Inside(const RenderSurface& s, int32_t u, int32_t v) {
  return u >= 0 && v >= 0 && (u >> 16) < static_cast<int64_t>(s.Width) && (v >> 16) < static_cast<int64_t>(s.Height);
}

// Checks the whole tree before anything is fetched, so one texel outside its surface drops the
// pixel even if a key would have ended the evaluation earlier.
bool TexelsInside(const RenderNode* n, const ReferenceTextures& tx) {
  if (!n) return true;
  if (n->Kind == NodeTexel) {
    const TextureRegister& t = tx.Textures[n->Texture];
    return Inside(*t.Surface, t.U, t.V);
  }
  if (n->Kind == NodeBlend) return TexelsInside(n->Operand1, tx) && TexelsInside(n->Operand2, tx);
  return true;
}

}  // namespace

void ReferenceRun(const RenderNode& root, RenderSurface& dest, ReferenceTextures& tx, int32_t spanX, int32_t spanY,
                  int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const int64_t x = static_cast<int64_t>(spanX) + i;
    const bool destInside = x >= 0 && x < dest.Width && spanY >= 0 && spanY < static_cast<int64_t>(dest.Height);
    if (destInside && TexelsInside(&root, tx)) {
      uint8_t* p = PixelAddress(dest, x, spanY);
      // A lone unfiltered texel in the same format keeps its stored bits, including those no
      // channel covers, which decoding and encoding would lose.
      const bool rawCopy = root.Kind == NodeTexel && tx.Textures[root.Texture].Filter == 0 &&
                           SameSurfaceFormat(dest, *tx.Textures[root.Texture].Surface);
      if (rawCopy) {
        const TextureRegister& t = tx.Textures[root.Texture];
        const uint32_t raw = Fetch(*t.Surface, t.U, t.V);
        if (!KeyMatches(t, raw)) WriteRaw(p, BytesOf(dest.BitCount), raw);
      } else {
        Pixel px{dest, tx, x, spanY};
        if (const std::optional<Reg> r = px.Eval(&root))
          WriteRaw(p, BytesOf(dest.BitCount), Encode(dest, *r, root.Channels));
      }
    }
    for (TextureRegister& t : tx.Textures) {
      if (!t.Enabled) continue;
      // Added as unsigned so that overflow wraps instead of being undefined. Skipped pixels step
      // too: a span from x = -2 reaches column 0 with U two steps on.
      t.U = static_cast<int32_t>(static_cast<uint32_t>(t.U) + static_cast<uint32_t>(t.StepU));
      t.V = static_cast<int32_t>(static_cast<uint32_t>(t.V) + static_cast<uint32_t>(t.StepV));
    }
  }
}
