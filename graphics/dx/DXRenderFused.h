#pragma once
// Fused span functions for the trees drawn every frame: a (keyed) raw copy between
// surfaces of one format, and the constant-alpha mix of a 16-bit source without
// alpha onto a 5-6-5 or 5-5-5 destination of the same format. They give the same
// pixels as the emitted steps, with every decision taken before the span.
#include "graphics/dx/DXRenderEmit.h"

// Picks a fused span function for the compiled tree when there is one; sets the
// routine's Form and Fused and returns true.
bool FuseSpan(const TDXRMachine& m, const RenderNode& root, RenderRoutine& r);
