// Uncompressed AVI videos (the advisor's films): an accepted file gives every
// frame as a packed DIB and as pixels without reading outside the file.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/AviFile.h"
#include "tools/AviWriter.h"

namespace {

tools::AviVideo Video(int32_t width, int32_t height, int32_t bitCount, int32_t frames) {
  tools::AviVideo video{.width = width, .height = height, .bitCount = bitCount};
  for (int32_t f = 0; f < frames; ++f) {
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < width * height; ++i) pixels.push_back(uint32_t((i + f) * 2654435761u) & 0xFFFFFF);
    video.frames.push_back(pixels);
  }
  return video;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("16bit.avi", tools::WriteAvi(Video(5, 3, 16, 2)));
  seeds.Add("24bit.avi", tools::WriteAvi(Video(3, 4, 24, 3)));
  seeds.Add("one-frame.avi", tools::WriteAvi(Video(8, 1, 24, 1)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TAviFile avi;
  if (!avi.OpenBytes(std::vector<uint8_t>(data, data + size))) return 0;
  std::vector<uint32_t> pixels;
  // A few frames are enough: every frame is read by the same code.
  const int32_t frames = avi.FrameCount() < 4 ? avi.FrameCount() : 4;
  for (int32_t i = -1; i <= frames; ++i) {
    const uint8_t* packed = avi.PackedFrame(i);
    const bool inside = i >= 0 && i < avi.FrameCount();
    if ((packed != nullptr) != inside || avi.FrameRgb(i, pixels) != inside) std::abort();
    if (inside && pixels.size() != size_t(avi.Width()) * size_t(avi.Height())) std::abort();
  }
  return 0;
}
