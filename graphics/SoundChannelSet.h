#pragma once
// A set of streamed sound channels on one sound component: per channel a stream,
// a level (attenuation 0 = full .. 100 = silent) and an in-use mark. The game's
// sound unit keeps four of them, the starter six; which sound goes on which channel
// stays with each of them. The storage is the owner's, so that its channel
// globals stay where its callers look for them.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class TDXSound;
class TAudioFileStream;

class TSoundChannelSet {
 public:
  TSoundChannelSet(bool& on, std::span<TAudioFileStream*> streams, std::span<int32_t> levels, std::span<bool> inUse)
      : on_(on), streams_(streams), levels_(levels), inUse_(inUse) {}

  int32_t Count() const { return int32_t(streams_.size()); }
  bool On() const { return on_; }
  bool Valid(int32_t channel) const { return channel >= 0 && channel < Count(); }
  TAudioFileStream* Stream(int32_t channel) const { return Valid(channel) ? streams_[size_t(channel)] : nullptr; }
  int32_t Level(int32_t channel) const { return Valid(channel) ? levels_[size_t(channel)] : 100; }
  bool InUse(int32_t channel) const { return Valid(channel) && inUse_[size_t(channel)]; }
  void SetInUse(int32_t channel, bool value) {
    if (Valid(channel)) inUse_[size_t(channel)] = value;
  }

  // Initialises the component when it is not (a failure turns sound off for good),
  // sets the primary format to 22,050 Hz, 16 bits, stereo and gives every channel a
  // fresh stream. Without a component sound stays as it is. 0 = done, 1 = sound off.
  int32_t Setup(TDXSound* component);
  // Frees every stream; sound is off afterwards.
  void Shutdown();

  // Results of the channel operations: 0 = done (also for a channel outside the
  // set, which has no stream), 1 = sound is off.
  // A file that cannot be opened or read leaves the channel without a sound (the
  // first such file is reported on stderr); false then.
  bool Load(const std::string& path, int32_t channel);
  int32_t Start(int32_t channel);
  int32_t Stop(int32_t channel);
  int32_t StopAndRewind(int32_t channel);
  int32_t Free(int32_t channel);
  int32_t SetLooped(bool looped, int32_t channel);
  // The stream's volume in hundredths of a decibel.
  int32_t SetGain(int32_t value, int32_t channel);
  // Sound on and a channel with a stream that does not play.
  bool Idle(int32_t channel) const;
  // Level clamped to 0..100, the channel to the set; stored also while sound is
  // off, applied to the stream while the channel is in use.
  void SetVolume(int32_t level, int32_t channel);
  // One level step at a time up to silence, `stepWait` between the steps.
  void FadeOut(int32_t channel, const std::function<void()>& stepWait);
  // A channel in use that has played out: no longer in use, stopped and rewound.
  void Release(int32_t channel);
  // Release, load the file, set looping, mark in use, apply the level and start.
  void Play(const std::string& path, int32_t channel, bool looped);

 private:
  bool& on_;
  std::span<TAudioFileStream*> streams_;
  std::span<int32_t> levels_;
  std::span<bool> inUse_;
  bool reportedMissingFile_ = false;
};
