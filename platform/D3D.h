#pragma once
// Direct3D: there is none. The DirectDraw object answers no 3D interface
// (E_NOINTERFACE), surfaces refuse the 3D capabilities, no "D3DRM.dll" can be
// loaded, and enumerating 3D devices finds nothing. What remains are the values the
// display component's 3D set-up names.
#include <cstdint>

#include "platform/DDraw.h"

namespace platform {

// Bit depth flags of a 3D device's render targets.
inline constexpr uint32_t DDBD_1 = 0x4000, DDBD_2 = 0x2000, DDBD_4 = 0x1000, DDBD_8 = 0x800, DDBD_16 = 0x400,
                          DDBD_24 = 0x200, DDBD_32 = 0x100;
inline constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;

using LPD3DENUMDEVICESCALLBACK = HRESULT (*)(GUID* guid, const char* description, const char* name, void* hardwareDesc,
                                             void* softwareDesc, void* context);
// Calls back for every 3D device: never, as none exists.
HRESULT Direct3DEnumerateDevices(LPD3DENUMDEVICESCALLBACK callback, void* context);

}  // namespace platform
