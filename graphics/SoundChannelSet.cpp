/*
 * Runs a fixed set of streamed sound channels over arrays that belong to the owner. Setup must
 * succeed first, since it creates the streams and the channel operations do nothing while sound is
 * off. Play then takes a channel through release, load, looping, level and start. Levels are kept
 * apart from the streams, so they outlive a Shutdown.
 */
#include "graphics/SoundChannelSet.h"

#include <algorithm>
#include <cstdio>

#include "graphics/dx/DXSoundComponent.h"

int32_t TSoundChannelSet::Setup(TDXSound* component) {
  // A component that is already initialised leaves the on flag as it was, so sound that is off
  // stays off here.
  if (component && !component->Initialized()) {
    try {
      component->Initialize();
      on_ = true;
    } catch (const std::exception&) {
      on_ = false;
    }
  }
  if (!on_ || !component || !component->Initialized()) return 1;
  platform::WAVEFORMATEX format;
  MakePcmFormat(format, 22050, 16, 2);
  component->Primary()->SetFormat(format);
  for (int32_t c = 0; c < Count(); ++c) {
    // Deletes the stream of an earlier Setup before its pointer is overwritten, so a repeated call
    // does not leak.
    Free(c);
    streams_[size_t(c)] = new TAudioFileStream(component->DirectSound());
  }
  return 0;
}

// Deletes the streams directly because Free does nothing while sound is off.
void TSoundChannelSet::Shutdown() {
  for (size_t c = 0; c < streams_.size(); ++c) {
    delete streams_[c];
    streams_[c] = nullptr;
    inUse_[c] = false;
  }
  on_ = false;
}

bool TSoundChannelSet::Load(const std::string& path, int32_t channel) {
  if (!on_) return false;
  TAudioFileStream* stream = Stream(channel);
  if (!stream) return false;
  try {
    stream->SetFileName(path);
    return true;
  } catch (const std::exception& e) {
    // A missing or broken sound costs that sound, not the program.
    if (!reportedMissingFile_) std::fprintf(stderr, "Zavrana: Klang %s: %s\n", path.c_str(), e.what());
    reportedMissingFile_ = true;
  }
  return false;
}

int32_t TSoundChannelSet::Start(int32_t channel) {
  if (!on_) return 1;
  TAudioFileStream* stream = Stream(channel);
  // A stream without a wave has nothing to play. The result is 0 in that case too, and also when
  // playing fails.
  if (stream && stream->WaveStream()) {
    try {
      stream->Play();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Zavrana: Klang %s: %s\n", stream->FileName().c_str(), e.what());
    }
  }
  return 0;
}

int32_t TSoundChannelSet::Stop(int32_t channel) {
  if (!on_) return 1;
  if (TAudioFileStream* stream = Stream(channel)) stream->Stop();
  return 0;
}

int32_t TSoundChannelSet::StopAndRewind(int32_t channel) {
  if (!on_) return 1;
  if (TAudioFileStream* stream = Stream(channel)) {
    stream->Stop();
    if (stream->WaveStream()) stream->SetPosition(0);
  }
  return 0;
}

int32_t TSoundChannelSet::Free(int32_t channel) {
  if (!on_) return 1;
  if (!Valid(channel)) return 0;
  delete streams_[size_t(channel)];
  streams_[size_t(channel)] = nullptr;
  return 0;
}

int32_t TSoundChannelSet::SetLooped(bool looped, int32_t channel) {
  if (!on_) return 1;
  if (TAudioFileStream* stream = Stream(channel)) stream->SetLooped(looped);
  return 0;
}

int32_t TSoundChannelSet::SetGain(int32_t value, int32_t channel) {
  if (!on_) return 1;
  if (TAudioFileStream* stream = Stream(channel)) stream->SetVolume(value);
  return 0;
}

bool TSoundChannelSet::Idle(int32_t channel) const {
  if (!on_) return false;
  const TAudioFileStream* stream = Stream(channel);
  return stream && !stream->Playing();
}

void TSoundChannelSet::SetVolume(int32_t level, int32_t channel) {
  // An empty set would make the upper bound of the channel clamp -1, below its lower bound.
  if (Count() == 0) return;
  level = std::clamp(level, 0, 100);
  channel = std::clamp(channel, 0, Count() - 1);
  levels_[size_t(channel)] = level;
  // Level 30 becomes -3000, which is 30 decibels down; level 100 becomes -10000.
  if (on_ && inUse_[size_t(channel)]) SetGain(-100 * level, channel);
}

void TSoundChannelSet::FadeOut(int32_t channel, const std::function<void()>& stepWait) {
  if (!on_ || !Valid(channel)) return;
  // From level 95 this makes six steps, 95 to 100. The stored level stays at 100, so a later Play
  // is silent until the level is set again.
  for (int32_t level = Level(channel); level <= 100; ++level) {
    SetVolume(level, channel);
    if (stepWait) stepWait();
  }
}

void TSoundChannelSet::Release(int32_t channel) {
  if (!on_ || !InUse(channel) || !Idle(channel)) return;
  inUse_[size_t(channel)] = false;
  StopAndRewind(channel);
}

void TSoundChannelSet::Play(const std::string& path, int32_t channel, bool looped) {
  Release(channel);
  Load(path, channel);
  SetLooped(looped, channel);
  // The mark must come before SetVolume, which passes the level to the stream only for a channel
  // in use. The level is then in place before the sound starts.
  SetInUse(channel, true);
  SetVolume(Level(channel), channel);
  Start(channel);
}
