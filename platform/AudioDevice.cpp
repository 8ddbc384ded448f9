/*
 * Opens the sound output and supplies the clock that paces it. OpenAudioDevice tries SDL and falls
 * back to a null device, so its caller gets a usable object either way. A successful
 * SDL_InitSubSystem is matched by one SDL_QuitSubSystem, either in the SDL device's destructor or
 * at once when no device opens.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef ZAV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace platform {

TNullAudioDevice::TNullAudioDevice(const char* captureFile) {
  if (captureFile == nullptr || *captureFile == '\0') return;
  capture_ = std::fopen(captureFile, "ab");
  if (capture_ == nullptr) std::fprintf(stderr, "Zavrana: Die Tonaufnahme %s kann nicht geschrieben werden\n", captureFile);
}

TNullAudioDevice::~TNullAudioDevice() {
  if (capture_ != nullptr) std::fclose(capture_);
}

// A frame is two samples: 100 frames add 200 values to Recorded and 400 bytes to the capture file.
void TNullAudioDevice::Queue(const int16_t* frames, size_t count) {
  if (Recording) Recorded.insert(Recorded.end(), frames, frames + 2 * count);
  if (capture_ != nullptr) std::fwrite(frames, 2 * sizeof(int16_t), count, capture_);
}

namespace {

class TSdlAudioDevice : public TAudioDevice {
 public:
  // SDL opens a device paused; until it is released here the queue would fill and nothing be
  // heard.
  explicit TSdlAudioDevice(SDL_AudioDeviceID id) : id_(id) { SDL_PauseAudioDevice(id_, 0); }
  ~TSdlAudioDevice() override {
    // The device goes before the subsystem it belongs to.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void Queue(const int16_t* frames, size_t count) override { SDL_QueueAudio(id_, frames, uint32_t(count * 4)); }
  size_t QueuedFrames() const override { return SDL_GetQueuedAudioSize(id_) / 4; }
  bool Audible() const override { return true; }

 private:
  SDL_AudioDeviceID id_;
};

// Asked before SDL is touched: SDL would open its dummy driver like a real device, and Audible
// would then be true.
bool DummyDriverWanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

std::function<uint64_t()>& ClockOverride() {
  static std::function<uint64_t()> clock;
  return clock;
}

#ifdef ZAV_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

std::unique_ptr<TAudioDevice> NullDevice() {
  return std::make_unique<TNullAudioDevice>(std::getenv("ZAV_AUDIO_CAPTURE"));
}

// A machine without sound plays silent, and says so once, in a line of its own.
std::unique_ptr<TAudioDevice> Silent() {
  static bool told = false;
  // The driver's own words would name the sound system: one line of ours says it all.
  if (!told) std::fprintf(stderr, "Zavrana: kein Audiogerät, das Spiel bleibt stumm\n");
  // Later failures fall back without repeating the line.
  told = true;
  return NullDevice();
}

}  // namespace

std::unique_ptr<TAudioDevice> OpenAudioDevice(int32_t rate) {
  if (DummyDriverWanted()) return NullDevice();
#ifdef ZAV_HAVE_ALSA
  // Without a card ALSA prints a screenful while SDL asks it; our one line says enough.
  snd_lib_error_set_handler(QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent();
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // With no callback in the request SDL works from its queue. The 0 allows no change of format, so
  // SDL converts for the hardware and the 4 bytes a frame in Queue and QueuedFrames hold.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Silent();
  }
  return std::make_unique<TSdlAudioDevice>(id);
}

uint64_t AudioClockMicroseconds() {
  // An empty function means no override. The steady clock never runs backwards, so differences
  // between two readings stay valid.
  if (ClockOverride()) return ClockOverride()();
  using namespace std::chrono;
  return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetAudioClockForTest(std::function<uint64_t()> clock) { ClockOverride() = std::move(clock); }

}  // namespace platform
