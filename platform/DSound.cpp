/*
 * Gives the sound classes DirectSound-shaped objects whose buffers are voices of one shared mixer.
 * An IDirectSound checks the descriptor and builds a voice, the buffer registers it with the
 * mixer, and later calls change that voice's fields directly. Calls that depend on the playing
 * state go through Tick or advance the mixer themselves first, so that cursors and status are
 * current. A primary buffer has a voice without data that is not given to the mixer, so it makes
 * no sound of its own.
 */
#include "platform/DSound.h"

#include <algorithm>

namespace platform {

namespace {

TVoiceFormat VoiceFormatOf(const WAVEFORMATEX& f) {
  // The casts lose nothing for a format that PlayableFormat has passed, as its rate is at most
  // 192000.
  return TVoiceFormat{int32_t(f.nSamplesPerSec), int32_t(f.nChannels), int32_t(f.wBitsPerSample)};
}

// Every DirectSound object of the program plays into one mixer and one device, as
// the system mixes every program's sound into its one card: the game's effects and
// speech and its music tracks are heard together, and a recording hears them all.
// The mixer lives while an object or buffer holds it.
std::shared_ptr<TAudioMixer> SharedMixer() {
  // Held weakly, so the static does not keep the device open: once the last object and buffer are
  // gone the mixer goes too, and the next call opens a device again.
  static std::weak_ptr<TAudioMixer> shared;
  std::shared_ptr<TAudioMixer> mixer = shared.lock();
  if (!mixer) {
    mixer = std::make_shared<TAudioMixer>(OpenAudioDevice(TAudioMixer::OutputRate));
    shared = mixer;
  }
  return mixer;
}

// A write cursor this far ahead of the play cursor: the part the mixer may already
// have taken.
constexpr uint32_t WriteLeadFrames = TAudioMixer::OutputRate / 100;

}  // namespace

// The block alignment must agree with the other fields, for example 2 channels * 16 bits / 8 = 4
// bytes. nAvgBytesPerSec and cbSize are not looked at.
bool PlayableFormat(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 100 && f.nSamplesPerSec <= 192000 &&
         f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

std::string UnplayableFormatText(const WAVEFORMATEX& f) {
  return "Format " + std::to_string(f.wFormatTag) + ", " + std::to_string(f.nChannels) + " Kanäle, " +
         std::to_string(f.wBitsPerSample) + " Bit, " + std::to_string(f.nSamplesPerSec) + " Hz, Blöcke zu " +
         std::to_string(f.nBlockAlign) + " Bytes; abgespielt wird nur PCM (Format 1) mit 1 oder 2 Kanälen, " +
         "8 oder 16 Bit und 100 bis 192000 Hz";
}

// ---- IDirectSoundBuffer -----------------------------------------------------------

IDirectSoundBuffer::IDirectSoundBuffer(IDirectSound* owner, std::shared_ptr<TMixVoice> voice, WAVEFORMATEX format,
                                       bool primary)
    : voice_(std::move(voice)), format_(format), primary_(primary) {
  // The buffer shares the mixer itself and keeps no pointer to its owner, so it can outlive the
  // IDirectSound that made it.
  mixer_ = std::shared_ptr<TAudioMixer>(owner->mixer_);
  if (!primary_) mixer_->Add(voice_);
}

// A pending loss is reported once and cleared, and the mixer is not advanced in that call. Callers
// return at once on any nonzero result, so the operation they were asked for is not carried out
// and has to be repeated.
HRESULT IDirectSoundBuffer::Tick() {
  if (lost_) {
    lost_ = false;
    return DSERR_BUFFERLOST;
  }
  mixer_->Advance();
  return DS_OK;
}

uint32_t IDirectSoundBuffer::Bytes() const { return voice_->Data ? uint32_t(voice_->Data->size()) : 0; }

HRESULT IDirectSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
  if (HRESULT r = Tick()) return r;
  const uint32_t bytes = Bytes();
  // The primary buffer has no bytes, so the zero check also keeps the modulo from dividing by
  // zero.
  const uint32_t at = primary_ || bytes == 0 ? 0 : voice_->PlayByte() % bytes;
  if (play) *play = at;
  if (write) {
    // The lead is frames turned into bytes of this buffer's format, and is zero while stopped. It
    // is capped at bytes - 1 so that a short buffer's write cursor does not come round to the play
    // cursor. With 1000 bytes, play at 990 and a lead of 40, write is (990 + 40) % 1000 = 30.
    const uint32_t lead = voice_->Playing ? WriteLeadFrames * uint32_t(std::max(1, voice_->Format.BlockAlign())) : 0;
    *write = bytes == 0 ? 0 : (at + std::min(lead, bytes - 1)) % bytes;
  }
  return DS_OK;
}

// Does not go through Tick: a loss is shown here without being cleared, so it stays pending until
// Restore or a call that uses Tick.
HRESULT IDirectSoundBuffer::GetStatus(uint32_t* status) {
  if (!status) return DSERR_INVALIDPARAM;
  if (lost_) {
    *status = DSBSTATUS_BUFFERLOST;
    return DS_OK;
  }
  mixer_->Advance();
  *status = (voice_->Playing ? DSBSTATUS_PLAYING : 0) | (voice_->Playing && voice_->Looping ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                                 uint32_t* bytes2, uint32_t flags) {
  if (HRESULT r = Tick()) return r;
  if (primary_ || !part1 || !bytes1) return DSERR_INVALIDCALL;
  const uint32_t size = Bytes();
  // The write cursor replaces the caller's offset, so this must come before the range check.
  if (flags & DSBLOCK_FROMWRITECURSOR) GetCurrentPosition(nullptr, &offset);
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  uint8_t* base = voice_->Data->data();
  // A range running past the end is split in two. With size 1000, offset 900 and 300 bytes, part1
  // is 100 bytes at 900 and part2 is 200 bytes at the start.
  const uint32_t first = std::min(bytes, size - offset);
  *part1 = base + offset;
  *bytes1 = first;
  const uint32_t second = bytes - first;
  if (part2) *part2 = second > 0 ? base : nullptr;
  if (bytes2) *bytes2 = second;
  // A range that wraps needs both second outputs, or the caller would not learn of the rest.
  if (second > 0 && (!part2 || !bytes2)) return DSERR_INVALIDPARAM;
  return DS_OK;
}

// Lock hands out pointers into the voice's own bytes, so there is nothing to copy back here.
HRESULT IDirectSoundBuffer::Unlock(void*, uint32_t, void*, uint32_t) { return primary_ ? DSERR_INVALIDCALL : DS_OK; }

HRESULT IDirectSoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
  if (HRESULT r = Tick()) return r;
  voice_->Looping = (flags & DSBPLAY_LOOPING) != 0;
  // The position is left alone, so playing goes on from where the voice stands. On the primary
  // buffer the call succeeds but Playing stays false.
  voice_->Playing = !primary_ && Bytes() > 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  if (HRESULT r = Tick()) return r;
  voice_->Playing = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(uint32_t offset) {
  if (HRESULT r = Tick()) return r;
  if (primary_) return DSERR_INVALIDCALL;
  // The max keeps offset 0 valid even for a voice without bytes.
  if (offset >= std::max(1u, Bytes())) return DSERR_INVALIDPARAM;
  voice_->SetPlayByte(offset);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  if (!primary_) return DSERR_INVALIDCALL;
  if (!format || !PlayableFormat(*format)) return DSERR_BADFORMAT;
  format_ = *format;  // the mixer keeps its own output format and converts to it
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format) {
  if (!format) return DSERR_INVALIDPARAM;
  *format = format_;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(int32_t volume) {
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  // The range is checked before Tick, so a refused value does not use up a pending loss; SetPan
  // and SetFrequency keep the same order.
  if (HRESULT r = Tick()) return r;
  voice_->Volume = volume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(int32_t* volume) {
  if (!volume) return DSERR_INVALIDPARAM;
  *volume = voice_->Volume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(int32_t pan) {
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  if (HRESULT r = Tick()) return r;
  voice_->Pan = pan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(uint32_t frequency) {
  // 0 is let through and stored as it is; in DirectSound it stands for the buffer's original rate.
  if (frequency != 0 && (frequency < 100 || frequency > 200000)) return DSERR_INVALIDPARAM;
  if (HRESULT r = Tick()) return r;
  voice_->Frequency = int32_t(frequency);
  return DS_OK;
}

// Only the flag is reset: the sample bytes were not touched by the loss and need no refilling.
HRESULT IDirectSoundBuffer::Restore() {
  lost_ = false;
  return DS_OK;
}

// ---- IDirectSound -----------------------------------------------------------------

IDirectSound::IDirectSound() : mixer_(SharedMixer()) {}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) {
  // The descriptor of this interface version is 20 bytes on the original system
  // (no 3D algorithm field); the size of our own record is taken too.
  if (!desc || !buffer || outer || (desc->dwSize != 20 && desc->dwSize != sizeof(DSBUFFERDESC)))
    return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  auto voice = std::make_shared<TMixVoice>();
  if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // The primary buffer takes its format from the mixer, so a size or format in the descriptor is
    // an error.
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
    // Two channels of 16 bits make 4 bytes a frame, hence the rate * 4 for the bytes per second.
    WAVEFORMATEX primary{WAVE_FORMAT_PCM, 2, TAudioMixer::OutputRate, TAudioMixer::OutputRate * 4, 4, 16, 0};
    *buffer = new IDirectSoundBuffer(this, std::move(voice), primary, true);
    return DS_OK;
  }
  if (!desc->lpwfxFormat) return DSERR_INVALIDPARAM;
  if (!PlayableFormat(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
  if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
  voice->Format = VoiceFormatOf(*desc->lpwfxFormat);
  // 8-bit PCM is unsigned with its middle at 128, while 16-bit PCM is signed around 0; zeros in an
  // 8-bit buffer would be full deflection.
  const uint8_t silence = desc->lpwfxFormat->wBitsPerSample == 8 ? 128 : 0;
  voice->Data = std::make_shared<std::vector<uint8_t>>(desc->dwBufferBytes, silence);
  *buffer = new IDirectSoundBuffer(this, std::move(voice), *desc->lpwfxFormat, false);
  return DS_OK;
}

HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) {
  if (!original || !duplicate || original->primary_) return DSERR_INVALIDPARAM;
  auto voice = std::make_shared<TMixVoice>();
  // The samples are shared, not copied: what is written through one buffer is heard in the other.
  // Volume, pan and frequency are copied once and then go separate ways, and the playing state and
  // position are not taken over.
  voice->Data = original->voice_->Data;
  voice->Format = original->voice_->Format;
  voice->Volume = original->voice_->Volume;
  voice->Pan = original->voice_->Pan;
  voice->Frequency = original->voice_->Frequency;
  *duplicate = new IDirectSoundBuffer(this, std::move(voice), original->format_, false);
  return DS_OK;
}

// The window is ignored, and the level is only recorded along with a count of the accepted calls.
HRESULT IDirectSound::SetCooperativeLevel(HWND, uint32_t level) {
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  level_ = level;
  ++levelCalls_;
  return DS_OK;
}

HRESULT DirectSoundCreate(const GUID* guid, IDirectSound** out, void* outer) {
  if (!out || outer) return DSERR_INVALIDPARAM;
  *out = nullptr;
  // A GUID of all zeros counts as no GUID. out is already null here, so a refused driver leaves
  // the caller no stale pointer.
  if (guid) {
    const GUID none{};
    if (guid->Data1 != none.Data1 || guid->Data2 != none.Data2 || guid->Data3 != none.Data3 ||
        !std::equal(std::begin(guid->Data4), std::end(guid->Data4), std::begin(none.Data4)))
      return DSERR_NODRIVER;
  }
  *out = new IDirectSound();
  return DS_OK;
}

}  // namespace platform
