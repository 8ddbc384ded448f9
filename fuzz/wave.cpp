// RIFF WAVE sounds as the game reads them: the whole sound into memory, the
// sample stream read to its end, and the streamed playback every sound, speech
// file and music track goes through (the ring made from the header's format,
// filled, and refilled as the clock moves on).
#include <cstdlib>
#include <exception>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "graphics/dx/DXSounds.h"
#include "graphics/dx/Wave.h"
#include "platform/AudioDevice.h"
#include "tools/WaveWriter.h"

namespace {

// The mixer's clock, moved by hand: the play cursor runs as far as the input asks.
uint64_t AudioNow = 0;

TDirectSound& Sound() {
  static TDirectSound* sound = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the null device: nothing is heard
    platform::SetAudioClockForTest([] { return AudioNow; });
    return new TDirectSound(nullptr);
  }();
  return *sound;
}

void PlayStreamed(const std::vector<uint8_t>& bytes) {
  TMemoryStream source(bytes);
  TWaveStream wave(&source);
  try {
    wave.Open(false);
    TAudioStream stream(&Sound());
    stream.AutoUpdate = false;
    stream.SetWaveStream(&wave);
    stream.SetLooped(!bytes.empty() && (bytes.back() & 1) != 0);
    stream.Play();
    for (int i = 0; i < 4 && stream.Playing(); ++i) {
      AudioNow += 700000;  // 0.7 s: most of the ring has played
      stream.Update();
    }
  } catch (const std::exception&) {
    // refused
  }
}

std::vector<int16_t> Tone(size_t n) {
  std::vector<int16_t> samples(n);
  for (size_t i = 0; i < n; ++i) samples[i] = int16_t((i * 2654435761u) >> 16);
  return samples;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("mono16.wav", tools::WriteWave(tools::WaveFrom16(22050, 1, Tone(101))));
  seeds.Add("stereo16.wav", tools::WriteWave(tools::WaveFrom16(44100, 2, Tone(64))));
  // A header whose average byte rate claims four gigabytes a second.
  std::vector<uint8_t> greedy = tools::WriteWave(tools::WaveFrom16(22050, 1, Tone(100)));
  for (size_t i = 28; i < 32; ++i) greedy[i] = 0xFF;
  seeds.Add("greedy-rate.wav", greedy);
  tools::WaveSound eight{.rate = 11025, .channels = 1, .bits = 8, .samples = {0, 64, 128, 192, 255}};
  seeds.Add("mono8-odd.wav", tools::WriteWave(eight));
  eight.samples.clear();
  seeds.Add("empty.wav", tools::WriteWave(eight));
  // An extra chunk before the format, as other writers put them.
  std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const auto& chunk :
       {tools::WaveChunk("LIST", {'I', 'N', 'F', 'O', 1}),
        tools::WaveChunk("fmt ", tools::PcmFormatRecord(8000, 1, 16)), tools::WaveChunk("data", {1, 2, 3, 4, 5, 6})}) {
    riff.insert(riff.end(), chunk.begin(), chunk.end());
    if (chunk.size() % 2) riff.push_back(0);
  }
  const uint32_t body = uint32_t(riff.size() - 8);
  for (int i = 0; i < 4; ++i) riff[4 + i] = uint8_t(body >> (8 * i));
  seeds.Add("list-chunk.wav", riff);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    TMemoryStream source(bytes);
    TWave wave;
    wave.LoadFromStream(source);
    (void)wave.Format();
  } catch (const std::exception&) {
    // refused
  }
  try {
    TMemoryStream source(bytes);
    TWaveStream stream(&source);
    stream.Open(false);
    (void)stream.Format();
    uint8_t buffer[4096];
    while (stream.Read(buffer, sizeof buffer) > 0) {}
  } catch (const std::exception&) {}
  PlayStreamed(bytes);
  return 0;
}
