#pragma once
// A plain per-pixel evaluator of a compiled render tree, for tests only: it decides
// formats, keys and forms anew for every pixel and shares no code with the routine.
#include <cstdint>

#include "graphics/dx/DXRender.h"

struct ReferenceTextures {
  TextureRegister Textures[TDXRMachine::TextureCount];  // as they stood after Compile
};

// Draws count pixels at (spanX, spanY) of dest with the machine's compiled tree, the
// texture registers of `textures` (their U and V advance as the machine's would) and
// the machine's rules for pixels outside a surface.
void ReferenceRun(const RenderNode& root, RenderSurface& dest, ReferenceTextures& textures, int32_t spanX,
                  int32_t spanY, int32_t count);
