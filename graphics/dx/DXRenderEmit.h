#pragma once
// The span routine of the render machine and the emitters that build it. Each
// emitter appends one pre-built step, chosen for the pixel format, pitch form and
// channel set at hand, with its operands bound; the steps therefore test no formats
// or options while a span runs. The fused span functions in DXRenderFused replace
// the whole routine for the blends drawn every frame.
//
// What is not reproduced of a machine-code emitter, on purpose: instruction
// templates and their placeholder patching, register allocation, the short/long
// jump encodings and the fixed code buffer. Control flow (exit, step point, count
// test, skip of a keyed pixel) is the loop in RunSteps, so jumps need no encoding.
#include <cstddef>
#include <cstdint>

#include "graphics/dx/DXRender.h"

// The working values of a running span.
struct SpanContext {
  uint8_t* DestPtr;
  uint32_t Raw;  // one pixel in its stored form
};

struct RenderStep;
// A step; false skips the rest of the pixel's body (a colour-keyed texel).
using StepFunc = bool (*)(SpanContext&, const RenderStep&);

// Operands bound at compile time; each step reads those its emitter set.
struct RenderStep {
  StepFunc Func;
  const uint8_t* Bits;  // texel fetch: the surface memory
  int32_t Pitch;
  uint32_t PitchBit;
  const int32_t* U;  // texel fetch: coordinates in the texture register
  const int32_t* V;
  int32_t* Coord;           // texture step: the coordinate to advance
  int32_t Step;             //   by a constant step
  const int32_t* StepFrom;  //   or by the register's step
  uint32_t Mask;            // key test, decode, encode
  uint32_t Key;
  uint32_t Shift;
  uint16_t* Result;        // decode, blend: first word written
  const uint16_t* First;   // blend: operand 1's word(s)
  const uint16_t* Second;  // blend: operand 2's word(s)
  const uint16_t* Alpha;   // blend: operand 1's alpha word
  uint16_t Constant;       // decode: the default word
  const RenderPaletteEntry* Palette;
};

// Fused span functions run a whole span at once with their operands bound; the
// steps come from Run (they may be read from the texture register).
struct FusedSpan;
using FusedFunc = void (*)(const FusedSpan&, uint8_t* dest, int32_t count, int32_t u, int32_t v, int32_t stepU,
                           int32_t stepV);
struct FusedSpan {
  FusedFunc UnitRow;     // StepU == 1.0, StepV == 0: texels side by side
  FusedFunc FixedRow;    // StepV == 0: the source row stays put
  FusedFunc SteppedRow;  // any steps
  const uint8_t* Bits;
  int32_t Pitch;
  uint32_t KeyMask, Key;
  bool Keyed;
  uint32_t Alpha;
};

// The compiled routine. Body steps run per pixel; step-point steps advance the
// coordinates and the destination after every pixel.
struct RenderRoutine {
  static constexpr int MaxSteps = 256;
  RenderStep Body[MaxSteps + 1];  // the last one takes what does not fit
  int BodyCount = 0;
  RenderStep StepPoint[TDXRMachine::TextureCount * 2 + 1];
  int StepPointCount = 0;
  bool Overflow = false;  // too many steps: the compile is refused

  // Destination address of the first pixel: Bits + SpanY * Pitch + SpanX * bytes.
  uint8_t* DestBits = nullptr;
  int32_t DestPitch = 0;
  int32_t DestBytes = 0;
  uint32_t DestWidth = 0, DestHeight = 0;

  // Textures read by texel fetches, with the steps they advance by (the steps of
  // every enabled texture are kept so that Run can advance them for skipped pixels).
  bool Fetched[TDXRMachine::TextureCount] = {};
  uint32_t FetchWidth[TDXRMachine::TextureCount] = {};  // the fetched surface's size, as compiled
  uint32_t FetchHeight[TDXRMachine::TextureCount] = {};
  int32_t ConstStepU[TDXRMachine::TextureCount] = {};
  int32_t ConstStepV[TDXRMachine::TextureCount] = {};
  bool ConstantStep[TDXRMachine::TextureCount] = {};

  SpanForm Form = SpanForm::None;
  FusedSpan Fused{};

  ColorRegister Zero{};  // the shared operand register of a zero node

  // Empties the routine for the next compile.
  void Clear();
  RenderStep& AppendBody();
  RenderStep& AppendStepPoint();
};

// Emitters. Register arguments are machine registers whose addresses the steps keep.
void EmitDestAddress(RenderRoutine& r, const RenderSurface& dest);
void EmitDestStep(RenderRoutine& r, const RenderSurface& dest);
void EmitReadDestPixel(RenderRoutine& r, const RenderSurface& dest);
void EmitWriteDestPixel(RenderRoutine& r, const RenderSurface& dest);
void EmitTexelFetch(RenderRoutine& r, const TextureRegister& t);
void EmitColorKeyTest(RenderRoutine& r, const TextureRegister& t);
void EmitDecode(RenderRoutine& r, const RenderSurface& s, ColorRegister& target, const ColorRegister& defaults,
                uint8_t channels);
void EmitEncode(RenderRoutine& r, const RenderSurface& s, const ColorRegister& source, uint8_t channels);
void EmitTexelNearest(RenderRoutine& r, const TextureRegister& t, ColorRegister& target, uint8_t channels);
void EmitTextureStep(RenderRoutine& r, TDXRMachine& m);
void EmitBlend(RenderRoutine& r, uint32_t op, ColorRegister& result, const ColorRegister& first,
               const ColorRegister& second, uint8_t channels);

// Runs the emitted steps for count (> 0) pixels from dest.
void RunSteps(const RenderRoutine& r, uint8_t* dest, int32_t count);
