/*
 * Enumerates no devices: succeeds given a callback, which is never called.
 */
#include "platform/D3D.h"

namespace platform {

HRESULT Direct3DEnumerateDevices(LPD3DENUMDEVICESCALLBACK callback, void*) {
  return callback ? DD_OK : DDERR_INVALIDPARAMS;
}

}  // namespace platform
