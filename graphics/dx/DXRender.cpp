/*
 * Compiles a blend tree into a span routine and runs it over rows of pixels. A user calls Reset,
 * fills Dest and Textures, builds nodes from the pool, calls Compile, then sets SpanX, SpanY and
 * the texture coordinates before a Run. Compile folds the tree, notes which channels each texture
 * must deliver, and then takes a fused span if one fits or emits single steps through
 * TreeCompiler. Run cuts the span to the pixels that lie inside the surfaces. Emitted steps hold
 * pointers into the machine's registers, so those registers are live state while a span runs.
 */
#include "graphics/dx/DXRender.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/dx/DXRenderEmit.h"
#include "graphics/dx/DXRenderFused.h"

namespace {

// Indexed by operation number, so the rows must keep the order of BlendOp; the columns are
// Masked1, Always1, Masked2, Always2. With node channels 7, BlendFirstAlpha asks (7 & 7) | 8 = 15
// of its first operand and nothing of the second.
constexpr BlendNeeds NeedsTable[BlendOpCount] = {
    {0, 0, 0, 0},                                            // BlendZero
    {ChannelsAll, 0, 0, 0},                                  // BlendFirst
    {0, 0, ChannelsAll, 0},                                  // BlendSecond
    {ChannelsAll, 0, ChannelsAll, 0},                        // BlendAdd
    {ChannelsAll, 0, ChannelsAll, 0},                        // BlendSubtract
    {ChannelsRgb, ChannelAlpha, 0, 0},                       // BlendFirstAlpha
    {ChannelsRgb, ChannelAlpha, ChannelsAll, 0},             // BlendFirstAlphaAdd
    {ChannelsRgb, ChannelAlpha, ChannelsAll, 0},             // BlendFirstAlphaSubtract
    {ChannelsRgb, ChannelAlpha, ChannelsAll, 0},             // BlendAlphaMix
    {ChannelsRgb, ChannelAlpha, ChannelsAll, 0},             // BlendInverseAlphaMix
    {ChannelsAll, 0, 0, 0},                                  // BlendDecal
    {ChannelsRgb, 0, 0, ChannelAlpha},                       // BlendFirstColorSecondAlpha
    {ChannelsAll, 0, ChannelsAll, 0},                        // BlendModulate
    {ChannelsRgb, ChannelAlpha, ChannelsRgb, ChannelAlpha},  // BlendModulateAll
    {ChannelsAll, 0, ChannelsAll, 0},                        // BlendAddColor
};

inline bool IsZero(const RenderNode* n) { return !n || n->Kind == NodeZero; }

// Adds modulo 2^32 in unsigned arithmetic, since signed overflow is undefined; 0x7FFFFFFF + 1
// becomes the lowest negative value.
int32_t WrapAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

// C++ division rounds towards zero, so a negative dividend is negated and rounded up first: -7 by
// 2 gives -(8 / 2) = -4.
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// The mirror case: 7 by 2 gives 8 / 2 = 4, while -7 by 2 gives -(7 / 2) = -3.
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Narrows [lo, hi) to the pixels i whose coordinate start + i * step lies in
// [0, limit).
void NarrowTo(int64_t start, int64_t step, int64_t limit, int64_t& lo, int64_t& hi) {
  if (lo >= hi) return;
  // Linear coordinates: both ends inside means all inside (the usual case).
  const int64_t first = start + lo * step, last = start + (hi - 1) * step;
  if (first >= 0 && first < limit && last >= 0 && last < limit) return;
  // A still coordinate is inside for the whole span or for none of it, and the divisions below
  // need a step other than 0.
  if (step == 0) {
    if (start < 0 || start >= limit) hi = lo;
    return;
  }
  // The first and last pixel inside, both inclusive. With start -0x18000, step 0x10000 and limit
  // 0x40000 they are 2 and 5: pixel 2 sits at 0x8000, pixel 5 at 0x38000.
  int64_t from, to;
  if (step > 0) {
    from = CeilDiv(-start, step);
    to = FloorDiv(limit - 1 - start, step);
  } else {
    // A falling coordinate enters at the upper limit and leaves at 0, so the two bounds swap
    // roles; negating the step keeps the divisor positive.
    from = CeilDiv(start - (limit - 1), -step);
    to = FloorDiv(start, -step);
  }
  lo = std::max(lo, from);
  hi = std::min(hi, to + 1);
}

// Tree code: every node generated takes the next temporary register as its result.
class TreeCompiler {
 public:
  TreeCompiler(TDXRMachine& m, RenderRoutine& r) : m_(m), r_(r) {}

  ColorRegister* NewTemporary() {
    if (next_ >= TDXRMachine::TemporaryCount) return nullptr;
    ColorRegister* t = &m_.Temporaries[next_++];
    *t = ColorRegister{};
    return t;
  }

  // Works depth first: the steps of both operands are appended before the blend that reads their
  // registers. On false some steps may already be in the list, but Compile then returns without
  // marking the routine as compiled.
  bool Generate(const RenderNode& node, ColorRegister& out, uint8_t channels) {
    switch (node.Kind) {
      case NodeZero:
        EmitBlend(r_, BlendZero, out, r_.Zero, r_.Zero, channels);
        return true;
      case NodeTexel:
        EmitTexelNearest(r_, m_.Textures[node.Texture], out, channels);
        return true;
      case NodeDestPixel:
        // Read and decode stay adjacent because both go through the one raw pixel value, which the
        // next fetch overwrites. Channels the destination lacks decode as 0.
        EmitReadDestPixel(r_, *m_.Dest);
        EmitDecode(r_, *m_.Dest, out, r_.Zero, channels);
        return true;
      case NodeBlend: {
        const ColorRegister* first = Operand(node.Operand1);
        const ColorRegister* second = first ? Operand(node.Operand2) : nullptr;
        if (!second) return false;
        EmitBlend(r_, node.Operation, out, *first, *second, node.Channels);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  const ColorRegister* Operand(const RenderNode* node) {
    if (IsZero(node)) return &r_.Zero;
    ColorRegister* t = NewTemporary();
    if (!t) return nullptr;
    uint8_t channels = node->Channels;
    if (node->Kind == NodeTexel) {
      // Channels the texture does not decode hold its default colour, written once
      // now; nothing in the routine writes them.
      const TextureRegister& texture = m_.Textures[node->Texture];
      // For a red, green and blue texture without alpha and channels 15, EnabledChannels is 7 and
      // preset is 8, so just the alpha word is filled here.
      const uint8_t preset = channels & ~texture.EnabledChannels;
      channels &= texture.EnabledChannels;
      for (int ch = 0; ch < 4; ++ch)
        if ((preset >> ch) & 1) t->Word[ch] = texture.DefaultColor.Word[ch];
    }
    return Generate(*node, *t, channels) ? t : nullptr;
  }

  TDXRMachine& m_;
  RenderRoutine& r_;
  int next_ = 0;
};

bool IsWholeBytePixel(uint32_t bitCount) { return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32; }

bool IsTexelBitCount(uint32_t bitCount) {
  return bitCount == 1 || bitCount == 2 || bitCount == 4 || IsWholeBytePixel(bitCount);
}

// Which textures texel fetches read, for Run's bounds of the span.
void MarkFetched(const RenderNode* node, const TDXRMachine& m, RenderRoutine& r) {
  if (!node) return;
  if (node->Kind == NodeTexel) {
    const RenderSurface& s = *m.Textures[node->Texture].Surface;
    r.Fetched[node->Texture] = true;
    r.FetchWidth[node->Texture] = s.Width;
    r.FetchHeight[node->Texture] = s.Height;
  }
  if (node->Kind == NodeBlend) {
    MarkFetched(node->Operand1, m, r);
    MarkFetched(node->Operand2, m, r);
  }
}

}  // namespace

uint8_t SubClamp(int32_t i) { return static_cast<uint8_t>(i < 0 ? 0 : (i > 255 ? 255 : i)); }

BlendNeeds BlendOpNeeds(uint32_t op) { return op < BlendOpCount ? NeedsTable[op] : BlendNeeds{0, 0, 0, 0}; }

uint8_t SurfaceChannels(const RenderSurface& s) {
  if (s.ColorType == ColorTypeIndexed) {
    uint8_t set = 0;
    if (s.Channels[ChannelIndexIndex].Mask) set |= ChannelsRgb;
    if (s.Channels[ChannelIndexedAlphaIndex].Mask) set |= ChannelAlpha;
    return set;
  }
  uint8_t set = 0;
  for (int ch = 0; ch < 4; ++ch)
    if (s.Channels[ch].Mask) set |= static_cast<uint8_t>(1 << ch);
  return set;
}

bool SameSurfaceFormat(const RenderSurface& a, const RenderSurface& b) {
  if (a.ColorType != b.ColorType) return false;
  const int count = a.ColorType == ColorTypeIndexed ? 2 : 4;
  for (int ch = 0; ch < count; ++ch)
    if (a.Channels[ch].Mask != b.Channels[ch].Mask) return false;
  return true;
}

// --- The machine ---

TDXRMachine::TDXRMachine() : routine_(std::make_unique<RenderRoutine>()) { Reset(); }

// Defined here because the header only declares RenderRoutine, and unique_ptr needs the complete
// type to delete it.
TDXRMachine::~TDXRMachine() = default;

// The pool starts again at its first entry, so node pointers from before must not be used any
// more. Clearing the texture registers also empties EnabledChannels, to which MarkChannels adds
// bits.
void TDXRMachine::Reset() {
  Compiled = false;
  compiledRoot_ = nullptr;
  routine_->Form = SpanForm::None;
  NodeCount = 0;
  Dest = nullptr;
  TextureOrderCount = 0;
  // Nodes and temporaries are cleared as they are handed out.
  std::memset(Textures, 0, sizeof(Textures));
  std::memset(TextureOrder, 0, sizeof(TextureOrder));
  SpanX = SpanY = 0;
}

SpanForm TDXRMachine::Form() const { return Compiled ? routine_->Form : SpanForm::None; }

RenderNode* TDXRMachine::NewNode() {
  if (NodeCount >= NodePoolSize) return nullptr;
  RenderNode* n = &Nodes[NodeCount++];
  *n = RenderNode{};
  return n;
}

RenderNode* TDXRMachine::NewNodeOfKind(uint8_t kind) {
  RenderNode* n = NewNode();
  if (n) n->Kind = kind;
  return n;
}

RenderNode* TDXRMachine::NewTexelNode(uint32_t texture) {
  RenderNode* n = NewNodeOfKind(NodeTexel);
  if (n) n->Texture = texture;
  return n;
}

RenderNode* TDXRMachine::NewBlendNode(uint32_t operation, RenderNode* operand1, RenderNode* operand2) {
  RenderNode* n = NewNodeOfKind(NodeBlend);
  if (n) {
    n->Operation = operation;
    n->Operand1 = operand1;
    n->Operand2 = operand2;
  }
  return n;
}

// Returns the node that takes this node's place (itself unless it folds away). A
// missing operand counts as a zero node. A tree of more nodes than there are
// temporaries for could not be generated anyway; counting visits also stops cycles
// and operands shared so often that the walk would never end.
RenderNode* TDXRMachine::SimplifyTree(RenderNode* node) {
  if (++simplifyVisits_ > TemporaryCount) {
    simplifyFailed_ = true;
    return node;
  }
  if (node->Kind != NodeBlend) return node;
  const BlendNeeds needs = BlendOpNeeds(node->Operation);
  // Needs flow down before the recursion, as each child passes its own Channels on. With node
  // channels 7, BlendAlphaMix asks (7 & 7) | 8 = 15 of the first operand and 7 of the second.
  if (node->Operand1) node->Operand1->Channels = (node->Channels & needs.Masked1) | needs.Always1;
  if (node->Operand2) node->Operand2->Channels = (node->Channels & needs.Masked2) | needs.Always2;
  if (node->Operand1) node->Operand1 = SimplifyTree(node->Operand1);
  if (node->Operand2) node->Operand2 = SimplifyTree(node->Operand2);
  if (simplifyFailed_) return node;

  // The replacement serves the node's consumer, so it takes over the channels that consumer needs.
  // With no operand the node itself turns into a zero node, which keeps the result non-null.
  auto replaceBy = [node](RenderNode* operand) {
    if (!operand) {
      node->Kind = NodeZero;
      return node;
    }
    operand->Channels = node->Channels;
    return operand;
  };
  switch (node->Operation) {
    case BlendZero:
      node->Kind = NodeZero;
      return node;
    case BlendFirst:
    case BlendDecal:
      return replaceBy(node->Operand1);
    case BlendSecond:
      return replaceBy(node->Operand2);
    default:
      break;
  }
  // Adding zero changes nothing, and BlendSubtract computes second minus first, so a zero first
  // operand leaves the second as it is.
  if (node->Operation == BlendAdd && IsZero(node->Operand2)) return replaceBy(node->Operand1);
  if ((node->Operation == BlendAdd || node->Operation == BlendSubtract) && IsZero(node->Operand1))
    return replaceBy(node->Operand2);
  if ((needs.Masked1 | needs.Always1) == 0) node->Operand1 = nullptr;
  if ((needs.Masked2 | needs.Always2) == 0) node->Operand2 = nullptr;
  return node;
}

// The simplified tree holds only nodes the simplification walked, so this walk ends.
bool TDXRMachine::MarkChannels(const RenderNode* node) {
  if (node->Kind == NodeTexel) {
    if (node->Texture >= TextureCount) return false;
    TextureRegister& t = Textures[node->Texture];
    if (!t.Surface || !IsTexelBitCount(t.Surface->BitCount) || !t.Surface->Bits) return false;
    // Limits decoding to what the surface offers and the tree needs; several nodes on one texture
    // add up their channels. Enabled then decides whether the texture enters TextureOrder and has
    // its coordinates advanced.
    t.EnabledChannels |= SurfaceChannels(*t.Surface) & node->Channels;
    t.Enabled = t.EnabledChannels != 0;
    return true;
  }
  if (node->Kind == NodeBlend) {
    if (node->Operand1 && !MarkChannels(node->Operand1)) return false;
    if (node->Operand2 && !MarkChannels(node->Operand2)) return false;
  }
  return true;
}

bool TDXRMachine::Compile(RenderNode* root) {
  Compiled = false;
  compiledRoot_ = nullptr;
  RenderRoutine& r = *routine_;
  r.Clear();
  if (!root || !Dest || !Dest->Bits || !IsWholeBytePixel(Dest->BitCount)) return false;

  // The root has to deliver just what the destination stores: 5-6-5 asks for 7, and alpha is then
  // computed only where an operation needs it.
  root->Channels = SurfaceChannels(*Dest);
  simplifyFailed_ = false;
  simplifyVisits_ = 0;
  root = SimplifyTree(root);
  if (simplifyFailed_ || !MarkChannels(root)) return false;

  TextureOrderCount = 0;
  for (uint32_t t = 0; t < TextureCount; ++t)
    if (Textures[t].Enabled) TextureOrder[TextureOrderCount++] = t;

  const bool rawCopy = root->Kind == NodeTexel && Textures[root->Texture].Filter == 0 &&
                       SameSurfaceFormat(*Dest, *Textures[root->Texture].Surface);
  // Encoding into palette indices is not defined; only same-format copies reach an
  // indexed destination.
  if (!rawCopy && Dest->ColorType == ColorTypeIndexed) return false;

  for (int i = 0; i < TextureOrderCount; ++i) {
    const uint32_t t = TextureOrder[i];
    // Copied so that Run measures the span with the same steps that were bound into the routine,
    // even if the registers change later.
    r.ConstantStep[t] = Textures[t].ConstantStep != 0;
    r.ConstStepU[t] = Textures[t].StepU;
    r.ConstStepV[t] = Textures[t].StepV;
  }

  if (!FuseSpan(*this, *root, r)) {
    r.Form = SpanForm::Steps;
    if (rawCopy) {
      const TextureRegister& t = Textures[root->Texture];
      EmitTexelFetch(r, t);
      EmitColorKeyTest(r, t);
      EmitWriteDestPixel(r, *Dest);
    } else {
      TreeCompiler tree(*this, r);
      ColorRegister* out = tree.NewTemporary();
      if (!tree.Generate(*root, *out, root->Channels)) return false;
      EmitEncode(r, *Dest, *out, root->Channels);
      EmitWriteDestPixel(r, *Dest);
    }
    EmitTextureStep(r, *this);
    EmitDestStep(r, *Dest);
    // Emitters keep going when the step list is full, so one test after the last of them is
    // enough.
    if (r.Overflow) return false;
  }
  EmitDestAddress(r, *Dest);
  MarkFetched(root, *this, r);
  compiledRoot_ = root;
  Compiled = true;
  return true;
}

void TDXRMachine::Run(int32_t count) {
  if (count <= 0 || !Compiled) return;
  const RenderRoutine& r = *routine_;
  // 64-bit steps keep the products with pixel numbers below from overflowing. Textures outside
  // TextureOrder keep step 0, as the emitted steps do not advance them either.
  int64_t stepU[TextureCount] = {}, stepV[TextureCount] = {};
  for (int i = 0; i < TextureOrderCount; ++i) {
    const uint32_t t = TextureOrder[i];
    stepU[t] = r.ConstantStep[t] ? r.ConstStepU[t] : Textures[t].StepU;
    stepV[t] = r.ConstantStep[t] ? r.ConstStepV[t] : Textures[t].StepV;
  }

  // Only the pixels whose destination and texels lie inside their surfaces are run;
  // with linear coordinates they form one stretch of the span.
  int64_t lo = 0, hi = count;
  // The sizes are those the routine was compiled for, as are its addresses.
  if (SpanY < 0 || static_cast<int64_t>(SpanY) >= r.DestHeight) hi = 0;
  NarrowTo(SpanX, 1, r.DestWidth, lo, hi);
  for (uint32_t t = 0; t < TextureCount; ++t) {
    if (!r.Fetched[t]) continue;
    NarrowTo(Textures[t].U, stepU[t], static_cast<int64_t>(r.FetchWidth[t]) << 16, lo, hi);
    NarrowTo(Textures[t].V, stepV[t], static_cast<int64_t>(r.FetchHeight[t]) << 16, lo, hi);
  }

  // Kept because the emitted steps write to U and V while the span runs.
  int32_t startU[TextureCount], startV[TextureCount];
  for (int i = 0; i < TextureOrderCount; ++i) {
    TextureRegister& t = Textures[TextureOrder[i]];
    startU[i] = t.U;
    startV[i] = t.V;
  }
  if (lo < hi) {
    for (int i = 0; i < TextureOrderCount; ++i) {
      TextureRegister& t = Textures[TextureOrder[i]];
      t.U = WrapAdd(startU[i], lo * stepU[TextureOrder[i]]);
      t.V = WrapAdd(startV[i], lo * stepV[TextureOrder[i]]);
    }
    uint8_t* dest =
        r.DestBits + static_cast<ptrdiff_t>(SpanY) * r.DestPitch + (static_cast<ptrdiff_t>(SpanX) + lo) * r.DestBytes;
    const int32_t n = static_cast<int32_t>(hi - lo);
    if (r.Form == SpanForm::Steps) {
      RunSteps(r, dest, n);
    } else {
      const uint32_t t = TextureOrder[0];
      const int32_t su = static_cast<int32_t>(stepU[t]), sv = static_cast<int32_t>(stepV[t]);
      // A moving V takes the stepped function; with V still, a U step of 0x10000, exactly one
      // texel per pixel, has a function of its own.
      const FusedFunc f = sv != 0 ? r.Fused.SteppedRow : (su == 0x10000 ? r.Fused.UnitRow : r.Fused.FixedRow);
      f(r.Fused, dest, n, Textures[t].U, Textures[t].V, su, sv);
    }
  }
  for (int i = 0; i < TextureOrderCount; ++i) {
    TextureRegister& t = Textures[TextureOrder[i]];
    // Set from the saved start and the full count, so cut-off pixels advance the coordinates too:
    // 10 pixels at step 0x8000 from 0 end at 0x50000.
    t.U = WrapAdd(startU[i], count * stepU[TextureOrder[i]]);
    t.V = WrapAdd(startV[i], count * stepV[TextureOrder[i]]);
  }
}

// All users share these registers and this node pool, so one drawing must finish its runs before
// the next calls Reset.
TDXRMachine& RenderMachine() {
  static TDXRMachine machine;
  return machine;
}
