#pragma once
// Locking a DirectDraw surface as a render surface, and giving it back.
#include "graphics/dx/DXRender.h"
#include "platform/DDraw.h"

// Locks the whole surface (waiting for the blitter) and describes it in `render`:
// palette-indexed formats as indexed with the index mask of their bit count, others
// as RGB with the alpha mask only when the format says it has alpha pixels. False,
// with `render` untouched, when the lock is refused.
bool LockRenderSurfaceDesc(platform::IDirectDrawSurface* surface, platform::DDSURFACEDESC& desc, RenderSurface& render);
bool LockRenderSurface(platform::IDirectDrawSurface* surface, RenderSurface& render);
// The render surface a locked surface's description describes.
void RenderSurfaceFromDesc(const platform::DDSURFACEDESC& desc, RenderSurface& render);
void UnlockRenderSurface(platform::IDirectDrawSurface* surface, const RenderSurface& render);
