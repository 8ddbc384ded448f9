/*
 * Plays wave data of any length through a looping DirectSound ring. A timer message makes the
 * pacer run each playing stream's update, which measures how much of the ring has been played
 * since the last write and refills that much. The write cursor is an offset in the ring, the read
 * position a place in the wave data, and the reported position follows what has been played, about
 * one ring behind the reading. A stop asked for during a paced update waits until that update has
 * returned.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "graphics/dx/DXConsts.h"
#include "graphics/dx/DXSounds.h"
#include "platform/Format.h"
#include "platform/Messages.h"
#include "platform/MmTimer.h"

using namespace platform;

// ---- The pacer ----------------------------------------------------------------------
// One timer for all playing streams. Its thread only posts a message (at most one
// waiting at a time); the main thread's pump runs the refills.
class TAudioStreamPacer {
 public:
  static TAudioStreamPacer& Get() {
    static TAudioStreamPacer pacer;
    return pacer;
  }

  void Add(TAudioStream* stream) {
    // A stream already listed is not added again, so it gets one update a round.
    if (std::find(streams_.begin(), streams_.end(), stream) != streams_.end()) return;
    streams_.push_back(stream);
    if (!target_) target_ = AllocateHWnd([this](const TMsg& m) { return Run(m); });
    if (!timer_) {
      // The timer callback runs outside the main thread, so it captures just the message target
      // and the atomic flag; the stream list stays with the main thread and needs no lock.
      MsgTarget target = target_;
      std::atomic<bool>* posted = &posted_;
      timer_ = timeSetEvent(
          AudioStreamPaceMilliseconds, 1,
          [target, posted](uint32_t) {
            // exchange returns the old value, so ticks that arrive while a message is waiting post
            // nothing and a slow main thread meets no backlog.
            if (!posted->exchange(true)) PostMessage(target, WM_USER, 0, 0);
          },
          TIME_PERIODIC);
    }
  }

  void Remove(TAudioStream* stream) {
    std::erase(streams_, stream);
    // The timer goes with the last stream, while the message target is kept for the next Add.
    if (streams_.empty() && timer_) {
      timeKillEvent(timer_);
      timer_ = 0;
    }
  }

 private:
  LRESULT Run(const TMsg& m) {
    if (m.message != WM_USER) return DefWindowProc(m);
    // Cleared before the refills so that a tick during a long round can already ask for the next
    // one.
    posted_ = false;
    // A refill may stop (and so remove) streams, its own or others.
    const std::vector<TAudioStream*> round = streams_;
    // The membership test compares pointer values without following them, so a stream destroyed
    // earlier in the round is skipped and not touched.
    for (TAudioStream* s : round)
      if (std::find(streams_.begin(), streams_.end(), s) != streams_.end()) s->PacedUpdate();
    return 0;
  }

  std::vector<TAudioStream*> streams_;
  MsgTarget target_ = 0;
  uint32_t timer_ = 0;
  std::atomic<bool> posted_{false};
};

// ---- TAudioStream -------------------------------------------------------------------

TAudioStream::TAudioStream(TDirectSound* directSound)
    : buffer_(std::make_unique<TDirectSoundBuffer>(directSound)), directSound_(directSound) {}

TAudioStream::~TAudioStream() {
  // Uses StopNow because Stop might only note the request, and there is no later moment to carry
  // it out.
  StopNow();
  TAudioStreamPacer::Get().Remove(this);
  waveStream_ = nullptr;
}

void TAudioStream::SetWaveStream(TCustomWaveStream* value) {
  Stop();
  waveStream_ = nullptr;
  writeCursor_ = position_ = readPosition_ = 0;
  if (!value || BufferMilliseconds < 1) {
    buffer_->DropBuffer();
    ringBytes_ = 0;
    return;
  }
  const WAVEFORMATEX format = value->Format();
  if (!PlayableFormat(format))
    throw EDirectSoundBufferError(Format(MsgCannotMake, NounSoundBuffer) + ": " + UnplayableFormatText(format));
  // The ring holds BufferMilliseconds of the sound as the mixer plays it. The
  // header's average byte rate only restates rate x block size and is not trusted:
  // a damaged one would ask for any amount of memory.
  const int64_t align = format.nBlockAlign;
  const int64_t ms = std::clamp(BufferMilliseconds, 1, MaxBufferMilliseconds);
  // At 11025 Hz with 4-byte blocks, 50 ms is 11025 * 4 * 50 / 1000 = 2205 bytes, rounded down to
  // 2204 so the ring ends on a whole block. The maximum keeps at least one block.
  ringBytes_ = std::max(align, int64_t(format.nSamplesPerSec) * align * ms / 1000 / align * align);
  DSBUFFERDESC desc;
  desc.dwSize = 20;
  desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
  if (directSound_ && directSound_->StickyFocus)
    desc.dwFlags |= DSBCAPS_STICKYFOCUS;
  else if (directSound_ && directSound_->GlobalFocus)
    desc.dwFlags |= DSBCAPS_GLOBALFOCUS;
  desc.dwBufferBytes = uint32_t(ringBytes_);
  desc.lpwfxFormat = &format;
  if (!buffer_->CreateBuffer(desc)) {
    ringBytes_ = 0;
    throw EDirectSoundBufferError(Format(MsgCannotMake, NounSoundBuffer));
  }
  // Set last: after a throw above there is no wave stream, so Play and SetPosition raise an error
  // and do not run on a ring that does not fit.
  waveStream_ = value;
}

void TAudioStream::SetPosition(int64_t value) {
  if (!waveStream_) throw EAudioStreamError(MsgWaveStreamNotSet);
  const int64_t size = waveStream_->DataSize();
  const int64_t align = std::max<int64_t>(1, waveStream_->Format().nBlockAlign);
  // Keeps the position on a block inside the data: with 1000 bytes and 4-byte blocks, 5000 becomes
  // 999 and then 996. A negative data size puts it at 0.
  value = std::clamp<int64_t>(value, 0, std::max<int64_t>(0, size - 1));
  position_ = value / align * align;
  if (!playing_) return;
  try {
    // The ring is restarted from offset 0: stopped, filled completely from the new position, then
    // played from its start. It loops even for a sound that does not, since the ring is shorter
    // than the sound may be.
    buffer_->Stop();
    writeCursor_ = 0;
    readPosition_ = position_;
    FillRing(ringBytes_);
    buffer_->SetCurrentPosition(0);
    buffer_->Play(true);
  } catch (...) {
    Stop();
    throw;
  }
}

void TAudioStream::SetLooped(bool value) {
  if (looped_ == value) return;
  looped_ = value;
  // The ring already holds sound written ahead under the old setting, so it is filled again from
  // the current position.
  if (waveStream_) SetPosition(position_);
}

void TAudioStream::SetVolume(int32_t value) {
  // The value is not remembered: without a buffer it is dropped, and the buffer SetWaveStream
  // makes next does not receive it.
  if (buffer_->HasBuffer()) buffer_->SetVolume(value);
}

void TAudioStream::Play() {
  if (playing_) return;
  if (!waveStream_) throw EAudioStreamError(MsgWaveStreamNotSet);
  if (waveStream_->DataSize() == 0) return;
  try {
    // Must be set first, because SetPosition fills and starts the ring only for a playing stream.
    playing_ = true;
    SetPosition(position_);
    if (AutoUpdate) TAudioStreamPacer::Get().Add(this);
  } catch (...) {
    Stop();
    throw;
  }
}

void TAudioStream::Stop() {
  if (!playing_) return;
  if (inUpdate_) {
    // Inside the refill: it completes once the refill has returned.
    stopAfterUpdate_ = true;
    return;
  }
  StopNow();
}

void TAudioStream::StopNow() {
  // Done before the playing test, so the stream leaves the pacer's list in either case.
  TAudioStreamPacer::Get().Remove(this);
  stopAfterUpdate_ = false;
  if (!playing_) return;
  playing_ = false;
  if (buffer_->HasBuffer()) buffer_->Stop();
}

// While inUpdate_ is set, Stop and the end of the sound are only noted, and both are carried out
// here once the refill has unwound.
void TAudioStream::PacedUpdate() {
  inUpdate_ = true;
  try {
    Update();
  } catch (const std::exception& e) {
    // The stream ends; the game goes on.
    std::fprintf(stderr, "%s\n", e.what());
    stopAfterUpdate_ = true;
  }
  inUpdate_ = false;
  // The stop is completed before OnEnded is called, so the handler finds the stream stopped and
  // can start it again.
  if (stopAfterUpdate_) StopNow();
  if (endedAfterUpdate_) {
    endedAfterUpdate_ = false;
    if (OnEnded) OnEnded();
  }
}

int64_t TAudioStream::WriteSpace() {
  const int64_t play = buffer_->PlayCursor();
  // In a ring of 1000, writing at 800 and playing at 300 leaves 1000 - 800 + 300 = 500; writing at
  // 200 and playing at 700 also leaves 500. Equal cursors give 0: the ring counts as full, as it
  // is right after SetPosition.
  int64_t space = writeCursor_ > play ? ringBytes_ - writeCursor_ + play : play - writeCursor_;
  const int64_t available = waveStream_->AvailableBytes();
  // A negative count of available bytes sets no limit.
  if (available >= 0) space = std::min(space, available);
  return space;
}

void TAudioStream::WriteData(int64_t size) {
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (!buffer_->Lock(uint32_t(writeCursor_), uint32_t(size), p1, n1, p2, n2)) return;
  // The seek before each write makes readPosition_ decide what is read, wherever the wave stream
  // was left.
  waveStream_->SetPosition(readPosition_);
  // A "data" chunk that claims more than the file holds ends where the file does:
  // the rest is silence, not an error in the middle of play.
  const uint8_t silence = waveStream_->Format().wBitsPerSample == 8 ? 128 : 0;
  const int64_t got1 = std::max<int64_t>(0, waveStream_->Read(p1, n1));
  if (got1 < n1) std::memset(static_cast<uint8_t*>(p1) + got1, silence, n1 - got1);
  if (p2) {
    // Once the first piece came up short the data has ended, so the second is not read and becomes
    // silence throughout.
    const int64_t got2 = got1 < n1 ? 0 : std::max<int64_t>(0, waveStream_->Read(p2, n2));
    if (got2 < n2) std::memset(static_cast<uint8_t*>(p2) + got2, silence, n2 - got2);
  }
  // Advances by the full size even when silence filled part of it, keeping the position in step
  // with the declared data size.
  readPosition_ += size;
  writeCursor_ = (writeCursor_ + size) % std::max<int64_t>(1, ringBytes_);
  buffer_->Unlock(p1, n1, p2, n2);
}

void TAudioStream::WriteSilence(int64_t size) {
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (!buffer_->Lock(uint32_t(writeCursor_), uint32_t(size), p1, n1, p2, n2)) return;
  // 8-bit samples are unsigned with their midpoint at 128; the wider ones are signed and rest at
  // 0.
  const uint8_t silence = waveStream_->Format().wBitsPerSample == 8 ? 128 : 0;
  std::memset(p1, silence, n1);
  if (p2) std::memset(p2, silence, n2);
  // The read position runs on past the end of the data, which is how the next FillRing knows that
  // just silence is left.
  readPosition_ += size;
  writeCursor_ = (writeCursor_ + size) % std::max<int64_t>(1, ringBytes_);
  buffer_->Unlock(p1, n1, p2, n2);
}

int64_t TAudioStream::FillRing(int64_t size) {
  const int64_t dataSize = waveStream_->DataSize();
  if (size <= 0) return 0;
  // With a negative data size there is no end to pad towards: the cursors move by the bytes
  // actually read, and a short read is made up at a later refill.
  if (dataSize < 0) {
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (!buffer_->Lock(uint32_t(writeCursor_), uint32_t(size), p1, n1, p2, n2)) return 0;
    waveStream_->SetPosition(readPosition_);
    int64_t got = std::max<int64_t>(0, waveStream_->Read(p1, n1));
    if (got == n1 && p2) got += std::max<int64_t>(0, waveStream_->Read(p2, n2));
    readPosition_ += got;
    writeCursor_ = (writeCursor_ + got) % std::max<int64_t>(1, ringBytes_);
    buffer_->Unlock(p1, n1, p2, n2);
    return got;
  }
  if (!looped_) {
    const int64_t rest = dataSize - readPosition_;
    // With 1000 bytes of data, 900 read and 300 wanted, 100 bytes of sound are followed by 200 of
    // silence.
    if (rest < 1) {
      WriteSilence(size);
    } else if (rest < size) {
      WriteData(rest);
      WriteSilence(size - rest);
    } else {
      WriteData(size);
    }
    return size;
  }
  const int64_t requested = size;
  // A sound shorter than the request is repeated: with 1000 bytes of data, 900 read and 2500
  // wanted, the passes write 100, 1000, 1000 and 400, and the read position ends at 400.
  while (size > 0 && dataSize > 0) {
    const int64_t n = std::min(dataSize - readPosition_, size);
    if (n > 0) WriteData(n);
    readPosition_ %= dataSize;
    size -= std::max<int64_t>(n, 0);
    // A position at or past the end writes nothing in this pass and starts again from 0, so the
    // loop cannot stall.
    if (n <= 0) readPosition_ = 0;
  }
  return requested;
}

void TAudioStream::Update() {
  if (!playing_) return;
  try {
    const int64_t dataSize = waveStream_->DataSize();
    if (dataSize < 0) {
      const int64_t s = WriteSpace();
      if (s > 0) position_ += FillRing(s);
    } else if (looped_) {
      const int64_t s = WriteSpace();
      if (s > 0) {
        FillRing(s);
        position_ = (position_ + s) % std::max<int64_t>(1, dataSize);
      }
    } else if (position_ < dataSize) {
      const int64_t s = WriteSpace();
      if (s > 0) {
        FillRing(s);
        // The position counts ring space that has come free, so it reaches the end when the sound
        // has been played, not when it was read. The update after that takes the branch below and
        // stops.
        position_ = std::min(position_ + s, dataSize);
      }
    } else {
      // Under the pacer both the stop and the event wait for PacedUpdate; when the owner calls
      // Update directly they happen here at once.
      Stop();
      if (inUpdate_)
        endedAfterUpdate_ = true;
      else if (OnEnded)
        OnEnded();
    }
  } catch (...) {
    Stop();
    throw;
  }
}

// ---- TAudioFileStream ---------------------------------------------------------------

TAudioFileStream::~TAudioFileStream() {
  // Has to happen here: the base destructor runs after waveFile_ is gone, and the base holds a
  // plain pointer to it.
  SetWaveStream(nullptr);
  waveFile_.reset();
}

void TAudioFileStream::SetFileName(const std::string& name) {
  if (name == fileName_) return;
  fileName_ = name;
  if (waveFile_) {
    // The stream is detached before the file it reads from is destroyed.
    SetWaveStream(nullptr);
    waveFile_.reset();
  }
  if (name.empty()) return;
  try {
    waveFile_ = std::make_unique<TWaveFileStream>(name, TFileStream::fmOpenRead);
    waveFile_->Open(false);
    SetWaveStream(waveFile_.get());
  } catch (...) {
    SetWaveStream(nullptr);
    waveFile_.reset();
    // With the name cleared, asking for the same file again makes a new attempt and does not
    // return early as unchanged.
    fileName_.clear();
    throw;
  }
}
