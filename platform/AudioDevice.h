#pragma once
// Where mixed sound goes: the SDL audio device, or a null device that takes the
// samples and drops them (optionally keeping them, so a test can listen). Both run
// on the caller's thread; the SDL device is fed through its queue, never through a
// callback, so no lock guards the mixer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TAudioDevice {
 public:
  virtual ~TAudioDevice() = default;
  // Takes interleaved stereo S16 frames.
  virtual void Queue(const int16_t* frames, size_t count) = 0;
  // Frames handed over but not yet heard (0 for the null device).
  virtual size_t QueuedFrames() const = 0;
  // True for a device that makes sound.
  virtual bool Audible() const = 0;
};

class TNullAudioDevice : public TAudioDevice {
 public:
  void Queue(const int16_t* frames, size_t count) override;
  size_t QueuedFrames() const override { return 0; }
  bool Audible() const override { return false; }
  // When recording, every queued frame is kept (left, right, left, right ...).
  bool Recording = false;
  std::vector<int16_t> Recorded;
};

// The SDL device at `rate` Hz, stereo S16; the null device when SDL runs with its
// dummy driver or no device opens.
std::unique_ptr<TAudioDevice> OpenAudioDevice(int32_t rate);

// The clock of every mixer, in microseconds. Tests replace it (nullptr restores the
// steady clock).
uint64_t AudioClockMicroseconds();
void SetAudioClockForTest(std::function<uint64_t()> clock);

}  // namespace platform
