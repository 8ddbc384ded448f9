/*
 * Turns a locked DirectDraw surface into a RenderSurface. The lock fills a surface description,
 * and the pixel format in it decides between the indexed and the RGB form. The result points
 * straight into the locked memory, so it can be used only until the matching unlock, which hands
 * the same Bits pointer back.
 */
#include "graphics/dx/DXRenderLock.h"

using namespace platform;

bool LockRenderSurfaceDesc(IDirectDrawSurface* surface, DDSURFACEDESC& desc, RenderSurface& render) {
  if (!surface) return false;
  desc.dwSize = 108;
  if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  RenderSurfaceFromDesc(desc, render);
  return true;
}

void RenderSurfaceFromDesc(const DDSURFACEDESC& desc, RenderSurface& render) {
  const DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
  constexpr uint32_t indexed =
      DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8;
  if (pf.dwFlags & indexed) {
    // Shifting a 32-bit one by 32 is undefined, so that depth takes the full mask directly; 8 bits
    // give (1 << 8) - 1 = 0xFF.
    const uint32_t indexMask = pf.dwRGBBitCount >= 32 ? 0xFFFFFFFFu : (1u << pf.dwRGBBitCount) - 1;
    MakeIndexedSurface(render, desc.dwWidth, desc.dwHeight, pf.dwRGBBitCount, desc.lpSurface, desc.lPitch, indexMask,
                       0);
  } else {
    MakeRgbSurface(render, desc.dwWidth, desc.dwHeight, pf.dwRGBBitCount, desc.lpSurface, desc.lPitch, pf.dwRBitMask,
                   pf.dwGBitMask, pf.dwBBitMask, (pf.dwFlags & DDPF_ALPHAPIXELS) ? pf.dwRGBAlphaBitMask : 0);
  }
}

bool LockRenderSurface(IDirectDrawSurface* surface, RenderSurface& render) {
  DDSURFACEDESC desc;
  return LockRenderSurfaceDesc(surface, desc, render);
}

void UnlockRenderSurface(IDirectDrawSurface* surface, const RenderSurface& render) {
  if (surface) surface->Unlock(render.Bits);
}
