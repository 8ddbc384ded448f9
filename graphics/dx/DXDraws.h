#pragma once
// DirectDraw objects and surfaces of the component library: the DirectDraw object
// with everything made on it, palettes, clippers, surfaces (creation, loading from
// pictures, copies with colour key and clipping, blended and stretched copies, fills,
// locking, pixels, restore after loss) and a canvas on a surface's device context.
// Every DirectDraw call stores its result in ResultCode; only creation and misuse
// raise, everything else answers false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dx/DXClass.h"
#include "platform/DDraw.h"
#include "platform/Graphics.h"

class TDirectDrawClipper;
class TDirectDrawPalette;
class TDirectDrawSurface;
class TDIB;

// ---- TDirectDraw --------------------------------------------------------------------------
class TDirectDraw : public TDirectX {
 public:
  // Makes the DirectDraw object of a driver (null: the primary display driver).
  explicit TDirectDraw(const platform::GUID* driverGuid);
  // Takes over an interface (the reference passes to the object). Raises
  // EDirectDrawError "%s cannot be initialized" for null.
  static std::unique_ptr<TDirectDraw> CreateFromInterface(platform::IDirectDraw* dd);
  // Destroys every surface, palette and clipper still made on it, newest first.
  ~TDirectDraw() override;
  TDirectDraw(const TDirectDraw&) = delete;
  TDirectDraw& operator=(const TDirectDraw&) = delete;

  // Raise EDirectDrawError "%s not made" when there is no interface.
  platform::IDirectDraw* DirectDrawInterface() const;
  platform::IDirectDraw4* DirectDraw4Interface() const;

  platform::DDCAPS DriverCaps{};
  platform::DDCAPS HELCaps{};

  int32_t ClipperCount() const { return static_cast<int32_t>(clippers_.size()); }
  TDirectDrawClipper* Clippers(int32_t i) const { return clippers_[static_cast<size_t>(i)]; }
  int32_t PaletteCount() const { return static_cast<int32_t>(palettes_.size()); }
  TDirectDrawPalette* Palettes(int32_t i) const { return palettes_[static_cast<size_t>(i)]; }
  int32_t SurfaceCount() const { return static_cast<int32_t>(surfaces_.size()); }
  TDirectDrawSurface* Surfaces(int32_t i) const { return surfaces_[static_cast<size_t>(i)]; }

 private:
  struct FromInterface {};
  TDirectDraw(FromInterface, platform::IDirectDraw* dd);
  void Init(platform::IDirectDraw* dd);

  friend class TDirectDrawClipper;
  friend class TDirectDrawPalette;
  friend class TDirectDrawSurface;
  platform::IDirectDraw* dd_ = nullptr;
  platform::IDirectDraw4* dd4_ = nullptr;
  std::vector<TDirectDrawClipper*> clippers_;
  std::vector<TDirectDrawPalette*> palettes_;
  std::vector<TDirectDrawSurface*> surfaces_;
};

// The driver enumeration entry point of "DDraw.dll".
using TDirectDrawEnumerateA = platform::HRESULT (*)(platform::LPDDENUMCALLBACKA, void*);
TDirectDrawEnumerateA DXDirectDrawEnumerate();

// ---- TDirectDrawPalette -------------------------------------------------------------------
class TDirectDrawPalette : public TDirectX {
 public:
  explicit TDirectDrawPalette(TDirectDraw* dd);
  ~TDirectDrawPalette() override;
  TDirectDrawPalette(const TDirectDrawPalette&) = delete;
  TDirectDrawPalette& operator=(const TDirectDrawPalette&) = delete;

  bool CreatePalette(uint32_t caps, const platform::PALETTEENTRY* entries);
  bool SetEntries(uint32_t startIndex, uint32_t count, const platform::PALETTEENTRY* entries);
  // Raises EDirectDrawPaletteError "%s not made" without a palette.
  platform::IDirectDrawPalette* IDDPalette() const;
  platform::IDirectDrawPalette* PaletteInterface() const { return palette_; }
  TDirectDraw* DirectDraw() const { return dd_; }

 private:
  TDirectDraw* dd_;
  platform::IDirectDrawPalette* palette_ = nullptr;
};

// ---- TDirectDrawClipper -------------------------------------------------------------------
class TDirectDrawClipper : public TDirectX {
 public:
  // Raises EDirectDrawClipperError "%s cannot be made" when no clipper can be made.
  explicit TDirectDrawClipper(TDirectDraw* dd);
  ~TDirectDrawClipper() override;
  TDirectDrawClipper(const TDirectDrawClipper&) = delete;
  TDirectDrawClipper& operator=(const TDirectDrawClipper&) = delete;

  void SetWindow(platform::HWND window);
  // Raises EDirectDrawClipperError "%s not made" without a clipper.
  platform::IDirectDrawClipper* IDDClipper() const;
  platform::IDirectDrawClipper* ClipperInterface() const { return clipper_; }
  TDirectDraw* DirectDraw() const { return dd_; }

 private:
  TDirectDraw* dd_;
  platform::IDirectDrawClipper* clipper_ = nullptr;
};

// ---- TDirectDrawSurfaceCanvas ---------------------------------------------------------------
class TDirectDrawSurfaceCanvas : public TCanvas {
 public:
  explicit TDirectDrawSurfaceCanvas(TDirectDrawSurface* surface) : surface_(surface) {}
  ~TDirectDrawSurfaceCanvas() override;
  // Gives the surface's device context back; the next drawing asks for a new one.
  // While a context is held the surface cannot be copied or locked.
  void ReleaseDC();
  platform::HDC DC() const { return dc_; }
  TDirectDrawSurface* Surface() const { return surface_; }

 protected:
  void CreateHandle() override;

 private:
  friend class TDirectDrawSurface;
  TDirectDrawSurface* surface_;
  platform::HDC dc_ = nullptr;
};

// ---- TDirectDrawSurface ---------------------------------------------------------------------
// Flags of the copies, by the Transparent argument.
inline constexpr uint32_t BltFastFlags[2] = {platform::DDBLTFAST_WAIT,
                                             platform::DDBLTFAST_WAIT | platform::DDBLTFAST_SRCCOLORKEY};
inline constexpr uint32_t BltFlags[2] = {platform::DDBLT_WAIT, platform::DDBLT_WAIT | platform::DDBLT_KEYSRC};

class TDirectDrawSurface : public TDirectX {
 public:
  explicit TDirectDrawSurface(TDirectDraw* dd);
  ~TDirectDrawSurface() override;
  TDirectDrawSurface(const TDirectDrawSurface&) = delete;
  TDirectDrawSurface& operator=(const TDirectDrawSurface&) = delete;

  TDirectDraw* DirectDraw() const { return dd_; }
  // Plain reads: null without a surface.
  platform::IDirectDrawSurface* SurfaceInterface() const { return surface_; }
  platform::IDirectDrawSurface4* Surface4Interface() const { return surface_; }
  // Strict reads: raise EDirectDrawSurfaceError "%s not made".
  platform::IDirectDrawSurface* GetSurfaceInterface() const;
  platform::IDirectDrawSurface4* GetSurface4Interface() const;
  // Takes a reference of the interface (null drops the surface) and refreshes the
  // description, the clipper flag and the texture interface.
  void SetSurfaceInterface(platform::IDirectDrawSurface* value);
  void SetSurface4Interface(platform::IDirectDrawSurface4* value);
  // Always null: there is no 3D device.
  void* TextureInterface() const { return nullptr; }

  // Makes a new surface; a fresh surface has the source colour key 0.
  bool CreateSurface(platform::DDSURFACEDESC& desc);
  // An off-screen surface of that size, falling back to system memory once (and
  // remembering it). Below 1 drops the surface. Raises EDirectDrawSurfaceError
  // "%s cannot be made" when even system memory fails.
  void SetSize(int32_t width, int32_t height);

  int32_t Width() const { return static_cast<int32_t>(SurfaceDesc.dwWidth); }
  int32_t Height() const { return static_cast<int32_t>(SurfaceDesc.dwHeight); }
  int32_t BitCount() const { return static_cast<int32_t>(SurfaceDesc.ddpfPixelFormat.dwRGBBitCount); }
  platform::RECT ClientRect() const { return platform::RECT{0, 0, Width(), Height()}; }
  bool HasClipper() const { return hasClipper_; }
  bool SystemMemory = false;
  platform::DDSURFACEDESC SurfaceDesc{};

  TDirectDrawSurfaceCanvas* Canvas();

  bool Blt(const platform::RECT* destRect, TDirectDrawSurface* source, const platform::RECT* sourceRect, uint32_t flags,
           const platform::DDBLTFX& fx);
  bool BltFast(int32_t x, int32_t y, TDirectDrawSurface* source, const platform::RECT* sourceRect, uint32_t flags);
  // Copies sourceRect of source to (x, y), cut to both surfaces; a source rectangle
  // with left > right or top > bottom copies mirrored.
  void Draw(int32_t x, int32_t y, platform::RECT sourceRect, TDirectDrawSurface* source, bool transparent);
  // Copies sourceRect of source stretched into destRect, blended with alpha (1..255)
  // through the render machine.
  void DrawAlpha(const platform::RECT& destRect, const platform::RECT& sourceRect, TDirectDrawSurface* source,
                 bool transparent, int32_t alpha);
  // Fills the whole surface with a value of its own pixel format.
  bool Fill(uint32_t devColor);
  bool Lock(const platform::RECT* rect, platform::DDSURFACEDESC& desc);
  void Unlock(void* pointer);

  // Pixels[x, y]: 0 / nothing outside the surface or when it cannot be locked.
  uint32_t Pixels(int32_t x, int32_t y);
  void SetPixels(int32_t x, int32_t y, uint32_t value);
  // The surface's own pixel value for a colour (0 without a surface).
  uint32_t ColorMatch(TColor color);
  void SetTransparentColor(uint32_t value);
  bool SetColorKey(uint32_t flags, const platform::DDCOLORKEY& key);
  bool Restore();
  void SetClipper(TDirectDrawClipper* clipper);
  void SetPalette(TDirectDrawPalette* palette);

  void LoadFromFile(const std::string& fileName);
  void LoadFromGraphic(TGraphic* graphic);
  void LoadFromGraphicRect(TGraphic* graphic, int32_t width, int32_t height, const platform::RECT& sourceRect);
  // Null drops the surface; a surface is shared through DuplicateSurface.
  void Assign(TGraphic* source);
  void Assign(const TPicture* source);
  void Assign(TDirectDrawSurface* source);
  void AssignTo(TDIB* dest);

 private:
  friend class TDirectDrawSurfaceCanvas;
  void DropSurface() { SetSurfaceInterface(nullptr); }
  TDirectDraw* dd_;
  std::unique_ptr<TDirectDrawSurfaceCanvas> canvas_;
  platform::IDirectDrawSurface* surface_ = nullptr;
  bool hasClipper_ = false;
};

// Cuts a destination/source rectangle pair to their bounds, moving the other
// rectangle's edges alike. True when something is left to copy.
bool ClipRectPair(platform::RECT& destRect, platform::RECT& sourceRect, const platform::RECT& destBounds,
                  const platform::RECT& sourceBounds);
