/*
 * Wraps the DirectSound object and its buffers, keeping the result code of the calls made on them.
 * Buffers enter themselves in the object's list when constructed and leave it when destroyed, and
 * the object clears the back pointers of those that outlive it, so either side may go first. A
 * buffer's Check passes its last result to the object, where a lost buffer starts the restoration.
 * Playback calls report failure as false, while using a buffer that was never made raises an
 * error.
 */
#include "graphics/dx/DXSounds.h"

#include <algorithm>
#include <cstring>

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"

using namespace platform;

// ---- TDirectSound -------------------------------------------------------------------

TDirectSound::TDirectSound(const GUID* driver) {
  using TCreate = HRESULT (*)(const GUID*, IDirectSound**, void*);
  auto create = reinterpret_cast<TCreate>(GetLibraryProc("DSound.dll", "DirectSoundCreate"));
  IDirectSound* ds = nullptr;
  SetResultCode(create(driver, &ds, nullptr));
  // A success code without an object counts as a failure too.
  if (ResultCode() != DS_OK || !ds) throw EDirectSoundError(Format(MsgCannotInitialize, NounDirectSound));
  ds_ = ds;
}

TDirectSound::~TDirectSound() {
  // The buffers belong to their makers; they only stop pointing here.
  for (TDirectSoundBuffer* b : buffers_) b->ds_ = nullptr;
  if (ds_) ds_->Release();
}

IDirectSound* TDirectSound::ISound() const {
  if (!ds_) throw EDirectSoundError(Format(MsgNotMade, "IDirectSound"));
  return ds_;
}

void TDirectSound::BufferResult(HRESULT result) {
  // Buffers found lost while a restoration is running do not start another one inside it.
  if (result != DSERR_BUFFERLOST || restoring_) return;
  restoring_ = true;
  try {
    DoRestoreBuffer();
  } catch (...) {
    // Left set, the flag would make later losses go unnoticed.
    restoring_ = false;
    throw;
  }
  restoring_ = false;
}

// ---- TDirectSoundBuffer -------------------------------------------------------------

TDirectSoundBuffer::TDirectSoundBuffer(TDirectSound* directSound) : ds_(directSound) {
  if (ds_) ds_->buffers_.push_back(this);
}

TDirectSoundBuffer::~TDirectSoundBuffer() {
  DropBuffer();
  if (ds_) std::erase(ds_->buffers_, this);
}

IDirectSoundBuffer* TDirectSoundBuffer::IBuffer() const {
  if (!buffer_) throw EDirectSoundBufferError(Format(MsgNotMade, "IDirectSoundBuffer"));
  return buffer_;
}

void TDirectSoundBuffer::DropBuffer() {
  if (buffer_) buffer_->Release();
  buffer_ = nullptr;
}

bool TDirectSoundBuffer::Store(HRESULT result) {
  SetResultCode(result);
  return result == DS_OK;
}

void TDirectSoundBuffer::Check() {
  if (ds_) ds_->BufferResult(ResultCode());
}

bool TDirectSoundBuffer::CreateBuffer(const DSBUFFERDESC& desc) {
  // The old buffer goes first, so a failed creation leaves none rather than the previous one.
  DropBuffer();
  if (!ds_) return Store(DSERR_INVALIDCALL);
  IDirectSoundBuffer* b = nullptr;
  const HRESULT r = ds_->ISound()->CreateSoundBuffer(&desc, &b, nullptr);
  // The object and the buffer both record the result, so either can be asked why a creation
  // failed.
  ds_->SetResultCode(r);
  if (!Store(r)) return false;
  buffer_ = b;
  return true;
}

namespace {

// Sticky focus wins when both are set. The flags are read when a buffer is made, so a later change
// of focus reaches only buffers created after it.
uint32_t FocusFlags(const TDirectSound* ds) {
  if (!ds) return 0;
  if (ds->StickyFocus) return DSBCAPS_STICKYFOCUS;
  return ds->GlobalFocus ? DSBCAPS_GLOBALFOCUS : 0;
}

}  // namespace

void TDirectSoundBuffer::CreateStaticBuffer(const WAVEFORMATEX& format, uint32_t size) {
  DSBUFFERDESC desc;
  desc.dwSize = 20;
  desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | FocusFlags(ds_);
  desc.dwBufferBytes = size;
  desc.lpwfxFormat = &format;
  if (!CreateBuffer(desc)) throw EDirectSoundBufferError(Format(MsgCannotMake, NounSoundBuffer));
}

void TDirectSoundBuffer::LoadFromMemory(const WAVEFORMATEX& format, const void* data, uint32_t size) {
  CreateStaticBuffer(format, size);
  // Without data the buffer exists but its contents are not set; the caller fills it through Lock
  // and Unlock.
  if (!data) return;
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (!Lock(0, size, p1, n1, p2, n2)) {
    // A buffer that could not be filled is not kept, so HasBuffer is false after the error.
    DropBuffer();
    throw EDirectSoundBufferError(Format(MsgCannotLock, NounSoundBuffer));
  }
  std::memcpy(p1, data, n1);
  // A lock can come back in two pieces when it wraps past the buffer's end; the second continues
  // the data where the first stopped, n1 bytes in.
  if (p2) std::memcpy(p2, static_cast<const uint8_t*>(data) + n1, n2);
  Unlock(p1, n1, p2, n2);
}

void TDirectSoundBuffer::Assign(const TWave* wave) {
  if (!wave) {
    DropBuffer();
    return;
  }
  LoadFromMemory(wave->Format(), wave->SampleData(), uint32_t(wave->SampleBytes()));
}

// Makes a DirectSound duplicate, which shares the sample memory of the source but has its own play
// position, volume and pan. Writing samples into one therefore changes what the other plays.
void TDirectSoundBuffer::Assign(const TDirectSoundBuffer* source) {
  if (!source || !source->buffer_) {
    DropBuffer();
    return;
  }
  if (source == this || !ds_) return;
  IDirectSoundBuffer* duplicate = nullptr;
  ds_->SetResultCode(ds_->ISound()->DuplicateSoundBuffer(source->buffer_, &duplicate));
  // The present buffer is dropped only once the duplicate exists, so a refusal leaves it playable.
  if (ds_->ResultCode() != DS_OK) return;
  DropBuffer();
  buffer_ = duplicate;
}

bool TDirectSoundBuffer::Lock(uint32_t offset, uint32_t size, void*& part1, uint32_t& bytes1, void*& part2,
                              uint32_t& bytes2) {
  // Cleared first so that a refused lock hands back null pointers and zero lengths.
  part1 = part2 = nullptr;
  bytes1 = bytes2 = 0;
  return Store(IBuffer()->Lock(offset, size, &part1, &bytes1, &part2, &bytes2, 0));
}

bool TDirectSoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
  return Store(IBuffer()->Unlock(part1, bytes1, part2, bytes2));
}

bool TDirectSoundBuffer::Play(bool loop) { return Store(IBuffer()->Play(0, 0, loop ? DSBPLAY_LOOPING : 0)); }

bool TDirectSoundBuffer::Stop() { return Store(IBuffer()->Stop()); }

// A failed query returns 0, which looks the same as the start of the buffer; the result code tells
// them apart.
uint32_t TDirectSoundBuffer::PlayCursor() {
  uint32_t play = 0;
  Store(IBuffer()->GetCurrentPosition(&play, nullptr));
  return play;
}

bool TDirectSoundBuffer::SetCurrentPosition(uint32_t offset) { return Store(IBuffer()->SetCurrentPosition(offset)); }

bool TDirectSoundBuffer::SetFormat(const WAVEFORMATEX& format) { return Store(IBuffer()->SetFormat(&format)); }

bool TDirectSoundBuffer::SetVolume(int32_t value) {
  // Out-of-range values are pulled to the nearest limit: 500 plays as 0 and -20000 as -10000.
  return Store(IBuffer()->SetVolume(std::clamp(value, DSBVOLUME_MIN, DSBVOLUME_MAX)));
}

bool TDirectSoundBuffer::SetPan(int32_t value) { return Store(IBuffer()->SetPan(value)); }
