#pragma once
// Writes RIFF WAVE files: PCM, 8 or 16 bits, mono or stereo. Every chunk has an
// even size (an odd "data" chunk gets its pad byte), so readers that expect the
// pad and readers that do not agree. Used by the sample data set and by tests.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct WaveSound {
  uint32_t rate = 22050;
  uint16_t channels = 1;
  uint16_t bits = 16;
  std::vector<uint8_t> samples;  // as stored: 16-bit little-endian, 8-bit unsigned
};

// 16-bit samples (interleaved when stereo).
WaveSound WaveFrom16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples);
std::vector<uint8_t> WriteWave(const WaveSound& sound);
// One chunk: identifier, size, body (no pad); for tests that build odd files.
std::vector<uint8_t> WaveChunk(const char (&id)[5], const std::vector<uint8_t>& body);
// A 16-byte PCM format record.
std::vector<uint8_t> PcmFormatRecord(uint32_t rate, uint16_t channels, uint16_t bits);
bool SaveWave(const std::string& path, const WaveSound& sound);

}  // namespace tools
