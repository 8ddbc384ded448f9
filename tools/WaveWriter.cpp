/*
 * Puts samples and their format into the chunks of a WAVE file, in memory first and then on disk.
 * WaveFrom16 produces the stored bytes that WriteWave wraps.
 */
#include "tools/WaveWriter.h"

#include "platform/ByteStream.h"
#include "tools/FileBytes.h"

namespace tools {

WaveSound WaveFrom16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples) {
  WaveSound w;
  w.rate = rate;
  w.channels = channels;
  w.bits = 16;
  platform::TByteWriter out;
  for (int16_t s : samples) out.U16(uint16_t(s));
  w.samples = out.Take();
  return w;
}

// The array of five holds a four-letter literal and its end zero, which is not written.
std::vector<uint8_t> WaveChunk(const char (&id)[5], const std::vector<uint8_t>& body) {
  platform::TByteWriter out;
  out.Bytes(id, 4);
  out.U32(uint32_t(body.size()));
  out.Bytes(body.data(), body.size());
  return out.Take();
}

std::vector<uint8_t> PcmFormatRecord(uint32_t rate, uint16_t channels, uint16_t bits) {
  platform::TByteWriter out;
  // Bytes per sample frame: one channel of 16 bits gives 2, so 22050 Hz makes 44100 bytes per
  // second.
  const uint16_t align = uint16_t(channels * bits / 8);
  out.U16(1);
  out.U16(channels);
  out.U32(rate);
  out.U32(rate * align);
  out.U16(align);
  out.U16(bits);
  return out.Take();
}

std::vector<uint8_t> WriteWave(const WaveSound& sound) {
  const size_t data = sound.samples.size();
  const size_t pad = data & 1;
  platform::TByteWriter out;
  out.Bytes("RIFF", 4);
  // Counts what follows this field: three data bytes give 4 + 8 + 16 + 8 + 3 + 1 = 40.
  out.U32(uint32_t(4 + 8 + 16 + 8 + data + pad));
  out.Bytes("WAVE", 4);
  const auto fmt = WaveChunk("fmt ", PcmFormatRecord(sound.rate, sound.channels, sound.bits));
  out.Bytes(fmt.data(), fmt.size());
  out.Bytes("data", 4);
  // The size leaves out the pad byte, which the RIFF size above includes.
  out.U32(uint32_t(data));
  out.Bytes(sound.samples.data(), data);
  if (pad) out.U8(0);
  return out.Take();
}

bool SaveWave(const std::string& path, const WaveSound& sound) { return SaveFileBytes(path, WriteWave(sound)); }

}  // namespace tools
