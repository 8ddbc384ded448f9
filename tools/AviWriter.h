#pragma once
// Writes uncompressed RIFF AVI files: one video stream of DIB frames (16-bit 5-5-5
// or 24-bit, bottom-up), with the index. Used by the sample data set for the
// advisor videos and by tests.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct AviVideo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitCount = 16;
  uint32_t microsecondsPerFrame = 100000;
  // Each frame 0x00RRGGBB pixels, rows from the top.
  std::vector<std::vector<uint32_t>> frames;
};

std::vector<uint8_t> WriteAvi(const AviVideo& video);
bool SaveAvi(const std::string& path, const AviVideo& video);

}  // namespace tools
