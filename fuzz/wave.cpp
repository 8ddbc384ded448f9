// RIFF WAVE sounds as the game reads them: the whole sound into memory, and the
// sample stream every sound and speech file is played through, read to its end.
#include <exception>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "graphics/dx/Wave.h"
#include "tools/WaveWriter.h"

namespace {

std::vector<int16_t> Tone(size_t n) {
  std::vector<int16_t> samples(n);
  for (size_t i = 0; i < n; ++i) samples[i] = int16_t((i * 2654435761u) >> 16);
  return samples;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("mono16.wav", tools::WriteWave(tools::WaveFrom16(22050, 1, Tone(101))));
  seeds.Add("stereo16.wav", tools::WriteWave(tools::WaveFrom16(44100, 2, Tone(64))));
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
  return 0;
}
