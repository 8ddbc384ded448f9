/*
 * Runs the life of a form's sound: initialisation builds the DirectSound object and its primary
 * buffer, hooks the form's messages and raises the events, and finalisation undoes this. The
 * wanted options are kept apart from those in force, and the two are made equal while the
 * component is down. Three flags record how far initialisation came, so that finalisation can also
 * unwind one that failed halfway.
 */
#include "graphics/dx/DXSoundComponent.h"

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"

using namespace platform;

void TDXSoundDirectSound::DoRestoreBuffer() {
  if (DXSound) DXSound->Restore();
}

// Virtual calls made from here reach this class's DoFinalize, not an override, so a derived class
// that needs its own must call Finalize in its own destructor.
TCustomDXSound::~TCustomDXSound() { Finalize(); }

void TCustomDXSound::SetOptions(TDXSoundOptions value) {
  options_ = value;
  if (!initialized_) {
    nowOptions_ = value;
    return;
  }
  // Exclusive and write-primary stay as they were until the next initialisation.
  const uint32_t live = (1u << soGlobalFocus) | (1u << soStickyFocus);
  // With bits 0 and 1 live, a wanted 0101 over a current 1000 gives 0001 | 1000 = 1001: global
  // focus is taken, exclusive waits and write-primary stays.
  nowOptions_ = TDXSoundOptions::FromBits((value.Bits() & live) | (nowOptions_.Bits() & ~live));
  directSound_->GlobalFocus = nowOptions_.Has(soGlobalFocus);
  directSound_->StickyFocus = nowOptions_.Has(soStickyFocus);
}

void TCustomDXSound::Initialize() {
  Finalize();
  if (!ownerForm_) throw EDXSoundError(MsgFormNotFound);
  DoInitializing();
  // Set before anything is made, because Finalize returns at once without it and the handler below
  // relies on Finalize to clean up.
  internalInitialized_ = true;
  try {
    directSound_ = std::make_unique<TDXSoundDirectSound>(DriverGuid, this);
    directSound_->GlobalFocus = nowOptions_.Has(soGlobalFocus);
    directSound_->StickyFocus = nowOptions_.Has(soStickyFocus);
    primary_ = std::make_unique<TDirectSoundBuffer>(directSound_.get());
    DSBUFFERDESC desc;
    desc.dwSize = 20;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    if (!primary_->CreateBuffer(desc)) throw EDXSoundError(Format(MsgCannotMake, NounPrimaryBuffer));
    // Must come before SetForm, since ApplyCooperativeLevel does nothing until this is set.
    initialized_ = true;
    SetForm(ownerForm_);
    // Set ahead of the call so that an OnInitialize handler that throws is still matched by
    // DoFinalize.
    calledDoInitialize_ = true;
    DoInitialize();
    Restore();
  } catch (...) {
    Finalize();
    throw;
  }
}

void TCustomDXSound::SetForm(WndProcHost* form) {
  form_ = form;
  subClass_.reset();
  if (form_)
    subClass_ = std::make_unique<TControlSubClass>(form_, [this](TMessage& m, const TWndMethod& next) {
      next(m);
      // A re-created window needs the cooperative level again.
      if (m.Msg == WM_CREATE) ApplyCooperativeLevel();
    });
  ApplyCooperativeLevel();
}

void TCustomDXSound::ApplyCooperativeLevel() {
  if (!initialized_) return;
  uint32_t level = DSSCL_NORMAL;
  // Write-primary wins when exclusive is set as well.
  if (nowOptions_.Has(soWritePrimary))
    level = DSSCL_WRITEPRIMARY;
  else if (nowOptions_.Has(soExclusive))
    level = DSSCL_EXCLUSIVE;
  directSound_->SetResultCode(directSound_->ISound()->SetCooperativeLevel(nullptr, level));
}

void TCustomDXSound::Restore() {
  if (initialized_) DoRestore();
}

void TCustomDXSound::Finalize() {
  if (!internalInitialized_) return;
  subClass_.reset();
  if (calledDoInitialize_) {
    calledDoInitialize_ = false;
    DoFinalize();
  }
  initialized_ = internalInitialized_ = false;
  // With initialized_ now false this copies the options whole, so exclusive and write-primary
  // changes that were waiting are in force for the next Initialize.
  SetOptions(options_);
  // The buffer is released before the DirectSound object it was made on.
  primary_.reset();
  directSound_.reset();
}

void TCustomDXSound::Loaded() {
  if (!AutoInitialize) return;
  try {
    Initialize();
  } catch (const std::exception&) {
    // A form without sound still opens.
  }
}

void TCustomDXSound::DoFinalize() {
  if (OnFinalize) OnFinalize(this);
}
void TCustomDXSound::DoInitialize() {
  if (OnInitialize) OnInitialize(this);
}
void TCustomDXSound::DoInitializing() {
  if (OnInitializing) OnInitializing(this);
}
void TCustomDXSound::DoRestore() {
  if (OnRestore) OnRestore(this);
}
