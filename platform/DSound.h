#pragma once
// DirectSound in software. The objects keep the interface shape the sound classes
// expect (reference counted, HRESULT-style results, the published result codes and
// flag values), without COM. Every buffer is a voice of the one mixer that all
// DirectSound objects of the program share (AudioMixer.h), which plays to one SDL
// audio device or, without one, to a null device whose clock still moves the play
// cursors on.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/DDraw.h"
#include "platform/WinTypes.h"

namespace platform {

// ---- Result codes ---------------------------------------------------------------
inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_BUFFERLOST = MakeResult(0x88780096);
inline constexpr HRESULT DSERR_INVALIDPARAM = MakeResult(0x80070057);
inline constexpr HRESULT DSERR_INVALIDCALL = MakeResult(0x88780032);
inline constexpr HRESULT DSERR_BADFORMAT = MakeResult(0x88780064);
inline constexpr HRESULT DSERR_OUTOFMEMORY = MakeResult(0x8007000E);
inline constexpr HRESULT DSERR_NODRIVER = MakeResult(0x88780078);
inline constexpr HRESULT DSERR_UNSUPPORTED = MakeResult(0x80004001);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeResult(0x8878001E);

// ---- Flags ------------------------------------------------------------------------
inline constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1, DSBCAPS_STATIC = 0x2, DSBCAPS_CTRLFREQUENCY = 0x20,
                          DSBCAPS_CTRLPAN = 0x40, DSBCAPS_CTRLVOLUME = 0x80, DSBCAPS_STICKYFOCUS = 0x4000,
                          DSBCAPS_GLOBALFOCUS = 0x8000, DSBCAPS_GETCURRENTPOSITION2 = 0x10000;
inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr uint32_t DSBLOCK_FROMWRITECURSOR = 0x1, DSBLOCK_ENTIREBUFFER = 0x2;
inline constexpr uint32_t DSBSTATUS_PLAYING = 0x1, DSBSTATUS_BUFFERLOST = 0x2, DSBSTATUS_LOOPING = 0x4;
inline constexpr uint32_t DSSCL_NORMAL = 1, DSSCL_PRIORITY = 2, DSSCL_EXCLUSIVE = 3, DSSCL_WRITEPRIMARY = 4;
inline constexpr int32_t DSBVOLUME_MIN = -10000, DSBVOLUME_MAX = 0;
inline constexpr int32_t DSBPAN_LEFT = -10000, DSBPAN_RIGHT = 10000;
inline constexpr uint32_t DSBSIZE_MIN = 4, DSBSIZE_MAX = 0x0FFFFFFF;
inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// The PCM layouts the mixer plays: 1-2 channels, 8 or 16 bits, 100..192000 Hz, the
// block alignment matching. Anything else is refused with DSERR_BADFORMAT.
bool PlayableFormat(const WAVEFORMATEX& format);
// Why a format is refused, for the message: what it is and what the mixer plays.
std::string UnplayableFormatText(const WAVEFORMATEX& format);

struct DSBUFFERDESC {
  uint32_t dwSize = 0;
  uint32_t dwFlags = 0;
  uint32_t dwBufferBytes = 0;
  uint32_t dwReserved = 0;
  const WAVEFORMATEX* lpwfxFormat = nullptr;
};

class IDirectSound;

class IDirectSoundBuffer : public RefCounted {
 public:
  HRESULT GetCurrentPosition(uint32_t* play, uint32_t* write);
  HRESULT GetStatus(uint32_t* status);
  HRESULT Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
               uint32_t flags);
  HRESULT Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);
  HRESULT Play(uint32_t reserved1, uint32_t priority, uint32_t flags);
  HRESULT Stop();
  HRESULT SetCurrentPosition(uint32_t offset);
  HRESULT SetFormat(const WAVEFORMATEX* format);
  HRESULT GetFormat(WAVEFORMATEX* format);
  HRESULT SetVolume(int32_t volume);
  HRESULT GetVolume(int32_t* volume);
  HRESULT SetPan(int32_t pan);
  HRESULT SetFrequency(uint32_t frequency);
  HRESULT Restore();

  // Not part of the original shape: for tests. The next call reports
  // DSERR_BUFFERLOST once, as a buffer whose memory the system took away.
  void LoseForTest() { lost_ = true; }
  uint32_t Bytes() const;
  bool Primary() const { return primary_; }

 private:
  friend class IDirectSound;
  IDirectSoundBuffer(IDirectSound* owner, std::shared_ptr<TMixVoice> voice, WAVEFORMATEX format, bool primary);
  HRESULT Tick();  // brings the mixer up to date; reports a pending loss
  std::shared_ptr<TAudioMixer> mixer_;
  std::shared_ptr<TMixVoice> voice_;
  WAVEFORMATEX format_;
  bool primary_;
  bool lost_ = false;
};

class IDirectSound : public RefCounted {
 public:
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);
  HRESULT SetCooperativeLevel(HWND window, uint32_t level);

  // Not part of the original shape: the mixer (shared by every object), for tests
  // and the pump.
  TAudioMixer& Mixer() { return *mixer_; }
  uint32_t CooperativeLevel() const { return level_; }
  int32_t CooperativeLevelCalls() const { return levelCalls_; }

 private:
  friend HRESULT DirectSoundCreate(const GUID*, IDirectSound**, void*);
  friend class IDirectSoundBuffer;
  IDirectSound();
  std::shared_ptr<TAudioMixer> mixer_;
  uint32_t level_ = 0;
  int32_t levelCalls_ = 0;
};

// A null GUID is the only driver; any other GUID fails with DSERR_NODRIVER. Never
// fails for want of a sound card: the null device stands in.
HRESULT DirectSoundCreate(const GUID* guid, IDirectSound** out, void* outer);

}  // namespace platform
