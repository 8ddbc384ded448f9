#pragma once
// The software mixer behind DirectSound: every playing voice is mixed into one
// stereo S16 output at a fixed rate. The mixer is clocked by time: each Advance
// mixes the frames that became due since the last one, so play positions move on
// with the clock whether or not a device listens. Everything runs on the main
// thread (the SDL device is fed through its queue).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// The sample layout of a voice: PCM, 1 or 2 channels, 8 (unsigned) or 16 bits.
struct TVoiceFormat {
  int32_t Rate = 22050;
  int32_t Channels = 2;
  int32_t Bits = 16;
  int32_t BlockAlign() const { return Channels * Bits / 8; }
};

// One sound in the mixer: its sample bytes (shared by duplicates) and its own
// play state.
struct TMixVoice {
  std::shared_ptr<std::vector<uint8_t>> Data;
  TVoiceFormat Format;
  int32_t Frequency = 0;  // 0: the format's rate
  int32_t Volume = 0;     // hundredths of a decibel, -10000..0
  int32_t Pan = 0;        // -10000 (left only) .. 10000 (right only)
  bool Playing = false;
  bool Looping = false;
  uint64_t Position = 0;  // frames x 65536
  uint32_t Frames() const;
  uint32_t PlayByte() const { return uint32_t(Position >> 16) * uint32_t(Format.BlockAlign()); }
  void SetPlayByte(uint32_t offset);
};

class TAudioMixer {
 public:
  static constexpr int32_t OutputRate = 22050;

  explicit TAudioMixer(std::unique_ptr<TAudioDevice> device);
  TAudioMixer(const TAudioMixer&) = delete;
  TAudioMixer& operator=(const TAudioMixer&) = delete;

  // Voices are held weakly: a voice that is gone drops out of the mix.
  void Add(const std::shared_ptr<TMixVoice>& voice);
  // Mixes what the clock says is due and hands it to the device.
  void Advance();
  // Mixes `count` frames of every playing voice into `out` (2 x count samples),
  // advancing their positions. The building block of Advance; also for the bench.
  void Mix(int16_t* out, size_t count);

  TAudioDevice& Device() { return *device_; }
  // The null device, when that is what the mixer plays to (tests record with it).
  TNullAudioDevice* NullDevice() { return dynamic_cast<TNullAudioDevice*>(device_.get()); }

 private:
  std::unique_ptr<TAudioDevice> device_;
  std::vector<std::weak_ptr<TMixVoice>> voices_;
  std::vector<int32_t> accumulator_;
  std::vector<int16_t> chunk_;
  uint64_t startMicros_;
  uint64_t mixedFrames_ = 0;
};

}  // namespace platform
