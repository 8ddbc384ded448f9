#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Gains in 1/16384.
constexpr int32_t UnitGain = 16384;

int32_t GainOfAttenuation(int32_t hundredthsDb) {
  if (hundredthsDb <= -10000) return 0;
  if (hundredthsDb >= 0) return UnitGain;
  return int32_t(std::lround(UnitGain * std::pow(10.0, hundredthsDb / 2000.0)));
}

// How far a real device is fed ahead of the clock, so that a late pump does not
// starve it; the null device listens to nothing and is fed exactly.
constexpr uint64_t AudibleLeadFrames = TAudioMixer::OutputRate / 10;
constexpr size_t ChunkFrames = 2048;

// Adds `count` frames of the voice to `acc`; unheard, only moves the voice on as
// the mix would (its position, its end, its loop), for a device nobody hears.
template <bool Heard>
void MixVoice(TMixVoice& v, int32_t* acc, size_t count) {
  const uint32_t frames = v.Frames();
  if (frames == 0) {
    v.Playing = false;
    return;
  }
  int32_t left = 0, right = 0;
  if constexpr (Heard) {
    const int32_t volume = GainOfAttenuation(v.Volume);
    left = v.Pan > 0 ? volume * GainOfAttenuation(-v.Pan) / UnitGain : volume;
    right = v.Pan < 0 ? volume * GainOfAttenuation(v.Pan) / UnitGain : volume;
  }
  const int32_t rate = v.Frequency > 0 ? v.Frequency : v.Format.Rate;
  const uint64_t step = (uint64_t(uint32_t(rate)) << 16) / TAudioMixer::OutputRate;
  const uint64_t end = uint64_t(frames) << 16;
  const uint8_t* data = v.Data->data();
  const bool stereo = v.Format.Channels == 2;
  const bool wide = v.Format.Bits == 16;
  const int32_t align = v.Format.BlockAlign();
  for (size_t i = 0; i < count; ++i) {
    if (v.Position >= end) {
      if (!v.Looping) {
        v.Playing = false;
        v.Position = 0;
        return;
      }
      v.Position %= end;
    }
    if constexpr (Heard) {
      const uint8_t* p = data + size_t(v.Position >> 16) * size_t(align);
      int32_t l, r;
      if (wide) {
        l = int16_t(uint16_t(p[0] | (p[1] << 8)));
        r = stereo ? int16_t(uint16_t(p[2] | (p[3] << 8))) : l;
      } else {
        l = (int32_t(p[0]) - 128) << 8;
        r = stereo ? (int32_t(p[1]) - 128) << 8 : l;
      }
      acc[2 * i] += (l * left) >> 14;
      acc[2 * i + 1] += (r * right) >> 14;
    }
    v.Position += step;
  }
}

}  // namespace

uint32_t TMixVoice::Frames() const {
  const int32_t align = Format.BlockAlign();
  return Data && align > 0 ? uint32_t(Data->size() / size_t(align)) : 0;
}

void TMixVoice::SetPlayByte(uint32_t offset) {
  const int32_t align = Format.BlockAlign();
  Position = align > 0 ? uint64_t(offset / uint32_t(align)) << 16 : 0;
}

TAudioMixer::TAudioMixer(std::unique_ptr<TAudioDevice> device)
    : device_(std::move(device)), startMicros_(AudioClockMicroseconds()) {}

void TAudioMixer::Add(const std::shared_ptr<TMixVoice>& voice) { voices_.push_back(voice); }

void TAudioMixer::Mix(int16_t* out, size_t count) {
  accumulator_.assign(2 * count, 0);
  std::erase_if(voices_, [](const std::weak_ptr<TMixVoice>& w) { return w.expired(); });
  for (auto& weak : voices_) {
    auto voice = weak.lock();
    if (voice && voice->Playing) MixVoice<true>(*voice, accumulator_.data(), count);
  }
  for (size_t i = 0; i < 2 * count; ++i) out[i] = int16_t(std::clamp(accumulator_[i], -32768, 32767));
}

void TAudioMixer::Advance() {
  const uint64_t elapsed = AudioClockMicroseconds() - startMicros_;
  uint64_t due = elapsed * OutputRate / 1000000;
  if (device_->Audible()) due += AudibleLeadFrames;
  if (due <= mixedFrames_) return;
  // Nothing plays: the clock moves on without mixing silence (a null device that
  // someone listens to still gets it, so a test hears the gaps).
  const bool anyPlaying = std::any_of(voices_.begin(), voices_.end(), [](const std::weak_ptr<TMixVoice>& w) {
    auto v = w.lock();
    return v && v->Playing;
  });
  const TNullAudioDevice* null = dynamic_cast<const TNullAudioDevice*>(device_.get());
  if (!anyPlaying && !(null && null->Listening())) {
    mixedFrames_ = due;
    return;
  }
  uint64_t remaining = due - mixedFrames_;
  // Nobody hears this device: the voices move on as the mix would move them.
  if (!device_->Audible() && !(null && null->Listening())) {
    std::erase_if(voices_, [](const std::weak_ptr<TMixVoice>& w) { return w.expired(); });
    for (auto& weak : voices_) {
      auto voice = weak.lock();
      if (voice && voice->Playing) MixVoice<false>(*voice, nullptr, size_t(remaining));
    }
    mixedFrames_ = due;
    return;
  }
  chunk_.resize(2 * ChunkFrames);
  while (remaining > 0) {
    const size_t n = size_t(std::min<uint64_t>(remaining, ChunkFrames));
    Mix(chunk_.data(), n);
    // After a long stall the positions still move on with the clock, but a real
    // device gets no more than its lead, or the sound would lag behind for ever.
    if (!device_->Audible() || (remaining <= AudibleLeadFrames && device_->QueuedFrames() < 2 * AudibleLeadFrames))
      device_->Queue(chunk_.data(), n);
    remaining -= n;
    mixedFrames_ += n;
  }
}

}  // namespace platform
