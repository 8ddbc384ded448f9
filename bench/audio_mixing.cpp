// Mixing 16 playing buffers (looped, at several volumes, pans and rates) into one
// second of stereo output: the mixer's whole work for a second of sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"

static void BM_MixSixteenBuffersOneSecond(benchmark::State& state) {
  platform::TAudioMixer mixer(std::make_unique<platform::TNullAudioDevice>());
  std::vector<std::shared_ptr<platform::TMixVoice>> voices;
  for (int32_t i = 0; i < 16; ++i) {
    auto v = std::make_shared<platform::TMixVoice>();
    v->Format = {i % 4 == 0 ? 11025 : 22050, 1 + i % 2, i % 5 == 0 ? 8 : 16};
    v->Data = std::make_shared<std::vector<uint8_t>>(size_t(v->Format.Rate * v->Format.BlockAlign() * 2));
    for (size_t b = 0; b < v->Data->size(); ++b) (*v->Data)[b] = uint8_t(b * 7 + size_t(i));
    v->Volume = -300 * (i % 4);
    v->Pan = (i % 3 - 1) * 2000;
    v->Playing = v->Looping = true;
    mixer.Add(v);
    voices.push_back(v);
  }
  std::vector<int16_t> out(2 * 2048);
  for (auto _ : state) {
    for (int32_t done = 0; done < platform::TAudioMixer::OutputRate; done += 2048)
      mixer.Mix(out.data(), size_t(std::min(2048, platform::TAudioMixer::OutputRate - done)));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixSixteenBuffersOneSecond)->Unit(benchmark::kMillisecond);
