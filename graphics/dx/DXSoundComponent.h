#pragma once
// The sound component: the part of a form that owns its DirectSound object and
// primary buffer, sets the cooperative level on the form (again after the form's
// window is re-created) and announces initialisation, finalisation and restoration
// through its events.
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/dx/DXClass.h"
#include "graphics/dx/DXSounds.h"

enum TDXSoundOption : uint32_t { soGlobalFocus, soStickyFocus, soExclusive, soWritePrimary };

class TDXSoundOptions {
 public:
  constexpr TDXSoundOptions() = default;
  constexpr TDXSoundOptions(std::initializer_list<TDXSoundOption> options) {
    for (TDXSoundOption o : options) bits_ |= 1u << o;
  }
  constexpr bool Has(TDXSoundOption o) const { return (bits_ >> o) & 1; }
  constexpr uint32_t Bits() const { return bits_; }
  static constexpr TDXSoundOptions FromBits(uint32_t bits) {
    TDXSoundOptions o;
    o.bits_ = bits;
    return o;
  }
  friend constexpr bool operator==(TDXSoundOptions, TDXSoundOptions) = default;

 private:
  uint32_t bits_ = 0;
};

class TCustomDXSound;
using TDXSoundEvent = std::function<void(TCustomDXSound* sender)>;

// The DirectSound object of the component: a lost buffer restores the component.
class TDXSoundDirectSound : public TDirectSound {
 public:
  TDXSoundDirectSound(const platform::GUID* driver, TCustomDXSound* owner) : TDirectSound(driver), DXSound(owner) {}
  TCustomDXSound* DXSound;

 protected:
  void DoRestoreBuffer() override;
};

class TCustomDXSound {
 public:
  TCustomDXSound() = default;
  virtual ~TCustomDXSound();
  TCustomDXSound(const TCustomDXSound&) = delete;
  TCustomDXSound& operator=(const TCustomDXSound&) = delete;

  // The form the component sits on; Initialize needs one ("Form not found").
  void SetOwnerForm(platform::WndProcHost* form) { ownerForm_ = form; }
  platform::WndProcHost* Form() const { return form_; }

  // Raises EDXSoundError "Form not found" or "Primary Buffer cannot be made",
  // EDirectSoundError "DirectSound cannot be initialized"; a failure leaves the
  // component finalised.
  void Initialize();
  void Finalize();
  void Restore();
  // After the stored settings are read: initialises when AutoInitialize is set,
  // ignoring a failure.
  void Loaded();

  // The focus options act at once; exclusive and write-primary at the next
  // initialisation.
  TDXSoundOptions Options() const { return options_; }
  void SetOptions(TDXSoundOptions value);
  TDXSoundOptions NowOptions() const { return nowOptions_; }
  bool AutoInitialize = true;
  bool Initialized() const { return initialized_; }
  TDXSoundDirectSound* DirectSound() const { return directSound_.get(); }
  TDirectSoundBuffer* Primary() const { return primary_.get(); }
  const platform::GUID* DriverGuid = nullptr;

  TDXSoundEvent OnFinalize, OnInitialize, OnInitializing, OnRestore;

 protected:
  virtual void DoFinalize();
  virtual void DoInitialize();
  virtual void DoInitializing();
  virtual void DoRestore();

 private:
  void SetForm(platform::WndProcHost* form);
  void ApplyCooperativeLevel();
  platform::WndProcHost* ownerForm_ = nullptr;
  platform::WndProcHost* form_ = nullptr;
  std::unique_ptr<TControlSubClass> subClass_;
  std::unique_ptr<TDXSoundDirectSound> directSound_;
  std::unique_ptr<TDirectSoundBuffer> primary_;
  TDXSoundOptions options_, nowOptions_;
  bool initialized_ = false;
  bool internalInitialized_ = false;
  bool calledDoInitialize_ = false;
};

class TDXSound : public TCustomDXSound {};
