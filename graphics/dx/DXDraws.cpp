// The DirectDraw object, palettes, clippers and the surface canvas.
#include "graphics/dx/DXDraws.h"

#include <algorithm>

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"

using namespace platform;

namespace {

template <typename T>
void Unlist(std::vector<T*>& list, T* item) {
  // An item that is not listed is no error: the list then stays as it is.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

template <typename T>
void ReleaseInterface(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

using TDirectDrawCreate = HRESULT (*)(const GUID*, IDirectDraw**, void*);

}  // namespace

// ---- TDirectDraw --------------------------------------------------------------------------

TDirectDraw::TDirectDraw(const GUID* driverGuid) {
  auto create = reinterpret_cast<TDirectDrawCreate>(GetLibraryProc("DDraw.dll", "DirectDrawCreate"));
  IDirectDraw* dd = nullptr;
  // A failed call is turned into null, so that Init raises the same error for both ways of
  // construction.
  if (create(driverGuid, &dd, nullptr) != DD_OK) dd = nullptr;
  Init(dd);
}

TDirectDraw::TDirectDraw(FromInterface, IDirectDraw* dd) { Init(dd); }

std::unique_ptr<TDirectDraw> TDirectDraw::CreateFromInterface(IDirectDraw* dd) {
  return std::unique_ptr<TDirectDraw>(new TDirectDraw(FromInterface{}, dd));
}

void TDirectDraw::Init(IDirectDraw* dd) {
  dd_ = dd;
  if (!dd_) throw EDirectDrawError(Format(MsgCannotInitialize, NounDirectDraw));
  void* dd4 = nullptr;
  if (dd_->QueryInterface(Iid::IDirectDraw4, &dd4) != DD_OK || !dd4) {
    // The destructor does not run for an object whose constructor throws, so the reference has to
    // be given back here.
    ReleaseInterface(dd_);
    throw EDirectDrawError(MsgNeedsVersion6);
  }
  dd4_ = static_cast<IDirectDraw4*>(dd4);
  // DirectDraw reads dwSize to learn which layout it may fill, so both sizes must stand before
  // GetCaps.
  DriverCaps.dwSize = 380;
  HELCaps.dwSize = 380;
  SetResultCode(dd4_->GetCaps(&DriverCaps, &HELCaps));
}

// The loops rely on each deleted object taking itself off its list, as Unlist does for palettes
// and clippers. The interfaces go last, because those objects were made through them.
TDirectDraw::~TDirectDraw() {
  while (!surfaces_.empty()) delete surfaces_.back();
  while (!palettes_.empty()) delete palettes_.back();
  while (!clippers_.empty()) delete clippers_.back();
  ReleaseInterface(dd4_);
  ReleaseInterface(dd_);
}

IDirectDraw* TDirectDraw::DirectDrawInterface() const {
  if (!dd_) throw EDirectDrawError(Format(MsgNotMade, "IDirectDraw"));
  return dd_;
}

IDirectDraw4* TDirectDraw::DirectDraw4Interface() const {
  if (!dd4_) throw EDirectDrawError(Format(MsgNotMade, "IDirectDraw4"));
  return dd4_;
}

TDirectDrawEnumerateA DXDirectDrawEnumerate() {
  return reinterpret_cast<TDirectDrawEnumerateA>(GetLibraryProc("DDraw.dll", "DirectDrawEnumerateA"));
}

// ---- TDirectDrawPalette -------------------------------------------------------------------

TDirectDrawPalette::TDirectDrawPalette(TDirectDraw* dd) : dd_(dd) { dd_->palettes_.push_back(this); }

TDirectDrawPalette::~TDirectDrawPalette() {
  ReleaseInterface(palette_);
  Unlist(dd_->palettes_, this);
}

bool TDirectDrawPalette::CreatePalette(uint32_t caps, const PALETTEENTRY* entries) {
  // The old palette goes first, so after a failure the object holds none and IDDPalette raises.
  ReleaseInterface(palette_);
  IDirectDrawPalette* made = nullptr;
  SetResultCode(dd_->DirectDrawInterface()->CreatePalette(caps, entries, &made, nullptr));
  if (ResultCode() == DD_OK) palette_ = made;
  return ResultCode() == DD_OK;
}

bool TDirectDrawPalette::SetEntries(uint32_t startIndex, uint32_t count, const PALETTEENTRY* entries) {
  // Without a palette the answer is false and ResultCode keeps its earlier value.
  if (!palette_) return false;
  SetResultCode(palette_->SetEntries(0, startIndex, count, entries));
  return ResultCode() == DD_OK;
}

IDirectDrawPalette* TDirectDrawPalette::IDDPalette() const {
  if (!palette_) throw EDirectDrawPaletteError(Format(MsgNotMade, "IDirectDrawPalette"));
  return palette_;
}

// ---- TDirectDrawClipper -------------------------------------------------------------------

TDirectDrawClipper::TDirectDrawClipper(TDirectDraw* dd) : dd_(dd) {
  dd_->clippers_.push_back(this);
  SetResultCode(dd_->DirectDrawInterface()->CreateClipper(0, &clipper_, nullptr));
  if (ResultCode() != DD_OK) {
    clipper_ = nullptr;
    // A constructor that throws gets no destructor call, so the entry made above is removed by
    // hand; otherwise ~TDirectDraw would delete a dead object.
    Unlist(dd_->clippers_, this);
    throw EDirectDrawClipperError(Format(MsgCannotMake, NounClipper));
  }
}

TDirectDrawClipper::~TDirectDrawClipper() {
  ReleaseInterface(clipper_);
  Unlist(dd_->clippers_, this);
}

// The strict read raises when there is no clipper, instead of calling through null.
void TDirectDrawClipper::SetWindow(HWND window) { SetResultCode(IDDClipper()->SetHWnd(0, window)); }

IDirectDrawClipper* TDirectDrawClipper::IDDClipper() const {
  if (!clipper_) throw EDirectDrawClipperError(Format(MsgNotMade, "IDirectDrawClipper"));
  return clipper_;
}

// ---- TDirectDrawSurfaceCanvas ---------------------------------------------------------------

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() { ReleaseDC(); }

void TDirectDrawSurfaceCanvas::CreateHandle() {
  IDirectDrawSurface* s = surface_->SurfaceInterface();
  if (!s) return;
  HDC dc = nullptr;
  // The result lands in the surface's ResultCode. On failure dc_ and the canvas handle stay unset,
  // and ReleaseDC then has nothing to give back.
  surface_->SetResultCode(s->GetDC(&dc));
  if (surface_->ResultCode() == DD_OK && dc) {
    dc_ = dc;
    SetHandle(dc);
  }
}

void TDirectDrawSurfaceCanvas::ReleaseDC() {
  if (!dc_) return;
  // The canvas lets go of the handle before DirectDraw takes the context back, so it is not left
  // with a dead one. If the surface has been dropped meanwhile, only dc_ is cleared.
  SetHandle(nullptr);
  if (IDirectDrawSurface* s = surface_->SurfaceInterface()) s->ReleaseDC(dc_);
  dc_ = nullptr;
}
