/*
 * Builds the per-pixel step lists of a span routine and runs them. The Emit functions choose a
 * step function for the pixel format or operation at hand and append it with its operands already
 * bound: Body holds the work on one pixel, StepPoint the moves to the next. Within a pixel, the
 * raw value in SpanContext carries data from fetch through key test and decode, and later from
 * encode to write, while blends work on colour registers. Order of emission is order of execution.
 * Steps point at registers and surfaces instead of copying them, so those must stay in place while
 * the routine is used.
 */
#include "graphics/dx/DXRenderEmit.h"

#include <bit>
#include <cstring>

#include "graphics/dx/DXRenderPixel.h"

static_assert(std::endian::native == std::endian::little, "surface memory holds little-endian pixels");

void RenderRoutine::Clear() {
  BodyCount = StepPointCount = 0;
  Overflow = false;
  DestBits = nullptr;
  DestPitch = DestBytes = 0;
  DestWidth = DestHeight = 0;
  for (int t = 0; t < TDXRMachine::TextureCount; ++t) {
    Fetched[t] = ConstantStep[t] = false;
    FetchWidth[t] = FetchHeight[t] = 0;
    ConstStepU[t] = ConstStepV[t] = 0;
  }
  Form = SpanForm::None;
  Fused = FusedSpan{};
  Zero = ColorRegister{};
}

// When the list is full, the caller gets the spare entry behind the last one and can fill it in as
// usual; Overflow then makes Compile refuse the routine. Body must therefore have MaxSteps + 1
// entries.
RenderStep& RenderRoutine::AppendBody() {
  if (BodyCount == MaxSteps) {
    Overflow = true;
    Body[MaxSteps] = RenderStep{};
    return Body[MaxSteps];
  }
  Body[BodyCount] = RenderStep{};
  return Body[BodyCount++];
}

// Compile needs at most 17 of these: U and V for 8 textures and one step for the destination.
RenderStep& RenderRoutine::AppendStepPoint() {
  StepPoint[StepPointCount] = RenderStep{};
  return StepPoint[StepPointCount++];
}

namespace {

inline uint32_t High(uint16_t word) { return word >> 8; }
// A byte value goes into the high byte of the word; bits above 255 are cut off, so 0x1FF is stored
// as 0xFF00.
inline uint16_t ToWord(uint32_t byteValue) { return static_cast<uint16_t>((byteValue & 0xFF) << 8); }

// --- Destination pixels ---

template <int Bytes>
bool ReadDest(SpanContext& c, const RenderStep&) {
  c.Raw = LoadPixel<Bytes>(c.DestPtr);
  return true;
}

template <int Bytes>
bool WriteDest(SpanContext& c, const RenderStep&) {
  StorePixel<Bytes>(c.DestPtr, c.Raw);
  return true;
}

bool AdvanceDest(SpanContext& c, const RenderStep& s) {
  c.DestPtr += s.Step;
  return true;
}

StepFunc ReadDestFor(uint32_t bitCount) {
  switch (bitCount) {
    case 8:
      return ReadDest<1>;
    case 16:
      return ReadDest<2>;
    case 24:
      return ReadDest<3>;
    case 32:
      return ReadDest<4>;
    default:
      return nullptr;
  }
}

StepFunc WriteDestFor(uint32_t bitCount) {
  switch (bitCount) {
    case 8:
      return WriteDest<1>;
    case 16:
      return WriteDest<2>;
    case 24:
      return WriteDest<3>;
    case 32:
      return WriteDest<4>;
    default:
      return nullptr;
  }
}

// --- Texel fetch: row offset by shift, negated shift or multiplication ---

enum PitchForm { PitchShift, PitchNegatedShift, PitchMultiply };

// The form is a template parameter, so the choice costs nothing per pixel. With PitchBit 9, row 3
// starts at 3 * 512 = 1536 bytes, or at -1536 in the negated form.
template <int Form>
inline ptrdiff_t RowOffset(int32_t row, const RenderStep& s) {
  if constexpr (Form == PitchShift)
    return static_cast<ptrdiff_t>(row) * (ptrdiff_t{1} << s.PitchBit);
  else if constexpr (Form == PitchNegatedShift)
    return -(static_cast<ptrdiff_t>(row) * (ptrdiff_t{1} << s.PitchBit));
  else
    return static_cast<ptrdiff_t>(row) * s.Pitch;
}

template <int Bytes, int Form>
bool FetchWhole(SpanContext& c, const RenderStep& s) {
  // The shift drops the 16-bit fraction, so 0x28000 means texel 2. Nothing wraps or clamps here;
  // Run has already cut the span to coordinates inside the surface.
  const int32_t row = *s.V >> 16;
  const int32_t column = *s.U >> 16;
  c.Raw = LoadPixel<Bytes>(s.Bits + RowOffset<Form>(row, s) + static_cast<ptrdiff_t>(column) * Bytes);
  return true;
}

template <int BitCount>
bool FetchSubByte(SpanContext& c, const RenderStep& s) {
  // A power of two, so the mask below gives the remainder. At 2 bits, column 13 is in byte 13 / 4
  // = 3 with index 1.
  constexpr int perByte = 8 / BitCount;
  const int32_t row = *s.V >> 16;
  const int32_t column = *s.U >> 16;
  const uint8_t byte = s.Bits[RowOffset<PitchMultiply>(row, s) + column / perByte];
  const int index = column & (perByte - 1);
  c.Raw = (byte & SubByteMask(BitCount, index)) >> SubByteShift(BitCount, index);
  return true;
}

template <int Bytes>
StepFunc FetchFor(int form) {
  switch (form) {
    case PitchShift:
      return FetchWhole<Bytes, PitchShift>;
    case PitchNegatedShift:
      return FetchWhole<Bytes, PitchNegatedShift>;
    default:
      return FetchWhole<Bytes, PitchMultiply>;
  }
}

// --- Colour key, decode, encode ---

bool KeyTest(SpanContext& c, const RenderStep& s) { return (c.Raw & s.Mask) != s.Key; }

// Brings the channel to the top of a byte: 5-6-5 green with mask 0x07E0 and shift 3 turns 0x07E0
// into 0xFC.
bool DecodeRight(SpanContext& c, const RenderStep& s) {
  *s.Result = ToWord((c.Raw & s.Mask) >> s.Shift);
  return true;
}

bool DecodeLeft(SpanContext& c, const RenderStep& s) {
  *s.Result = ToWord((c.Raw & s.Mask) << s.Shift);
  return true;
}

bool SetWord(SpanContext&, const RenderStep& s) {
  *s.Result = s.Constant;
  return true;
}

inline void WritePaletteEntry(const RenderStep& s, uint32_t index) {
  // The mask keeps the lookup within the 256 entries. Alpha is not touched; EmitDecode appends a
  // step of its own for it.
  const RenderPaletteEntry& e = s.Palette[index & 0xFF];
  s.Result[0] = ToWord(e.Red);
  s.Result[1] = ToWord(e.Green);
  s.Result[2] = ToWord(e.Blue);
}

bool DecodePaletteDirect(SpanContext& c, const RenderStep& s) {
  WritePaletteEntry(s, c.Raw);
  return true;
}

bool DecodePaletteRight(SpanContext& c, const RenderStep& s) {
  WritePaletteEntry(s, (c.Raw & s.Mask) >> s.Shift);
  return true;
}

bool DecodePaletteLeft(SpanContext& c, const RenderStep& s) {
  WritePaletteEntry(s, (c.Raw & s.Mask) << s.Shift);
  return true;
}

bool EncodeClear(SpanContext& c, const RenderStep&) {
  // The encode steps OR their bits in, and Raw still holds the last pixel read, so it must be
  // emptied first.
  c.Raw = 0;
  return true;
}

// Undoes DecodeRight; the mask cuts the bits the format cannot hold, so green 0xFF gives 0x7F8 &
// 0x07E0 = 0x07E0.
bool EncodeRight(SpanContext& c, const RenderStep& s) {
  c.Raw |= (High(*s.First) << s.Shift) & s.Mask;
  return true;
}

bool EncodeLeft(SpanContext& c, const RenderStep& s) {
  c.Raw |= (High(*s.First) >> s.Shift) & s.Mask;
  return true;
}

// --- Blends ---

bool ClearRegister(SpanContext&, const RenderStep& s) {
  std::memset(s.Result, 0, sizeof(ColorRegister));
  return true;
}

bool CopyRegister(SpanContext&, const RenderStep& s) {
  std::memmove(s.Result, s.First, sizeof(ColorRegister));
  return true;
}

bool CopyWord(SpanContext&, const RenderStep& s) {
  *s.Result = *s.First;
  return true;
}

// The sum is at most 510 and so stays inside the 512 entries: 200 + 100 reads entry 300, which is
// 255.
bool AddChannel(SpanContext&, const RenderStep& s) {
  *s.Result = ToWord(AddClamp[High(*s.First) + High(*s.Second)]);
  return true;
}

// Takes the first operand away from the second, not the other way round: first 100 and second 30
// give -70, stored as 0.
bool SubtractChannel(SpanContext&, const RenderStep& s) {
  *s.Result = ToWord(SubClamp(static_cast<int32_t>(High(*s.Second)) - static_cast<int32_t>(High(*s.First))));
  return true;
}

// Two channels of a register as two 16-bit lanes holding their 8-bit values.
inline uint32_t Lanes(const uint16_t* words) {
  // Words 0x1200 and 0x3400 become the lanes 0x00340012, leaving 8 free bits above each value for
  // a product.
  const uint32_t pair = words[0] | (static_cast<uint32_t>(words[1]) << 16);
  return (pair >> 8) & 0x00FF00FFu;
}

// A product lane already has its 8-bit result in the high byte, so it is stored unshifted; the low
// byte holds the fraction.
inline void StoreLanes(uint16_t* words, uint32_t lanes) {
  words[0] = static_cast<uint16_t>(lanes);
  words[1] = static_cast<uint16_t>(lanes >> 16);
}

bool FirstAlphaPair(SpanContext&, const RenderStep& s) {
  // One multiplication scales both channels: 255 * 255 = 65025 still fits in 16 bits, so no carry
  // reaches the upper lane.
  const uint32_t a = High(*s.Alpha);
  StoreLanes(s.Result, Lanes(s.First) * a);
  return true;
}

bool FirstAlphaLone(SpanContext&, const RenderStep& s) {
  *s.Result = ToWord((High(*s.First) * High(*s.Alpha)) >> 8);
  return true;
}

bool FirstAlphaAddChannel(SpanContext&, const RenderStep& s) {
  *s.Result = ToWord(AddClamp[((High(*s.First) * High(*s.Alpha)) >> 8) + High(*s.Second)]);
  return true;
}

bool FirstAlphaSubtractChannel(SpanContext&, const RenderStep& s) {
  const int32_t scaled = static_cast<int32_t>((High(*s.First) * High(*s.Alpha)) >> 8);
  *s.Result = ToWord(SubClamp(static_cast<int32_t>(High(*s.Second)) - scaled));
  return true;
}

// The pair form weighs both lanes in one multiplication each; the lone form adds the
// weighted difference, which rounds differently (255/255 at 128: 254 against 255).
template <bool Inverse>
bool AlphaMixPair(SpanContext&, const RenderStep& s) {
  const uint32_t a = High(*s.Alpha);
  // For a byte this equals 255 - a, so the weights add up to 255 and each lane stays at 65025 or
  // below, without a carry into its neighbour.
  const uint32_t b = a ^ 255;
  const uint32_t w1 = Inverse ? b : a;
  const uint32_t w2 = Inverse ? a : b;
  StoreLanes(s.Result, Lanes(s.First) * w1 + Lanes(s.Second) * w2);
  return true;
}

template <bool Inverse>
bool AlphaMixLone(SpanContext&, const RenderStep& s) {
  // Signed, because the difference can be negative, and the shift then rounds down: 0 over 255 at
  // 128 gives 255 + (-32640 >> 8) = 127.
  const int32_t a = static_cast<int32_t>(High(*s.Alpha));
  const int32_t w = Inverse ? (a ^ 255) : a;
  const int32_t c1 = static_cast<int32_t>(High(*s.First));
  const int32_t c2 = static_cast<int32_t>(High(*s.Second));
  *s.Result = ToWord(static_cast<uint32_t>(c2 + (((c1 - c2) * w) >> 8)));
  return true;
}

// Multiplying by 255 lowers a non-zero value by one, so 255 by 255 gives 254.
bool ModulateChannel(SpanContext&, const RenderStep& s) {
  *s.Result = ToWord((High(*s.First) * High(*s.Second)) >> 8);
  return true;
}

void AppendRegisterStep(RenderRoutine& r, StepFunc f, ColorRegister& result, const ColorRegister* first) {
  RenderStep& s = r.AppendBody();
  s.Func = f;
  s.Result = result.Word;
  s.First = first ? first->Word : nullptr;
}

// A pair step gets the same pointers and also uses the word after each of result, first and
// second. Alpha is the first operand's, which is why the needs table requests it for operations
// that scale by it.
void AppendChannelStep(RenderRoutine& r, StepFunc f, int ch, ColorRegister& result, const ColorRegister& first,
                       const ColorRegister& second) {
  RenderStep& s = r.AppendBody();
  s.Func = f;
  s.Result = &result.Word[ch];
  s.First = &first.Word[ch];
  s.Second = &second.Word[ch];
  s.Alpha = &first.Word[3];
}

void AppendWordCopy(RenderRoutine& r, ColorRegister& result, int ch, const ColorRegister& from) {
  RenderStep& s = r.AppendBody();
  s.Func = CopyWord;
  s.Result = &result.Word[ch];
  s.First = &from.Word[ch];
}

inline bool Has(uint8_t set, int ch) { return (set >> ch) & 1; }

// Channels one by one with the same step.
void PerChannel(RenderRoutine& r, StepFunc f, uint8_t set, ColorRegister& result, const ColorRegister& first,
                const ColorRegister& second) {
  for (int ch = 0; ch < 4; ++ch)
    if (Has(set, ch)) AppendChannelStep(r, f, ch, result, first, second);
}

// Pairs (red, green) and (blue, alpha): the pair step when both are wanted, else the
// lone step for the one that is.
void PerPair(RenderRoutine& r, StepFunc pair, StepFunc lone, uint8_t set, ColorRegister& result,
             const ColorRegister& first, const ColorRegister& second) {
  // Channels 7 give one pair step for red and green and one lone step for blue.
  for (int ch = 0; ch < 4; ch += 2) {
    if (Has(set, ch) && Has(set, ch + 1)) {
      AppendChannelStep(r, pair, ch, result, first, second);
    } else {
      if (Has(set, ch)) AppendChannelStep(r, lone, ch, result, first, second);
      if (Has(set, ch + 1)) AppendChannelStep(r, lone, ch + 1, result, first, second);
    }
  }
}

}  // namespace

// Appends no step: Run computes each row's start from these copies, which keeps address and bounds
// those of the compiled surface.
void EmitDestAddress(RenderRoutine& r, const RenderSurface& dest) {
  r.DestBits = dest.Bits;
  r.DestPitch = dest.Pitch;
  r.DestBytes = static_cast<int32_t>(dest.BitCount / 8);
  r.DestWidth = dest.Width;
  r.DestHeight = dest.Height;
}

// Goes to the step points, so the pointer moves on even when the key test ended the pixel early.
void EmitDestStep(RenderRoutine& r, const RenderSurface& dest) {
  RenderStep& s = r.AppendStepPoint();
  s.Func = AdvanceDest;
  s.Step = static_cast<int32_t>(dest.BitCount / 8);
}

void EmitReadDestPixel(RenderRoutine& r, const RenderSurface& dest) {
  if (StepFunc f = ReadDestFor(dest.BitCount)) r.AppendBody().Func = f;
}

void EmitWriteDestPixel(RenderRoutine& r, const RenderSurface& dest) {
  if (StepFunc f = WriteDestFor(dest.BitCount)) r.AppendBody().Func = f;
}

void EmitTexelFetch(RenderRoutine& r, const TextureRegister& t) {
  const RenderSurface& surface = *t.Surface;
  int form = PitchMultiply;
  // PitchBit is the highest set bit of the pitch, so equality shows a power of two: 512 and -512
  // take the shift forms, 640 multiplies. The 64-bit comparison keeps the negated size from
  // wrapping as unsigned.
  const uint32_t size = 1u << surface.PitchBit;
  if (surface.Pitch == static_cast<int64_t>(size))
    form = PitchShift;
  else if (surface.Pitch == -static_cast<int64_t>(size))
    form = PitchNegatedShift;
  StepFunc f = nullptr;
  switch (surface.BitCount) {
    case 1:
      f = FetchSubByte<1>;
      break;
    case 2:
      f = FetchSubByte<2>;
      break;
    case 4:
      f = FetchSubByte<4>;
      break;
    case 8:
      f = FetchFor<1>(form);
      break;
    case 16:
      f = FetchFor<2>(form);
      break;
    case 24:
      f = FetchWhole<3, PitchMultiply>;
      break;
    case 32:
      f = FetchFor<4>(form);
      break;
    default:
      return;
  }
  RenderStep& s = r.AppendBody();
  s.Func = f;
  s.Bits = surface.Bits;
  s.Pitch = surface.Pitch;
  s.PitchBit = surface.PitchBit;
  // Bound by address: the step points change these same variables between pixels, and Run sets
  // them anew for each span.
  s.U = &t.U;
  s.V = &t.V;
}

void EmitColorKeyTest(RenderRoutine& r, const TextureRegister& t) {
  if (!t.ColorKeyEnabled) return;
  const RenderSurface& surface = *t.Surface;
  const int alphaChannel = surface.ColorType == ColorTypeIndexed ? ChannelIndexedAlphaIndex : ChannelAlphaIndex;
  RenderStep& s = r.AppendBody();
  s.Func = KeyTest;
  // Alpha bits do not take part in the comparison. With alpha mask 0x8000 the pixel 0xFC1F is
  // compared as 0x7C1F; a key that has alpha bits set matches no pixel.
  s.Mask = ~surface.Channels[alphaChannel].Mask;
  s.Key = t.ColorKey;
}

namespace {

void EmitChannelDecode(RenderRoutine& r, const ColorChannel& channel, uint16_t* target, uint16_t defaultWord) {
  RenderStep& s = r.AppendBody();
  s.Result = target;
  if (channel.Mask == 0) {
    s.Func = SetWord;
    s.Constant = defaultWord;
  } else if (channel.RightShift != 0 || channel.LeftShift == 0) {
    s.Func = DecodeRight;
    s.Mask = channel.Mask;
    s.Shift = channel.RightShift;
  } else {
    s.Func = DecodeLeft;
    s.Mask = channel.Mask;
    s.Shift = channel.LeftShift;
  }
}

}  // namespace

void EmitDecode(RenderRoutine& r, const RenderSurface& s, ColorRegister& target, const ColorRegister& defaults,
                uint8_t channels) {
  if (s.ColorType == ColorTypeRgb) {
    for (int ch = 0; ch < 4; ++ch)
      if (Has(channels, ch)) EmitChannelDecode(r, s.Channels[ch], &target.Word[ch], defaults.Word[ch]);
    return;
  }
  // One palette lookup delivers red, green and blue together, so asking for any one of them writes
  // all three.
  if (channels & ChannelsRgb) {
    const ColorChannel& index = s.Channels[ChannelIndexIndex];
    const ColorChannel& alpha = s.Channels[ChannelIndexedAlphaIndex];
    if (index.Mask == 0) {
      for (int ch = 0; ch < 3; ++ch) {
        RenderStep& step = r.AppendBody();
        step.Func = SetWord;
        step.Result = &target.Word[ch];
        step.Constant = defaults.Word[ch];
      }
    } else {
      RenderStep& step = r.AppendBody();
      step.Result = target.Word;
      step.Palette = s.Palette;
      step.Mask = index.Mask;
      // When the index fills the whole pixel, masking and shifting can be left out. BitCount is
      // tested first because 1u << 32 is undefined.
      if (index.RightShift == 0 && index.LeftShift == 0 && s.BitCount < 32 && index.Mask == (1u << s.BitCount) - 1 &&
          alpha.Mask == 0) {
        step.Func = DecodePaletteDirect;
      } else if (index.RightShift != 0 || index.LeftShift == 0) {
        step.Func = DecodePaletteRight;
        step.Shift = index.RightShift;
      } else {
        step.Func = DecodePaletteLeft;
        step.Shift = index.LeftShift;
      }
    }
  }
  if (channels & ChannelAlpha)
    EmitChannelDecode(r, s.Channels[ChannelIndexedAlphaIndex], &target.Word[3], defaults.Word[3]);
}

void EmitEncode(RenderRoutine& r, const RenderSurface& s, const ColorRegister& source, uint8_t channels) {
  r.AppendBody().Func = EncodeClear;
  for (int ch = 0; ch < 4; ++ch) {
    const ColorChannel& channel = s.Channels[ch];
    if (!Has(channels, ch) || channel.Mask == 0) continue;
    RenderStep& step = r.AppendBody();
    step.First = &source.Word[ch];
    step.Mask = channel.Mask;
    if (channel.RightShift != 0) {
      step.Func = EncodeRight;
      step.Shift = channel.RightShift;
    } else {
      step.Func = EncodeLeft;
      step.Shift = channel.LeftShift;
    }
  }
}

// The key test comes before the decoding, so a keyed texel costs no further steps and the pixel is
// not written.
void EmitTexelNearest(RenderRoutine& r, const TextureRegister& t, ColorRegister& target, uint8_t channels) {
  EmitTexelFetch(r, t);
  EmitColorKeyTest(r, t);
  EmitDecode(r, *t.Surface, target, t.DefaultColor, channels);
}

namespace {

bool AddConstant(SpanContext&, const RenderStep& s) {
  *s.Coord = static_cast<int32_t>(static_cast<uint32_t>(*s.Coord) + static_cast<uint32_t>(s.Step));
  return true;
}

bool AddRegister(SpanContext&, const RenderStep& s) {
  *s.Coord = static_cast<int32_t>(static_cast<uint32_t>(*s.Coord) + static_cast<uint32_t>(*s.StepFrom));
  return true;
}

void EmitCoordStep(RenderRoutine& r, bool constant, int32_t& coord, const int32_t& step) {
  // A fixed step of 0 needs no code. A variable one must be kept even if it is 0 now, because
  // AddRegister reads the register again at each pixel.
  if (constant && step == 0) return;
  RenderStep& s = r.AppendStepPoint();
  s.Coord = &coord;
  if (constant) {
    s.Func = AddConstant;
    s.Step = step;
  } else {
    s.Func = AddRegister;
    s.StepFrom = &step;
  }
}

}  // namespace

void EmitTextureStep(RenderRoutine& r, TDXRMachine& m) {
  for (int i = 0; i < m.TextureOrderCount; ++i) {
    TextureRegister& t = m.Textures[m.TextureOrder[i]];
    const bool constant = t.ConstantStep != 0;
    EmitCoordStep(r, constant, t.U, t.StepU);
    EmitCoordStep(r, constant, t.V, t.StepV);
  }
}

void EmitBlend(RenderRoutine& r, uint32_t op, ColorRegister& result, const ColorRegister& first,
               const ColorRegister& second, uint8_t channels) {
  if (channels == 0) return;
  switch (op) {
    case BlendZero:
      AppendRegisterStep(r, ClearRegister, result, nullptr);
      break;
    case BlendFirst:
    case BlendDecal:
      AppendRegisterStep(r, CopyRegister, result, &first);
      break;
    case BlendSecond:
      AppendRegisterStep(r, CopyRegister, result, &second);
      break;
    case BlendAdd:
      PerChannel(r, AddChannel, channels, result, first, second);
      break;
    case BlendSubtract:
      PerChannel(r, SubtractChannel, channels, result, first, second);
      break;
    case BlendFirstAlpha:
      PerPair(r, FirstAlphaPair, FirstAlphaLone, channels, result, first, second);
      break;
    case BlendFirstAlphaAdd:
      PerChannel(r, FirstAlphaAddChannel, channels, result, first, second);
      break;
    case BlendFirstAlphaSubtract:
      PerChannel(r, FirstAlphaSubtractChannel, channels, result, first, second);
      break;
    case BlendAlphaMix:
      PerPair(r, AlphaMixPair<false>, AlphaMixLone<false>, channels, result, first, second);
      break;
    case BlendInverseAlphaMix:
      PerPair(r, AlphaMixPair<true>, AlphaMixLone<true>, channels, result, first, second);
      break;
    case BlendFirstColorSecondAlpha:
      // Alpha is copied whether or not it was asked for; the needs table always requests it of the
      // second operand.
      for (int ch = 0; ch < 3; ++ch)
        if (Has(channels, ch)) AppendWordCopy(r, result, ch, first);
      AppendWordCopy(r, result, 3, second);
      break;
    case BlendModulate:
      // Colour is multiplied, while alpha passes unchanged from the first operand.
      PerChannel(r, ModulateChannel, channels & ChannelsRgb, result, first, second);
      AppendWordCopy(r, result, 3, first);
      break;
    case BlendModulateAll:
      PerChannel(r, ModulateChannel, channels, result, first, second);
      break;
    case BlendAddColor:
      // Unlike BlendAdd, alpha is not summed but taken from the second operand.
      PerChannel(r, AddChannel, channels & ChannelsRgb, result, first, second);
      if (channels & ChannelAlpha) AppendWordCopy(r, result, 3, second);
      break;
    default:
      break;  // no other operation emits code
  }
}

// The count must be at least 1, since the first pixel runs before the test; Run calls this only
// for a non-empty span.
void RunSteps(const RenderRoutine& r, uint8_t* dest, int32_t count) {
  SpanContext c{dest, 0};
  const RenderStep* const bodyEnd = r.Body + r.BodyCount;
  const RenderStep* const stepEnd = r.StepPoint + r.StepPointCount;
  for (;;) {
    // A step that returns false, as the key test does on a match, drops the rest of the pixel,
    // including its write.
    for (const RenderStep* s = r.Body; s != bodyEnd; ++s)
      if (!s->Func(c, *s)) break;
    for (const RenderStep* s = r.StepPoint; s != stepEnd; ++s) s->Func(c, *s);
    if (--count <= 0) return;
  }
}
