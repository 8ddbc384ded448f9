#pragma once
// DirectSound wrappers and streamed sound: TDirectSound and TDirectSoundBuffer keep
// the interfaces with their result codes; TAudioStream plays a sound of any length
// through a looping ring buffer of BufferMilliseconds, refilled from a wave stream;
// TAudioFileStream plays a RIFF WAVE file that way.
//
// Refilling runs on the main thread: a playing stream with AutoUpdate is serviced
// by one shared pacer whose timer only posts a message, and the message pump runs
// the updates. No thread ever waits for the main thread, so stopping or destroying
// a stream never waits for anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dx/DXClass.h"
#include "graphics/dx/Wave.h"
#include "platform/DSound.h"

class TDirectSoundBuffer;

class TDirectSound : public TDirectX {
 public:
  // Makes the DirectSound object of a driver (null: the default device) through
  // "DSound.dll". Raises EDirectSoundError "DirectSound cannot be initialized".
  explicit TDirectSound(const platform::GUID* driver);
  ~TDirectSound() override;
  TDirectSound(const TDirectSound&) = delete;
  TDirectSound& operator=(const TDirectSound&) = delete;

  // Raises EDirectSoundError "IDirectSound not made" when there is none.
  platform::IDirectSound* ISound() const;
  // The buffers made on this object and not yet destroyed, oldest first.
  const std::vector<TDirectSoundBuffer*>& BufferList() const { return buffers_; }
  bool GlobalFocus = false;
  bool StickyFocus = false;
  bool RestoringBuffers() const { return restoring_; }
  // A buffer reported a result: a lost buffer starts the restoration once.
  void BufferResult(platform::HRESULT result);

 protected:
  virtual void DoRestoreBuffer() {}

 private:
  friend class TDirectSoundBuffer;
  platform::IDirectSound* ds_ = nullptr;
  std::vector<TDirectSoundBuffer*> buffers_;
  bool restoring_ = false;
};

class TWave;

class TDirectSoundBuffer : public TDirectX {
 public:
  explicit TDirectSoundBuffer(TDirectSound* directSound);
  ~TDirectSoundBuffer() override;
  TDirectSoundBuffer(const TDirectSoundBuffer&) = delete;
  TDirectSoundBuffer& operator=(const TDirectSoundBuffer&) = delete;

  TDirectSound* DirectSound() const { return ds_; }
  // Raises EDirectSoundBufferError "IDirectSoundBuffer not made" when there is none.
  platform::IDirectSoundBuffer* IBuffer() const;
  bool HasBuffer() const { return buffer_ != nullptr; }
  void DropBuffer();

  bool CreateBuffer(const platform::DSBUFFERDESC& desc);
  // Raises EDirectSoundBufferError "Sound Buffer cannot be made".
  void CreateStaticBuffer(const platform::WAVEFORMATEX& format, uint32_t size);
  // Also raises "Sound Buffer cannot be locked".
  void LoadFromMemory(const platform::WAVEFORMATEX& format, const void* data, uint32_t size);
  // A wave's samples, or a duplicate of another buffer (nullptr drops the buffer).
  void Assign(const TWave* wave);
  void Assign(const TDirectSoundBuffer* source);

  bool Lock(uint32_t offset, uint32_t size, void*& part1, uint32_t& bytes1, void*& part2, uint32_t& bytes2);
  bool Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);
  bool Play(bool loop);
  bool Stop();
  uint32_t PlayCursor();
  bool SetCurrentPosition(uint32_t offset);
  bool SetFormat(const platform::WAVEFORMATEX& format);
  // Hundredths of a decibel: 0 full, -10000 silent.
  bool SetVolume(int32_t value);
  bool SetPan(int32_t value);
  void Check() override;

 private:
  friend class TDirectSound;
  bool Store(platform::HRESULT result);
  TDirectSound* ds_;
  platform::IDirectSoundBuffer* buffer_ = nullptr;
};

// ---- Streamed sound -----------------------------------------------------------------
class TAudioStream {
 public:
  explicit TAudioStream(TDirectSound* directSound);
  virtual ~TAudioStream();
  TAudioStream(const TAudioStream&) = delete;
  TAudioStream& operator=(const TAudioStream&) = delete;

  void Play();
  void Stop();
  // The refill: run by the pacer, or by the owner when AutoUpdate is off.
  void Update();

  bool Playing() const { return playing_; }
  bool Looped() const { return looped_; }
  void SetLooped(bool value);
  int64_t Position() const { return position_; }
  // Raises EAudioStreamError "WaveStream not set" without a wave stream.
  void SetPosition(int64_t value);
  void SetVolume(int32_t value);
  TCustomWaveStream* WaveStream() const { return waveStream_; }
  // Refuses a format the mixer cannot play (EDirectSoundBufferError "Sound Buffer
  // cannot be made: " and what the format is), so no later step divides by a zero
  // block alignment. The ring holds BufferMilliseconds (1..MaxBufferMilliseconds)
  // of the sound at its rate and block size, whatever the header's byte rate says.
  void SetWaveStream(TCustomWaveStream* value);
  bool AutoUpdate = true;
  int32_t BufferMilliseconds = 2000;
  static constexpr int32_t MaxBufferMilliseconds = 10000;
  // Called once a stream that is not looped has played to its end and stopped.
  std::function<void()> OnEnded;

  TDirectSoundBuffer& Buffer() { return *buffer_; }
  int64_t RingBytes() const { return ringBytes_; }
  int64_t WriteCursor() const { return writeCursor_; }
  int64_t ReadPosition() const { return readPosition_; }
  bool InUpdate() const { return inUpdate_; }

 private:
  friend class TAudioStreamPacer;
  int64_t WriteSpace();
  int64_t FillRing(int64_t size);
  void WriteData(int64_t size);
  void WriteSilence(int64_t size);
  // The pacer's step: an update whose failure or inner Stop ends the stream after it.
  void PacedUpdate();
  void StopNow();

  std::unique_ptr<TDirectSoundBuffer> buffer_;
  TDirectSound* directSound_;
  int64_t writeCursor_ = 0;
  int64_t ringBytes_ = 0;
  bool looped_ = false;
  bool playing_ = false;
  int64_t position_ = 0;
  TCustomWaveStream* waveStream_ = nullptr;
  int64_t readPosition_ = 0;
  bool inUpdate_ = false;
  bool stopAfterUpdate_ = false;
  bool endedAfterUpdate_ = false;
};

class TAudioFileStream : public TAudioStream {
 public:
  using TAudioStream::TAudioStream;
  ~TAudioFileStream() override;
  const std::string& FileName() const { return fileName_; }
  // The same name keeps the open file; another opens it for reading. A file that
  // cannot be opened or read leaves no wave stream and an empty name, and the
  // error propagates.
  void SetFileName(const std::string& name);

 private:
  std::string fileName_;
  std::unique_ptr<TWaveFileStream> waveFile_;
};

// How often the pacer refills the playing streams.
inline constexpr uint32_t AudioStreamPaceMilliseconds = 50;
