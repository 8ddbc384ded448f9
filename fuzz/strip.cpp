// Image strip streams ("PCP11" and "PCP10") as the strips of the windows read them.
#include <exception>
#include <vector>

#include "components/uiobj.h"
#include "fuzz/FuzzTarget.h"
#include "tools/StripWriter.h"

namespace {

tools::BmpImage Bands(int32_t width, int32_t height) {
  tools::BmpImage image;
  image.width = width;
  image.height = height;
  image.bitCount = 24;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) image.pixels.push_back(uint32_t(y * 40) << 8 | uint32_t(x * 30));
  return image;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("three-rows", tools::WriteStrip(Bands(4, 6), 3, 1));
  seeds.Add("grid", tools::WriteStrip(Bands(6, 4), 2, 3));
  seeds.Add("old-layout", tools::WriteStrip(Bands(2, 2), 2, 1, true));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  TUiClip clip;
  try {
    clip.LoadFromStream(stream);
    // The cells of an accepted strip can be taken (the first ones: a grid may be huge).
    for (int32_t i = 0; i < clip.CellCount() && i < 64; ++i) clip.GetCellByIndex(i);
  } catch (const std::exception&) {
    // refused
  }
  return 0;
}
