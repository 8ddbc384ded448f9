/*
 * Runs the display of a game control: a primary surface, a back surface to draw on, a palette and
 * a clipper, made and torn down together. Initialize picks one of two drivers, page flipping or
 * copying, lets it build these objects, then tells the registered receivers and the event
 * handlers; Finalize goes back through the same stages. options_ holds what was asked for,
 * activeOptions_ what is in force. busy_ turns away flips, restores and resizes while a stage
 * runs, and lost surfaces come back through Restore, which has the picture drawn again.
 */
#include "graphics/dx/DXDrawsComponent.h"

#include <algorithm>

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"
#include "platform/Gdi.h"
#include "platform/Messages.h"
#include "platform/Window.h"

using namespace platform;

namespace {

// Sets a flag for the life of a scope, also when it is left by an exception.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  // The flag is cleared, not put back to its earlier value, so scopes on the same flag must not be
  // nested.
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

// Counts instead of flagging, so holds can nest. While the count is above 0, RegisterNotifyEvent
// leaves out dxntRestore for a new receiver.
class HoldScope {
 public:
  explicit HoldScope(int32_t& hold) : hold_(hold) { ++hold_; }
  ~HoldScope() { --hold_; }
  HoldScope(const HoldScope&) = delete;
  HoldScope& operator=(const HoldScope&) = delete;

 private:
  int32_t& hold_;
};

std::array<RGBQUAD, 256> SystemColorTable() {
  PALETTEENTRY entries[256];
  GetSystemPaletteEntries(nullptr, 0, 256, entries);
  std::array<RGBQUAD, 256> table{};
  // PALETTEENTRY starts with red and RGBQUAD with blue, so the outer channels change places: red
  // 255, green 128, blue 0 becomes {0, 128, 255, 0}.
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return table;
}

}  // namespace

HWND TDXDrawSite::FormHandle() { return Window::Main(); }

HWND TDXDrawSite::ControlHandle() { return Window::Main(); }

bool TDXDrawSite::FormActive() {
  Window* w = Window::Main();
  return !w || w->Active();
}

// The result is in screen coordinates, because the primary surface that the copying driver writes
// to covers the whole screen.
POINT TDXDrawSite::ClientOrigin(const TCustomDXDraw& control) {
  const POINT place{control.Left(), control.Top()};
  Window* w = Window::Main();
  return w ? w->ClientToScreen(place) : place;
}

// ---- Construction -----------------------------------------------------------------------

TCustomDXDraw::TCustomDXDraw() {
  SetOptions(TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter, doHardware, doRetainedMode, doSelectDriver, doRGB,
                            doMono, doDither});
  ColorTable = SystemColorTable();
  InitialColorTable = ColorTable;
}

TCustomDXDraw::~TCustomDXDraw() {
  Finalize();
  NotifyEventList(dxntDestroying);
  formHook_.reset();
}

void TCustomDXDraw::SetParent(WndProcHost* form) {
  // The old hook must be gone before the new one is made: the assignment below alone would build
  // the new hook first, and hooks on one form have to go in reverse order.
  formHook_.reset();
  parentForm_ = form;
  if (form)
    formHook_ = std::make_unique<TControlSubClass>(
        form, [this](TMessage& m, const TWndMethod& formProc) { FormHook(m, formProc); });
}

void TCustomDXDraw::FormHook(TMessage& m, const TWndMethod& formProc) {
  if (m.Msg == WM_CLOSE) {
    Finalize();
    formProc(m);
    return;
  }
  if (m.Msg == WM_WINDOWPOSCHANGED) {
    formProc(m);
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam);
    // A show starts the display only if Initialize has not been called yet. Initialize sets
    // initializeCalled_ before anything can fail, so a failed attempt is not repeated at the next
    // show.
    if (pos && (pos->flags & SWP_SHOWWINDOW) && AutoInitialize && !initializeCalled_) Initialize();
    return;
  }
  formProc(m);
}

void TCustomDXDraw::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // A resize while busy only changes the control; Initialize reads width_ and height_ again before
  // the driver builds its surfaces.
  if (autoSize_ && !busy_) SetSize(width, height);
}

void TCustomDXDraw::Loaded() {
  if (autoSize_) {
    surfaceWidth_ = width_;
    surfaceHeight_ = height_;
  }
  NotifyEventList(dxntSetSurfaceSize);
  if (AutoInitialize && !formHook_) Initialize();
}

void TCustomDXDraw::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (value) SetSize(width_, height_);
}

void TCustomDXDraw::SetDriverGUID(const GUID* guid) {
  driverGuid_ = guid != nullptr;
  driverGuidCopy_ = guid ? *guid : GUID{};
}

// ---- Options --------------------------------------------------------------------------------

void TCustomDXDraw::SetOptions(TDXDrawOptions value) {
  options_ = value;
  if (initialized_) {
    // Only these take effect at once; the rest waits for the next initialisation.
    const TDXDrawOptions live{doWaitVBlank, doStretch, doCenter, doDither};
    // Options in live come from value, the others stay as they were: adding doStretch and
    // doFullScreen to a running display switches stretching on, while full screen waits.
    activeOptions_ = (value & live) | (activeOptions_ - live);
    if (!activeOptions_.Has(do3D)) activeOptions_ = activeOptions_ - DXDraw3DOptions;
    return;
  }
  activeOptions_ = value;
  if (!activeOptions_.Has(doFullScreen))
    activeOptions_ = activeOptions_ - TDXDrawOptions{doNoWindowChange, doAllowReboot, doAllowPalette256, doFlip};
  if (!activeOptions_.Has(do3D)) activeOptions_ = activeOptions_ - DXDraw3DOptions;
  if (activeOptions_.Has(doSystemMemory)) activeOptions_.Exclude(doFlip);
  // The 3D set-up puts it back when a hardware device is in use.
  activeOptions_.Exclude(doHardware);
}

void TCustomDXDraw::SetCooperativeLevel() {
  if (!ddraw_) return;
  HWND window = parentForm_ ? site_->FormHandle() : site_->ControlHandle();
  uint32_t flags = DDSCL_NORMAL;
  if (activeOptions_.Has(doFullScreen)) {
    flags = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;
    if (activeOptions_.Has(doNoWindowChange)) flags |= DDSCL_NOWINDOWCHANGES;
    if (activeOptions_.Has(doAllowReboot)) flags |= DDSCL_ALLOWREBOOT;
  }
  ddraw_->SetResultCode(ddraw_->DirectDrawInterface()->SetCooperativeLevel(window, flags));
}

// ---- Sizes ----------------------------------------------------------------------------------

int32_t TCustomDXDraw::SurfaceWidth() const {
  // A living surface has the last word, since a flip chain takes its size from the display mode
  // and not from surfaceWidth_.
  return surface_ && surface_->SurfaceInterface() ? surface_->Width() : surfaceWidth_;
}

int32_t TCustomDXDraw::SurfaceHeight() const {
  return surface_ && surface_->SurfaceInterface() ? surface_->Height() : surfaceHeight_;
}

void TCustomDXDraw::SetSurfaceWidth(int32_t value) {
  if (Loading)
    surfaceWidth_ = value;
  else
    SetSize(value, SurfaceHeight());
}

void TCustomDXDraw::SetSurfaceHeight(int32_t value) {
  if (Loading)
    surfaceHeight_ = value;
  else
    SetSize(SurfaceWidth(), value);
}

void TCustomDXDraw::SetSize(int32_t width, int32_t height) {
  if ((width == SurfaceWidth() && height == SurfaceHeight()) || busy_) return;
  if (initialized_) {
    // The driver may refuse, as the base class does; then nothing has changed and no receiver is
    // told.
    if (!driver_->SetSize(width, height)) return;
  } else {
    surfaceWidth_ = width;
    surfaceHeight_ = height;
  }
  NotifyEventList(dxntSetSurfaceSize);
}

// ---- Notifications and events ----------------------------------------------------------------

void TCustomDXDraw::RegisterNotifyEvent(TDXDrawNotifyProc proc, void* data) {
  auto equal = [&](const Receiver& r) { return r.Proc == proc && r.Data == data; };
  notifyList_.erase(std::remove_if(notifyList_.begin(), notifyList_.end(), equal), notifyList_.end());
  notifyList_.push_back(Receiver{proc, data});
  proc(data, this, dxntSetSurfaceSize);
  if (initialized_) {
    proc(data, this, dxntInitialize);
    // Within Initialize the restore is left out, because the Restore at its end reaches the new
    // receiver anyway.
    if (RestoreHold == 0) proc(data, this, dxntRestore);
  }
}

void TCustomDXDraw::UnRegisterNotifyEvent(TDXDrawNotifyProc proc, void* data) {
  auto it = std::find_if(notifyList_.begin(), notifyList_.end(),
                         [&](const Receiver& r) { return r.Proc == proc && r.Data == data; });
  if (it == notifyList_.end()) return;
  notifyList_.erase(it);
  if (initialized_) proc(data, this, dxntFinalize);
}

void TCustomDXDraw::NotifyEventList(TDXDrawNotifyType kind) {
  // From the last registered to the first; a receiver may unregister while it runs.
  const std::vector<Receiver> receivers = notifyList_;
  // The round runs over the copy: a receiver added meanwhile waits for the next round, while one
  // removed meanwhile is still called in this one, so its data must outlive the round.
  for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) it->Proc(it->Data, this, kind);
}

void TCustomDXDraw::DoFinalize() {
  if (OnFinalize) OnFinalize(this);
}
void TCustomDXDraw::DoFinalizeSurface() {
  if (OnFinalizeSurface) OnFinalizeSurface(this);
}
void TCustomDXDraw::DoInitialize() {
  if (OnInitialize) OnInitialize(this);
}
void TCustomDXDraw::DoInitializeSurface() {
  if (OnInitializeSurface) OnInitializeSurface(this);
}
void TCustomDXDraw::DoInitializing() {
  if (OnInitializing) OnInitializing(this);
}
void TCustomDXDraw::DoRestoreSurface() {
  if (OnRestoreSurface) OnRestoreSurface(this);
}

void TCustomDXDraw::WndProc(TMessage& m) {
  WndProcHost::WndProc(m);
  if (m.Msg == WM_CREATE) {
    // The control's window was made anew: the clipper and the cooperative level
    // follow it.
    if (initialized_ && !busy_) {
      if (clipper_) clipper_->SetWindow(site_->ControlHandle());
      SetCooperativeLevel();
    }
  } else if (m.Msg == WM_QUERYNEWPALETTE) {
    Restore();
    // Set after the base handling so that the answer stands; 1 tells Windows that the palette was
    // realised.
    m.Result = 1;
  }
}

// ---- Life cycle -------------------------------------------------------------------------------

void TCustomDXDraw::Initialize() {
  initializeCalled_ = true;
  Finalize();
  if (!parentForm_) throw EDXDrawError(MsgFormNotFound);
  {
    // Busy through the events too: a flip, restore or resize asked for from a
    // handler waits until the component stands.
    BusyScope busy(busy_);
    try {
      // The handler may still change options here: initialized_ is false, so SetOptions takes them
      // whole, and doFlip is read only afterwards.
      DoInitializing();
      // Set before a driver exists, so that Finalize does its full work when a later step throws.
      driverMade_ = true;
      NotifyEventList(dxntInitializing);
      if (activeOptions_.Has(doFlip))
        driver_ = std::make_unique<TDXDrawDriverFlip>(this);
      else
        driver_ = std::make_unique<TDXDrawDriverBlt>(this);
      // DirectDraw refuses to make surfaces until the cooperative level is set, so this precedes
      // the driver's Initialize; full screen also wants exclusive mode before the display mode
      // changes.
      SetCooperativeLevel();
      if (activeOptions_.Has(doFullScreen) &&
          !display_.DynSetSize(display_.Width(), display_.Height(), display_.BitCount()))
        throw EDXDrawError(Format(MsgDisplayModeNotChanged, display_.Width(), display_.Height(), display_.BitCount()));
      if (autoSize_) {
        surfaceWidth_ = width_;
        surfaceHeight_ = height_;
      }
      driver_->Initialize();
    } catch (...) {
      busy_ = false;
      // Takes the half-made display down; receivers hear dxntFinalize although dxntInitialize has
      // not been sent yet.
      Finalize();
      throw;
    }

    initialized_ = true;
    HoldScope hold(RestoreHold);
    NotifyEventList(dxntSetSurfaceSize);
    NotifyEventList(dxntInitialize);
    calledDoInitialize_ = true;
    DoInitialize();
    NotifyEventList(dxntInitializeSurface);
    calledDoInitializeSurface_ = true;
    DoInitializeSurface();
  }
  // Restore does nothing while busy_ is set, so it has to stand outside the scope. It clears both
  // surfaces and sends the first dxntRestore.
  Restore();
}

void TCustomDXDraw::Finalize() {
  if (!driverMade_) return;
  // The sizes are read off the live surface while it exists, so the next Initialize starts with
  // them.
  surfaceWidth_ = SurfaceWidth();
  surfaceHeight_ = SurfaceHeight();
  display_.ClearModes();
  BusyScope busy(busy_);
  if (calledDoInitializeSurface_) {
    // Cleared before the call, so a Finalize from inside the handler does not raise the event
    // again.
    calledDoInitializeSurface_ = false;
    DoFinalizeSurface();
  }
  NotifyEventList(dxntFinalizeSurface);
  if (calledDoInitialize_) {
    calledDoInitialize_ = false;
    DoFinalize();
  }
  NotifyEventList(dxntFinalize);
  driverMade_ = false;
  initialized_ = false;
  // With initialized_ false, SetOptions derives the whole set anew, which also undoes what the
  // driver noted about system memory.
  SetOptions(options_);
  driver_.reset();
}

void TCustomDXDraw::Flip() {
  if (initialized_ && !busy_ && CanDraw()) driver_->Flip();
}

bool TCustomDXDraw::CanDraw() {
  if (!initialized_ || busy_ || !primary_ || !primary_->SurfaceInterface()) return false;
  if (primary_->SurfaceInterface()->IsLost() == DDERR_SURFACELOST) {
    Restore();
    // One attempt is made; the answer is true only if the primary surface is really back.
    return primary_->SurfaceInterface()->IsLost() == DD_OK;
  }
  return true;
}

void TCustomDXDraw::Restore() {
  if (!initialized_ || busy_) return;
  BusyScope busy(busy_);
  if (!driver_->Restore()) return;
  primary_->SetPalette(palette_);
  surface_->SetPalette(palette_);
  // The picture is redrawn under InitialColorTable, and ColorTable takes over once receivers and
  // handler are done.
  UpdatePalette(InitialColorTable);
  NotifyEventList(dxntRestore);
  DoRestoreSurface();
  UpdatePalette(ColorTable);
}

void TCustomDXDraw::Paint() {
  if (parentForm_ && initialized_ && surface_ && (surface_->SurfaceDesc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY))
    site_->InvalidateParent();
}

std::array<PALETTEENTRY, 256> TCustomDXDraw::PaletteEntries(const std::array<RGBQUAD, 256>& table) const {
  std::array<PALETTEENTRY, 256> entries{};
  for (int i = 0; i < 256; ++i) entries[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  if (!activeOptions_.Has(doAllowPalette256)) {
    // Windows keeps 20 entries for itself, 0 to 9 and 246 to 255; they are taken from the system,
    // which leaves 10 to 245 for the table.
    GetSystemPaletteEntries(nullptr, 0, 10, entries.data());
    GetSystemPaletteEntries(nullptr, 246, 10, entries.data() + 246);
  }
  for (PALETTEENTRY& e : entries) e.peFlags = 0x40;
  return entries;
}

void TCustomDXDraw::UpdatePalette(const std::array<RGBQUAD, 256>& table) {
  if (!initialized_ || !palette_) return;
  const std::array<PALETTEENTRY, 256> entries = PaletteEntries(table);
  palette_->SetEntries(0, 256, entries.data());
}

// ---- Drivers ----------------------------------------------------------------------------------

TDXDrawDriver::TDXDrawDriver(TCustomDXDraw* owner) : Owner(owner) {
  const TDXDrawOptions o = owner->Options();
  const bool hardwareScreen = o.Has(doFullScreen) && o.Has(doHardware) && !o.Has(doSystemMemory);
  // The selection must come before DriverGUID is read below, because it changes that GUID.
  if (hardwareScreen && o.Has(do3D)) SelectDriver3D(*owner);
  owner->ddraw_ = std::make_unique<TDirectDraw>(hardwareScreen ? owner->DriverGUID() : nullptr);
}

TDXDrawDriver::~TDXDrawDriver() { Finalize(); }

// Palettes and clippers unlist themselves from ddraw_ when deleted, so it goes last. The pointers
// are nulled, so a second run finds nothing to delete.
void TDXDrawDriver::Finalize() {
  TCustomDXDraw& o = *Owner;
  delete o.clipper_;
  o.clipper_ = nullptr;
  delete o.palette_;
  o.palette_ = nullptr;
  delete o.surface_;
  o.surface_ = nullptr;
  delete o.primary_;
  o.primary_ = nullptr;
  o.ddraw_.reset();  // with every other surface, palette and clipper made on it
}

bool TDXDrawDriver::SetSize(int32_t, int32_t) { return false; }

bool TDXDrawDriver::Restore() {
  TCustomDXDraw& o = *Owner;
  if (!o.primary_ || !o.surface_) return false;
  // Both are tried before either result counts. Restored memory has no defined content, hence the
  // fills.
  const bool primary = o.primary_->Restore();
  const bool back = o.surface_->Restore();
  if (!primary || !back) return false;
  o.primary_->Fill(0);
  o.surface_->Fill(0);
  return true;
}

void TDXDrawDriver::MakePalette(uint32_t caps) {
  TCustomDXDraw& o = *Owner;
  o.palette_ = new TDirectDrawPalette(o.ddraw_.get());
  const std::array<PALETTEENTRY, 256> entries = o.PaletteEntries(o.ColorTable);
  o.palette_->CreatePalette(caps, entries.data());
}

void TDXDrawDriverFlip::Initialize() {
  TCustomDXDraw& o = *Owner;
  // Without a 3D device the 3D option stops here, before surfaces for it are made.
  if (o.activeOptions_.Has(do3D)) Initialize3D(o);
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.dwBackBufferCount = 1;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  o.primary_ = new TDirectDrawSurface(o.ddraw_.get());
  if (!o.primary_->CreateSurface(desc)) throw EDXDrawError(Format(MsgCannotMake, NounPrimarySurface));

  o.surface_ = new TDirectDrawSurface(o.ddraw_.get());
  DDSCAPS caps;
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  IDirectDrawSurface* back = nullptr;
  o.primary_->SetResultCode(o.primary_->SurfaceInterface()->GetAttachedSurface(&caps, &back));
  // A flip chain without its back buffer would draw nowhere without a word.
  if (o.primary_->ResultCode() != DD_OK || !back) throw EDXDrawError(Format(MsgCannotMake, NounSurface));
  o.surface_->SetSurfaceInterface(back);
  // GetAttachedSurface added a reference and the surface object took its own, so this one is given
  // back.
  back->Release();

  o.activeOptions_.Exclude(doSystemMemory);
  if (o.surface_->SurfaceDesc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY) o.activeOptions_.Include(doSystemMemory);

  o.clipper_ = new TDirectDrawClipper(o.ddraw_.get());
  MakePalette(DDPCAPS_8BIT | (o.options_.Has(doAllowPalette256) ? DDPCAPS_ALLOW256 : 0));
  o.primary_->SetPalette(o.palette_);
  o.surface_->SetPalette(o.palette_);
}

void TDXDrawDriverFlip::Flip() {
  TCustomDXDraw& o = *Owner;
  if (!o.parentForm_ || !o.site_->FormActive()) return;
  // DirectDraw exchanges the memory behind the two surfaces, so surface_ stays the back buffer and
  // can be drawn on again.
  o.primary_->SetResultCode(o.primary_->SurfaceInterface()->Flip(nullptr, DDFLIP_WAIT));
}

void TDXDrawDriverBlt::Initialize() {
  TCustomDXDraw& o = *Owner;
  if (o.activeOptions_.Has(do3D)) Initialize3D(o);
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  o.primary_ = new TDirectDrawSurface(o.ddraw_.get());
  if (!o.primary_->CreateSurface(desc)) throw EDXDrawError(Format(MsgCannotMake, NounPrimarySurface));

  o.surface_ = new TDirectDrawSurface(o.ddraw_.get());
  o.clipper_ = new TDirectDrawClipper(o.ddraw_.get());
  o.clipper_->SetWindow(o.site_->ControlHandle());
  // The clipper keeps copies to the visible part of the window; without it they would paint over
  // other windows.
  o.primary_->SetClipper(o.clipper_);

  MakePalette(DDPCAPS_8BIT | DDPCAPS_INITIALIZE | (o.activeOptions_.Has(doAllowPalette256) ? DDPCAPS_ALLOW256 : 0));
  o.primary_->SetPalette(o.palette_);
  MakeBackSurface();
}

void TDXDrawDriverBlt::MakeBackSurface() {
  TCustomDXDraw& o = *Owner;
  // The old surface goes first, so that its memory is free for the new one.
  o.surface_->SetSurfaceInterface(nullptr);
  o.activeOptions_.Exclude(doSystemMemory);
  DDSURFACEDESC desc;
  desc.dwSize = 108;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  // A size of 0 becomes 1, so a control without extent still gets a surface.
  desc.dwWidth = static_cast<uint32_t>(std::max(o.surfaceWidth_, 1));
  desc.dwHeight = static_cast<uint32_t>(std::max(o.surfaceHeight_, 1));
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (o.options_.Has(doSystemMemory) ? DDSCAPS_SYSTEMMEMORY : 0);
  if (!o.surface_->CreateSurface(desc)) {
    // The second try asks for system memory, in case video memory could not hold the surface.
    desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    if (!o.surface_->CreateSurface(desc)) throw EDXDrawError(Format(MsgCannotMake, NounSurface));
  }
  // activeOptions_ records where the surface really lies, not what was asked for.
  if (!(o.surface_->SurfaceDesc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY)) o.activeOptions_.Include(doSystemMemory);
  o.surface_->SetPalette(o.palette_);
  o.surface_->Fill(0);
}

void TDXDrawDriverBlt::Flip() {
  TCustomDXDraw& o = *Owner;
  POINT p = o.site_->ClientOrigin(o);
  RECT dest;
  if (!o.activeOptions_.Has(doStretch)) {
    if (o.activeOptions_.Has(doCenter)) {
      // In a control 640 wide, a surface of 320 moves right by 160, and one of 800 moves left by
      // 80, overlapping both sides evenly.
      p.x += (o.width_ - o.surface_->Width()) / 2;
      p.y += (o.height_ - o.surface_->Height()) / 2;
    }
    dest = Bounds(p.x, p.y, o.surface_->Width(), o.surface_->Height());
  } else {
    dest = Bounds(p.x, p.y, o.width_, o.height_);
  }
  if (o.activeOptions_.Has(doWaitVBlank))
    o.ddraw_->SetResultCode(o.ddraw_->DirectDrawInterface()->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr));
  DDBLTFX fx;
  fx.dwSize = 100;
  const RECT source = o.surface_->ClientRect();
  // With doStretch the two rectangles can differ in size, and Blt then scales the picture.
  o.primary_->Blt(&dest, o.surface_, &source, DDBLT_WAIT, fx);
}

bool TDXDrawDriverBlt::SetSize(int32_t width, int32_t height) {
  TCustomDXDraw& o = *Owner;
  o.surfaceWidth_ = width;
  o.surfaceHeight_ = height;
  HoldScope hold(o.RestoreHold);
  // Receivers and handler let go of the old surface before MakeBackSurface replaces it, and are
  // told of the new one afterwards.
  o.NotifyEventList(dxntFinalizeSurface);
  if (o.calledDoInitializeSurface_) {
    o.calledDoInitializeSurface_ = false;
    o.DoFinalizeSurface();
  }
  MakeBackSurface();
  o.NotifyEventList(dxntInitializeSurface);
  o.calledDoInitializeSurface_ = true;
  o.DoInitializeSurface();
  return true;
}
