#pragma once
// Where mixed sound goes: the SDL audio device, or a null device that takes the
// samples and drops them (optionally keeping them, so a test can listen). Both run
// on the caller's thread; the SDL device is fed through its queue, never through a
// callback, so no lock guards the mixer.
#include <cstdint>
#include <cstdio>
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
  TNullAudioDevice() = default;
  // Also writes every queued frame to the file (appended; raw stereo S16 in the
  // machine's byte order), so that a test hears what a whole program run played.
  explicit TNullAudioDevice(const char* captureFile);
  ~TNullAudioDevice() override;
  TNullAudioDevice(const TNullAudioDevice&) = delete;
  TNullAudioDevice& operator=(const TNullAudioDevice&) = delete;
  void Queue(const int16_t* frames, size_t count) override;
  size_t QueuedFrames() const override { return 0; }
  bool Audible() const override { return false; }
  // When recording, every queued frame is kept (left, right, left, right ...).
  bool Recording = false;
  std::vector<int16_t> Recorded;
  // Someone hears the frames (a recording or a capture file): silence counts too.
  bool Listening() const { return Recording || capture_ != nullptr; }

 private:
  std::FILE* capture_ = nullptr;
};

// The SDL device at `rate` Hz, stereo S16; the null device when SDL runs with its
// dummy driver or no device opens. With ZAV_AUDIO_CAPTURE set, the null device
// writes the mix into that file.
std::unique_ptr<TAudioDevice> OpenAudioDevice(int32_t rate);

// The clock of every mixer, in microseconds. Tests replace it (nullptr restores the
// steady clock).
uint64_t AudioClockMicroseconds();
void SetAudioClockForTest(std::function<uint64_t()> clock);

}  // namespace platform
