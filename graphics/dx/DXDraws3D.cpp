// The 3D set-up of the display component. The DirectDraw layer offers no 3D device
// (no object answers for the 3D interfaces), so the selection keeps the primary
// display driver and the set-up reports that no device exists; the component then
// finalises.
#include "graphics/dx/DXConsts.h"
#include "graphics/dx/DXDrawsComponent.h"

void SelectDriver3D(TCustomDXDraw& dxDraw) { dxDraw.SetDriverGUID(nullptr); }

void Initialize3D(TCustomDXDraw&) { throw EDXDrawError(Msg3DDeviceNotFound); }
