#pragma once
// DirectDraw in software. The objects keep the interface shape the display classes
// expect (reference counted, HRESULT-style results, the published result codes and
// flag values), without COM: IDirectDraw4 is the same object as IDirectDraw, and
// IDirectDrawSurface4 the same object as IDirectDrawSurface.
//
// Surfaces are 16-bit pixel blocks in ordinary memory with the display's format
// (see PixelFormat.h), tight pitch (width x 2), and a pixel buffer that never moves.
// Whatever is written to the primary surface is what the window presents.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Gdi.h"
#include "platform/WinTypes.h"

namespace platform {

// ---- Result codes ---------------------------------------------------------------
constexpr HRESULT MakeResult(uint32_t v) { return static_cast<HRESULT>(v); }
inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_SURFACELOST = MakeResult(0x887601C2);
inline constexpr HRESULT DDERR_BLTFASTCANTCLIP = MakeResult(0x8876023E);
inline constexpr HRESULT DDERR_INVALIDRECT = MakeResult(0x88760096);
inline constexpr HRESULT DDERR_INVALIDPARAMS = MakeResult(0x80070057);
inline constexpr HRESULT DDERR_OUTOFMEMORY = MakeResult(0x8007000E);
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeResult(0x8876017C);
inline constexpr HRESULT DDERR_SURFACEBUSY = MakeResult(0x887601AE);
inline constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeResult(0x887600CD);
inline constexpr HRESULT DDERR_NOTFOUND = MakeResult(0x887600FF);
inline constexpr HRESULT DDERR_INVALIDMODE = MakeResult(0x88760078);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeResult(0x8876024E);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeResult(0x887600E1);
inline constexpr HRESULT DDERR_DCALREADYCREATED = MakeResult(0x8876026C);
inline constexpr HRESULT DDERR_NOTLOCKED = MakeResult(0x88760248);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = MakeResult(0x88760246);
inline constexpr HRESULT DDERR_INVALIDCAPS = MakeResult(0x88760064);
inline constexpr HRESULT E_NOINTERFACE = MakeResult(0x80004002);

// ---- Flags ------------------------------------------------------------------------
// Cooperative level
inline constexpr uint32_t DDSCL_FULLSCREEN = 0x1, DDSCL_ALLOWREBOOT = 0x2, DDSCL_NOWINDOWCHANGES = 0x4,
                          DDSCL_NORMAL = 0x8, DDSCL_EXCLUSIVE = 0x10, DDSCL_ALLOWMODEX = 0x40;
// Surface description fields
inline constexpr uint32_t DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PITCH = 0x8,
                          DDSD_BACKBUFFERCOUNT = 0x20, DDSD_CKSRCBLT = 0x10000, DDSD_PIXELFORMAT = 0x1000,
                          DDSD_LPSURFACE = 0x800;
// Surface capabilities
inline constexpr uint32_t DDSCAPS_3DDEVICE = 0x2000, DDSCAPS_BACKBUFFER = 0x4, DDSCAPS_COMPLEX = 0x8,
                          DDSCAPS_FLIP = 0x10, DDSCAPS_FRONTBUFFER = 0x20, DDSCAPS_OFFSCREENPLAIN = 0x40,
                          DDSCAPS_PRIMARYSURFACE = 0x200, DDSCAPS_SYSTEMMEMORY = 0x800, DDSCAPS_TEXTURE = 0x1000,
                          DDSCAPS_VIDEOMEMORY = 0x4000, DDSCAPS_ZBUFFER = 0x20000;
// Pixel format flags
inline constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_PALETTEINDEXED4 = 0x8, DDPF_PALETTEINDEXED8 = 0x20,
                          DDPF_RGB = 0x40, DDPF_PALETTEINDEXED1 = 0x800, DDPF_PALETTEINDEXED2 = 0x1000;
// Blt
inline constexpr uint32_t DDBLT_COLORFILL = 0x400, DDBLT_DDFX = 0x800, DDBLT_KEYSRC = 0x8000, DDBLT_WAIT = 0x1000000;
inline constexpr uint32_t DDBLTFX_MIRRORLEFTRIGHT = 0x2, DDBLTFX_MIRRORUPDOWN = 0x4;
// BltFast
inline constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0x0, DDBLTFAST_SRCCOLORKEY = 0x1, DDBLTFAST_WAIT = 0x10;
// Lock, flip, colour key, palettes, vertical blank, enumeration
inline constexpr uint32_t DDLOCK_WAIT = 0x1;
inline constexpr uint32_t DDFLIP_WAIT = 0x1;
inline constexpr uint32_t DDCKEY_SRCBLT = 0x8;
inline constexpr uint32_t DDPCAPS_8BIT = 0x4, DDPCAPS_INITIALIZE = 0x8, DDPCAPS_ALLOW256 = 0x40;
inline constexpr uint32_t DDWAITVB_BLOCKBEGIN = 0x1;
inline constexpr HRESULT DDENUMRET_CANCEL = 0, DDENUMRET_OK = 1;

// ---- Records ------------------------------------------------------------------------
// Only the fields are kept; dwSize is accepted whatever its value.
struct DDCOLORKEY {
  uint32_t dwColorSpaceLowValue = 0;
  uint32_t dwColorSpaceHighValue = 0;
};

struct DDPIXELFORMAT {
  uint32_t dwSize = 0;
  uint32_t dwFlags = 0;
  uint32_t dwFourCC = 0;
  uint32_t dwRGBBitCount = 0;
  uint32_t dwRBitMask = 0;
  uint32_t dwGBitMask = 0;
  uint32_t dwBBitMask = 0;
  uint32_t dwRGBAlphaBitMask = 0;
};

struct DDSCAPS {
  uint32_t dwCaps = 0;
};

struct DDSURFACEDESC {
  uint32_t dwSize = 0;
  uint32_t dwFlags = 0;
  uint32_t dwHeight = 0;
  uint32_t dwWidth = 0;
  int32_t lPitch = 0;
  uint32_t dwBackBufferCount = 0;
  uint32_t dwRefreshRate = 0;
  void* lpSurface = nullptr;
  DDCOLORKEY ddckCKDestOverlay, ddckCKDestBlt, ddckCKSrcOverlay, ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

struct DDBLTFX {
  uint32_t dwSize = 0;
  uint32_t dwDDFX = 0;
  uint32_t dwROP = 0;
  uint32_t dwFillColor = 0;
  DDCOLORKEY ddckDestColorkey, ddckSrcColorkey;
};

struct DDCAPS {
  uint32_t dwSize = 0;
  uint32_t dwCaps = 0;
  uint32_t dwCaps2 = 0;
  uint32_t dwCKeyCaps = 0;
  uint32_t dwFXCaps = 0;
  uint32_t dwPalCaps = 0;
  uint32_t dwVidMemTotal = 0;
  uint32_t dwVidMemFree = 0;
  DDSCAPS ddsCaps;
};

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0, Data3 = 0;
  uint8_t Data4[8] = {};
};

// Interfaces a caller may ask an object for. The DirectDraw object answers to the
// first two, a surface to the next two; nothing answers to the 3D ones.
enum class Iid {
  IDirectDraw,
  IDirectDraw4,
  IDirectDrawSurface,
  IDirectDrawSurface4,
  IDirect3D,
  IDirect3D2,
  IDirect3D3,
  IDirect3DTexture2,
  IDirect3DDevice3,
};

// ---- Objects ------------------------------------------------------------------------
class DDrawDevice;  // state shared by one DirectDraw object and everything made on it
struct SurfaceState;

class RefCounted {
 public:
  uint32_t AddRef() { return ++refs_; }
  uint32_t Release();
  virtual ~RefCounted() = default;

 protected:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

 private:
  uint32_t refs_ = 1;
};

// Makes `held` hold `value`: the new reference is counted before the old one goes,
// so holding the same object again keeps it alive.
template <typename T>
void HoldReference(T*& held, T* value) {
  if (value) value->AddRef();
  if (held) held->Release();
  held = value;
}

class IDirectDrawClipper : public RefCounted {
 public:
  HRESULT SetHWnd(uint32_t flags, HWND window);
  HRESULT GetHWnd(HWND* window);
  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

class IDirectDrawPalette : public RefCounted {
 public:
  explicit IDirectDrawPalette(uint32_t caps) : caps_(caps) {}
  HRESULT SetEntries(uint32_t flags, uint32_t start, uint32_t count, const PALETTEENTRY* entries);
  HRESULT GetEntries(uint32_t flags, uint32_t start, uint32_t count, PALETTEENTRY* entries);
  uint32_t Caps() const { return caps_; }

 private:
  uint32_t caps_;
  PALETTEENTRY entries_[256] = {};
};

class IDirectDrawSurface : public RefCounted {
 public:
  ~IDirectDrawSurface() override;

  HRESULT QueryInterface(Iid iid, void** out);
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
  HRESULT Lock(const RECT* rect, DDSURFACEDESC* desc, uint32_t flags, void* event);
  HRESULT Unlock(void* pointer);
  HRESULT Blt(const RECT* destRect, IDirectDrawSurface* source, const RECT* sourceRect, uint32_t flags,
              const DDBLTFX* fx);
  HRESULT BltFast(int32_t x, int32_t y, IDirectDrawSurface* source, const RECT* sourceRect, uint32_t flags);
  HRESULT GetDC(HDC* dc);
  HRESULT ReleaseDC(HDC dc);
  HRESULT SetColorKey(uint32_t flags, const DDCOLORKEY* key);
  HRESULT GetColorKey(uint32_t flags, DDCOLORKEY* key);
  HRESULT SetClipper(IDirectDrawClipper* clipper);
  HRESULT GetClipper(IDirectDrawClipper** clipper);
  HRESULT SetPalette(IDirectDrawPalette* palette);
  HRESULT GetPalette(IDirectDrawPalette** palette);
  HRESULT GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** attached);
  HRESULT Flip(IDirectDrawSurface* target, uint32_t flags);
  HRESULT IsLost();
  HRESULT Restore();

  // Not part of the original shape: for tests and the presentation only.
  uint32_t Width() const;
  uint32_t Height() const;
  uint32_t Caps() const;
  const uint16_t* Pixels() const;
  // Counts every change of the pixels (a copy, a fill, an unlock, a device
  // context given back; a surface open to writes counts at every call): the
  // same count is the same picture.
  uint64_t Writes() const;

 private:
  friend class IDirectDraw;
  friend class DDrawDevice;
  explicit IDirectDrawSurface(std::shared_ptr<SurfaceState> state);
  std::shared_ptr<SurfaceState> s_;
};
using IDirectDrawSurface4 = IDirectDrawSurface;

using LPDDENUMMODESCALLBACK = HRESULT (*)(DDSURFACEDESC* desc, void* context);
using LPDDENUMCALLBACKA = int (*)(GUID* guid, const char* description, const char* name, void* context);

class IDirectDraw : public RefCounted {
 public:
  ~IDirectDraw() override;

  HRESULT QueryInterface(Iid iid, void** out);
  HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* helCaps);
  HRESULT SetCooperativeLevel(HWND window, uint32_t flags);
  HRESULT EnumDisplayModes(uint32_t flags, const DDSURFACEDESC* filter, void* context, LPDDENUMMODESCALLBACK callback);
  HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount);
  HRESULT RestoreDisplayMode();
  HRESULT GetDisplayMode(DDSURFACEDESC* desc);
  HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer);
  HRESULT CreatePalette(uint32_t caps, const PALETTEENTRY* entries, IDirectDrawPalette** palette, void* outer);
  HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** clipper, void* outer);
  HRESULT DuplicateSurface(IDirectDrawSurface* source, IDirectDrawSurface** duplicate);
  HRESULT WaitForVerticalBlank(uint32_t flags, void* event);

 private:
  friend HRESULT DirectDrawCreate(const GUID*, IDirectDraw**, void*);
  IDirectDraw();
  std::shared_ptr<DDrawDevice> device_;
};
using IDirectDraw4 = IDirectDraw;

// A null GUID is the only driver; any other GUID fails with DDERR_INVALIDPARAMS.
HRESULT DirectDrawCreate(const GUID* guid, IDirectDraw** out, void* outer);
// Calls back once, for the primary display driver (null GUID).
HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, void* context);

// ---- Test hooks -----------------------------------------------------------------------
struct DisplayMode {
  uint32_t width, height, bitCount;
};
// Every video-memory surface (primary and back buffer included) becomes lost.
void LoseAllSurfaces();
// The video memory the next DirectDraw objects report and fill (default 64 MiB).
void SetVideoMemoryBudget(uint32_t bytes);
// Replace the offered display modes; 800 x 600 x 16 is always added when missing.
void SetOfferedDisplayModes(std::vector<DisplayMode> modes);
std::vector<DisplayMode> OfferedDisplayModes();

}  // namespace platform
