#pragma once
// The display component: the control through which a form owns the screen. It makes
// the DirectDraw object, takes the display (exclusive full screen in a display mode,
// or a normal window), makes the primary and back surfaces, a palette and a clipper,
// presents each frame (flip chain or a copy into the window), restores lost surfaces
// and tells its owner and its registered receivers about every step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/dx/DXClass.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXDrawsDisplay.h"
#include "platform/Exceptions.h"

class EDXDrawError : public Exception {
  using Exception::Exception;
};

enum TDXDrawOption : uint32_t {
  doFullScreen,
  doNoWindowChange,
  doAllowReboot,
  doWaitVBlank,
  doAllowPalette256,
  doSystemMemory,
  doStretch,
  doCenter,
  doFlip,
  do3D,
  doHardware,
  doRetainedMode,
  doSelectDriver,
  doZBuffer,
  doRGB,
  doMono,
  doDither,
};

// A set of options, one bit each.
class TDXDrawOptions {
 public:
  constexpr TDXDrawOptions() = default;
  constexpr TDXDrawOptions(std::initializer_list<TDXDrawOption> options) {
    for (TDXDrawOption o : options) bits_ |= 1u << o;
  }
  constexpr bool Has(TDXDrawOption o) const { return (bits_ >> o) & 1; }
  constexpr TDXDrawOptions& Include(TDXDrawOption o) {
    bits_ |= 1u << o;
    return *this;
  }
  constexpr TDXDrawOptions& Exclude(TDXDrawOption o) {
    bits_ &= ~(1u << o);
    return *this;
  }
  constexpr TDXDrawOptions operator&(TDXDrawOptions o) const { return FromBits(bits_ & o.bits_); }
  constexpr TDXDrawOptions operator|(TDXDrawOptions o) const { return FromBits(bits_ | o.bits_); }
  constexpr TDXDrawOptions operator-(TDXDrawOptions o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr uint32_t Bits() const { return bits_; }
  friend constexpr bool operator==(TDXDrawOptions, TDXDrawOptions) = default;

 private:
  static constexpr TDXDrawOptions FromBits(uint32_t b) {
    TDXDrawOptions o;
    o.bits_ = b;
    return o;
  }
  uint32_t bits_ = 0;
};

// The options that only a 3D device uses.
inline constexpr TDXDrawOptions DXDraw3DOptions{doHardware, doRetainedMode, doSelectDriver, doZBuffer,
                                                doRGB,      doMono,         doDither};

enum TDXDrawNotifyType : uint32_t {
  dxntDestroying,
  dxntInitializing,
  dxntInitialize,
  dxntInitializeSurface,
  dxntFinalize,
  dxntFinalizeSurface,
  dxntRestore,
  dxntSetSurfaceSize,
};

class TCustomDXDraw;
// A receiver of notifications: a procedure and the object it works for.
using TDXDrawNotifyProc = void (*)(void* data, TCustomDXDraw* sender, TDXDrawNotifyType kind);
using TDXDrawEvent = std::function<void(TCustomDXDraw* sender)>;

// What the component needs of the window layer around it. The default stands for the
// program's one window, whose client area is what the primary surface shows: form and
// control live in that window, the control's client origin is its place on the form,
// and without a window (headless) the form counts as active.
class TDXDrawSite {
 public:
  virtual ~TDXDrawSite() = default;
  virtual platform::HWND FormHandle();
  virtual platform::HWND ControlHandle();
  virtual bool FormActive();
  virtual platform::POINT ClientOrigin(const TCustomDXDraw& control);
  virtual void InvalidateParent() {}
};

// ---- Drivers --------------------------------------------------------------------------------
class TDXDrawDriver {
 public:
  // Makes the DirectDraw object (after the 3D driver selection when it applies).
  explicit TDXDrawDriver(TCustomDXDraw* owner);
  // Frees the 3D objects, clipper, palette, surfaces and the DirectDraw object.
  virtual ~TDXDrawDriver();
  TDXDrawDriver(const TDXDrawDriver&) = delete;
  TDXDrawDriver& operator=(const TDXDrawDriver&) = delete;

  virtual void Initialize() = 0;
  virtual void Flip() = 0;
  virtual bool SetSize(int32_t width, int32_t height);
  // Restores the primary and the back surface; fills both with 0 when both succeed.
  bool Restore();

 protected:
  void Finalize();
  // The palette made from the component's colour table with these caps.
  void MakePalette(uint32_t caps);
  TCustomDXDraw* Owner;
};

// Full screen: a primary flip chain with one back buffer.
class TDXDrawDriverFlip : public TDXDrawDriver {
 public:
  using TDXDrawDriver::TDXDrawDriver;
  void Initialize() override;
  void Flip() override;
};

// Windowed (and full screen without flipping): a clipped primary and an off-screen
// back surface copied into the control's place.
class TDXDrawDriverBlt : public TDXDrawDriver {
 public:
  using TDXDrawDriver::TDXDrawDriver;
  void Initialize() override;
  void Flip() override;
  bool SetSize(int32_t width, int32_t height) override;

 private:
  void MakeBackSurface();
};

// ---- The component --------------------------------------------------------------------------
class TCustomDXDraw : public platform::WndProcHost {
 public:
  TCustomDXDraw();
  ~TCustomDXDraw() override;

  // The form the component sits on (null: none). Hooks the form's messages.
  void SetParent(platform::WndProcHost* form);
  platform::WndProcHost* ParentForm() const { return parentForm_; }
  void SetSite(TDXDrawSite* site) { site_ = site ? site : &defaultSite_; }
  TDXDrawSite& Site() const { return *site_; }

  // Bounds of the control on its form.
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // After the stored settings are read: takes the control size, and initialises
  // when AutoInitialize asks for it.
  void Loaded();

  void Initialize();
  void Finalize();
  void Flip();
  void Restore();
  bool CanDraw();
  void Paint();
  void SetCooperativeLevel();

  bool AutoInitialize = true;
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TDXDrawOptions Options() const { return options_; }
  void SetOptions(TDXDrawOptions value);
  TDXDrawOptions ActiveOptions() const { return activeOptions_; }
  TDirectDrawDisplay& Display() { return display_; }
  void SetDisplay(const TDirectDrawDisplay& value) { display_.Assign(value); }

  int32_t SurfaceWidth() const;
  int32_t SurfaceHeight() const;
  void SetSurfaceWidth(int32_t value);
  void SetSurfaceHeight(int32_t value);
  void SetSize(int32_t width, int32_t height);
  // While stored settings are read, sizes are only stored.
  bool Loading = false;

  void RegisterNotifyEvent(TDXDrawNotifyProc proc, void* data);
  void UnRegisterNotifyEvent(TDXDrawNotifyProc proc, void* data);
  void NotifyEventList(TDXDrawNotifyType kind);

  bool Initialized() const { return initialized_; }
  bool InitializeCalled() const { return initializeCalled_; }
  int32_t RestoreHold = 0;

  TDXDrawDriver* Driver() const { return driver_.get(); }
  const platform::GUID* DriverGUID() const { return driverGuid_ ? &driverGuidCopy_ : nullptr; }
  void SetDriverGUID(const platform::GUID* guid);
  TDirectDraw* DDraw() const { return ddraw_.get(); }
  TDirectDrawClipper* Clipper() const { return clipper_; }
  TDirectDrawPalette* Palette() const { return palette_; }
  TDirectDrawSurface* Primary() const { return primary_; }
  TDirectDrawSurface* Surface() const { return surface_; }

  std::array<platform::RGBQUAD, 256> ColorTable{};
  std::array<platform::RGBQUAD, 256> InitialColorTable{};
  // Loads a colour table into the palette.
  void UpdatePalette(const std::array<platform::RGBQUAD, 256>& table);

  TDXDrawEvent OnFinalize, OnFinalizeSurface, OnInitialize, OnInitializeSurface, OnInitializing, OnRestoreSurface;

 protected:
  virtual void DoFinalize();
  virtual void DoFinalizeSurface();
  virtual void DoInitialize();
  virtual void DoInitializeSurface();
  virtual void DoInitializing();
  virtual void DoRestoreSurface();
  // Window re-creation and the palette query of the control's window.
  void WndProc(platform::TMessage& m) override;

 private:
  friend class TDXDrawDriver;
  friend class TDXDrawDriverFlip;
  friend class TDXDrawDriverBlt;
  void FormHook(platform::TMessage& m, const platform::TWndMethod& formProc);
  // Palette entries from a colour table, with the system colours unless the whole
  // palette is the program's.
  std::array<platform::PALETTEENTRY, 256> PaletteEntries(const std::array<platform::RGBQUAD, 256>& table) const;

  TDXDrawSite defaultSite_;
  TDXDrawSite* site_ = &defaultSite_;
  platform::WndProcHost* parentForm_ = nullptr;
  std::unique_ptr<TControlSubClass> formHook_;
  int32_t left_ = 0, top_ = 0, width_ = 100, height_ = 100;

  bool autoSize_ = true;
  bool calledDoInitialize_ = false, calledDoInitializeSurface_ = false;
  bool initialized_ = false, initializeCalled_ = false, driverMade_ = false, busy_ = false;
  TDXDrawOptions options_, activeOptions_;
  TDirectDrawDisplay display_{this};
  int32_t surfaceWidth_ = 0, surfaceHeight_ = 0;

  struct Receiver {
    TDXDrawNotifyProc Proc;
    void* Data;
  };
  std::vector<Receiver> notifyList_;

  std::unique_ptr<TDXDrawDriver> driver_;
  bool driverGuid_ = false;
  platform::GUID driverGuidCopy_{};
  std::unique_ptr<TDirectDraw> ddraw_;
  TDirectDrawClipper* clipper_ = nullptr;
  TDirectDrawPalette* palette_ = nullptr;
  TDirectDrawSurface* primary_ = nullptr;
  TDirectDrawSurface* surface_ = nullptr;
};

class TDXDraw : public TCustomDXDraw {
 public:
  using TCustomDXDraw::TCustomDXDraw;
};

// The 3D parts, which need a 3D device; none exists, so both report "3D device not
// found" when the 3D option is in force.
void SelectDriver3D(TCustomDXDraw& dxDraw);
void Initialize3D(TCustomDXDraw& dxDraw);
