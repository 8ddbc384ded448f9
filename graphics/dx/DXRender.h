#pragma once
// The software renderer of the DirectX library. Its heart is the render machine:
// a blend description (an expression tree over texels of locked surfaces and the
// destination pixel) is compiled once per drawn rectangle into a span routine
// specialised for the pixel formats, pitches and options involved, which then runs
// once per destination row.
//
// The routine is built from pre-built steps whose operands (formats, shifts, masks,
// pitches, keys, steps) are bound at compile time; the blends the game draws every
// frame compile into fused span functions instead. No machine code is generated at
// run time: executable memory is refused on hardened systems and invisible to the
// sanitizers, and the per-pixel results are the same.
#include <array>
#include <cstdint>
#include <memory>

// One channel of a pixel format. A channel value becomes an 8-bit value at the top
// of a byte: ((pixel & Mask) >> RightShift) << LeftShift (at most one shift is set).
struct ColorChannel {
  uint32_t Mask;
  uint32_t BitCount;
  uint32_t RightShift;
  uint32_t LeftShift;
};

struct RenderPaletteEntry {
  uint8_t Red, Green, Blue, Flags;
};

constexpr uint8_t ColorTypeIndexed = 0;
constexpr uint8_t ColorTypeRgb = 1;

// Channel numbers inside a surface's Channels: RGB surfaces use all four, indexed
// surfaces the index (in the red slot) and alpha (in the green slot) channels.
constexpr int ChannelRedIndex = 0, ChannelGreenIndex = 1, ChannelBlueIndex = 2, ChannelAlphaIndex = 3;
constexpr int ChannelIndexIndex = 0, ChannelIndexedAlphaIndex = 1;

// A locked surface as the machine sees it; zero-filled before it is filled.
struct RenderSurface {
  uint8_t ColorType;
  uint32_t Width, Height;
  uint32_t BitCount;  // 1, 2, 4, 8, 16, 24 or 32
  uint8_t* Bits;      // pixel (0, 0)
  int32_t Pitch;      // bytes from one row to the next, may be negative
  uint32_t PitchBit;  // highest set bit of |Pitch|
  ColorChannel Channels[4];
  RenderPaletteEntry Palette[256];  // indexed surfaces only; a lock leaves it zero
};

// Channel sets.
constexpr uint8_t ChannelRed = 1, ChannelGreen = 2, ChannelBlue = 4, ChannelAlpha = 8;
constexpr uint8_t ChannelsRgb = 7, ChannelsAll = 15;

// Four 16-bit words red, green, blue, alpha; a channel's 8-bit value lives in the
// high byte of its word, the low byte is scratch.
struct ColorRegister {
  uint16_t Word[4];
};

enum BlendOp : uint8_t {
  BlendZero = 0,
  BlendFirst = 1,
  BlendSecond = 2,
  BlendAdd = 3,
  BlendSubtract = 4,
  BlendFirstAlpha = 5,
  BlendFirstAlphaAdd = 6,
  BlendFirstAlphaSubtract = 7,
  BlendAlphaMix = 8,
  BlendInverseAlphaMix = 9,
  BlendDecal = 10,
  BlendFirstColorSecondAlpha = 11,
  BlendModulate = 12,
  BlendModulateAll = 13,
  BlendAddColor = 14,
};
constexpr int BlendOpCount = 15;

// What each operation reads of its operands: an operand needs
// (node channels & Masked) | Always.
struct BlendNeeds {
  uint8_t Masked1, Always1, Masked2, Always2;
};
// Needs of an operation; values above 14 need nothing.
BlendNeeds BlendOpNeeds(uint32_t op);

enum RenderNodeKind : uint8_t {
  NodeZero = 0,
  NodeTexel = 1,
  NodeDestPixel = 2,
  NodeBlend = 3,
};

struct RenderNode {
  uint8_t Kind;
  uint8_t Channels;    // what the consumer needs of this node (set by the compiler)
  uint32_t Operation;  // blend node: the BlendOp
  uint32_t Texture;    // texel node: texture register 0..7
  RenderNode* Operand1;
  RenderNode* Operand2;
};

struct TextureRegister {
  uint8_t Enabled;
  RenderSurface* Surface;
  int32_t U, V;          // 16.16 texel coordinates of the current pixel
  int32_t StepU, StepV;  // 16.16 steps per destination pixel
  uint8_t ConstantStep;  // the steps are fixed when the routine is compiled
  uint8_t Filter;        // 0 = nearest, the only filter there is
  uint8_t ColorKeyEnabled;
  uint32_t ColorKey;
  uint8_t EnabledChannels;     // the channels decoded from the surface
  uint8_t NoWrap;              // 1 = coordinates are used as they are
  ColorRegister DefaultColor;  // value of the channels the surface does not have
};

// Saturation tables: AddClamp[i] = min(i, 255) for 0..511; SubClamp(i) = max(i, 0)
// for -255..255.
constexpr std::array<uint8_t, 512> MakeAddClamp() {
  std::array<uint8_t, 512> t{};
  for (int i = 0; i < 512; ++i) t[i] = static_cast<uint8_t>(i <= 255 ? i : 255);
  return t;
}
inline constexpr std::array<uint8_t, 512> AddClamp = MakeAddClamp();
uint8_t SubClamp(int32_t i);

// Channels a surface offers: RGB surfaces each channel with a mask; indexed ones
// red + green + blue for an index mask and alpha for an alpha mask.
uint8_t SurfaceChannels(const RenderSurface& s);
// Equal channel masks (bit counts and palettes are not compared).
bool SameSurfaceFormat(const RenderSurface& a, const RenderSurface& b);

// How the compiled routine runs a span.
enum class SpanForm : uint8_t {
  None,        // nothing compiled (or the compile was refused)
  Steps,       // the emitted steps, one after the other per pixel
  FusedCopy,   // fused keyed raw copy
  FusedMix16,  // fused constant-alpha mix onto 5-6-5 / 5-5-5
};

struct RenderRoutine;

class TDXRMachine {
 public:
  static constexpr int NodePoolSize = 128;
  static constexpr int TemporaryCount = 256;
  static constexpr int TextureCount = 8;

  TDXRMachine();
  ~TDXRMachine();
  TDXRMachine(const TDXRMachine&) = delete;
  TDXRMachine& operator=(const TDXRMachine&) = delete;

  // Forgets the routine and every tree and clears every register. Every use of the
  // machine starts with it.
  void Reset();

  // Nodes come from the pool in order; null once the pool is used up (a tree with a
  // null where a node was meant is refused by Compile).
  RenderNode* NewNode();
  RenderNode* NewNodeOfKind(uint8_t kind);
  RenderNode* NewTexelNode(uint32_t texture);
  RenderNode* NewBlendNode(uint32_t operation, RenderNode* operand1, RenderNode* operand2);

  // Compiles the tree for the current Dest and texture registers. Returns false and
  // leaves nothing to run when the tree or a surface cannot be drawn (missing root,
  // exhausted pools, a cycle, a texture without surface, a destination of fewer than
  // 8 bits or an indexed destination that would need encoding).
  bool Compile(RenderNode* root);

  // Runs the routine for count pixels from (SpanX, SpanY) with the textures' current
  // U, V; every enabled texture's U and V advance by count steps. Nothing happens
  // for count <= 0 or without a compiled routine. Pixels whose destination or texel
  // would lie outside their surface are left alone.
  void Run(int32_t count);

  // The tree as simplified by the last successful Compile, and how it runs.
  const RenderNode* CompiledRoot() const { return compiledRoot_; }
  SpanForm Form() const;

  RenderSurface* Dest = nullptr;
  TextureRegister Textures[TextureCount];
  uint32_t TextureOrder[TextureCount];
  int32_t TextureOrderCount = 0;
  int32_t SpanX = 0, SpanY = 0;
  bool Compiled = false;

  int32_t NodeCount = 0;
  RenderNode Nodes[NodePoolSize];
  ColorRegister Temporaries[TemporaryCount];

 private:
  RenderNode* SimplifyTree(RenderNode* node);
  bool MarkChannels(const RenderNode* node);

  RenderNode* compiledRoot_ = nullptr;
  std::unique_ptr<RenderRoutine> routine_;
  bool simplifyFailed_ = false;
  int simplifyVisits_ = 0;
};

// The one machine of the process, made on first use.
TDXRMachine& RenderMachine();

// --- Surfaces and the stretched blended rectangle ---

// Index of the lowest set bit (31 for 0), of the highest (0 for 0), number of bits.
uint32_t LowestBit(uint32_t mask);
uint32_t HighestBit(uint32_t mask);
uint32_t MaskBits(uint32_t mask);
ColorChannel ChannelFromMask(uint32_t mask, bool isIndex);

void MakeIndexedSurface(RenderSurface& s, uint32_t width, uint32_t height, uint32_t bitCount, void* bits, int32_t pitch,
                        uint32_t indexMask, uint32_t alphaMask);
void MakeRgbSurface(RenderSurface& s, uint32_t width, uint32_t height, uint32_t bitCount, void* bits, int32_t pitch,
                    uint32_t redMask, uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask);

// Left, Top, Right, Bottom; Right and Bottom are exclusive.
struct RenderRect {
  int32_t Left, Top, Right, Bottom;
};

// The rows a stretched rectangle draws: destination Left..Right-1, Top..Bottom-1 (cut
// to the destination) and the 16.16 source coordinates of the first pixel and steps.
struct StretchedSpans {
  int32_t Left, Top, Right, Bottom;
  int32_t StartU, StartV, StepU, StepV;
};
// False when nothing is to be drawn.
bool ClipStretchedRect(const RenderSurface& dest, const RenderRect& destRect, const RenderSurface& source,
                       const RenderRect& sourceRect, StretchedSpans& spans);

// Draws sourceRect of source stretched into destRect of dest (nearest texels, 16.16
// steps), colour-keyed texels skipped, blended with blend. Rectangles that would
// reach outside the source, or lie wholly outside the destination, draw nothing.
void DrawRectBlendStretched(RenderSurface& dest, const RenderRect& destRect, RenderSurface& source,
                            const RenderRect& sourceRect, uint32_t colorKey, bool colorKeyEnabled, uint32_t alpha,
                            uint32_t blend);
