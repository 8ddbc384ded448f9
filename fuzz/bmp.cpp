// BMP pictures as the game reads them: a file through the plain bitmap onto a
// display surface (the loaded pictures), the DIB class itself with its pixels
// decoded (interface pictures and picture collections), and a file's size from its
// headers alone (the figure sheets' check). An input without the file
// header goes to the DIB reader as the bitmap body, as the "TDIB" items of a
// picture collection hold it.
#include <exception>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "graphics/dx/DIB.h"
#include "graphics/dx/DXDraws.h"
#include "platform/DDraw.h"
#include "tools/BmpWriter.h"

namespace {

TDirectDraw& DirectDraw() {
  static TDirectDraw* dd = [] {
    platform::SetVideoMemoryBudget(64u << 20);
    return new TDirectDraw(nullptr);
  }();
  return *dd;
}

void AsGameFile(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  TBitmap bitmap;
  bitmap.LoadFromStream(stream);
  TDirectDrawSurface surface(&DirectDraw());
  surface.LoadFromGraphic(&bitmap);
}

void AsDIB(const std::vector<uint8_t>& bytes, bool withFileHeader) {
  TMemoryStream stream(bytes);
  TDIB dib;
  if (withFileHeader)
    dib.LoadFromStream(stream);
  else
    dib.ReadData(stream);
  if (dib.Empty()) return;
  dib.MakeDIBSection();  // run-length data is decoded here
  TDirectDrawSurface surface(&DirectDraw());
  surface.LoadFromGraphic(&dib);
}

// The figure sheets are checked from their headers alone at start-up: a file the
// load takes must give the load's size there.
void SizeFromTheHeaders(const std::vector<uint8_t>& bytes) {
  TDIB dib;
  try {
    TMemoryStream stream(bytes);
    dib.LoadFromStream(stream);
  } catch (const std::exception&) {
    return;
  }
  if (dib.Empty()) return;
  TMemoryStream headers(bytes);
  const platform::SIZE size = ReadDIBFileSize(headers);
  if (size.cx != dib.Width() || size.cy != dib.Height()) __builtin_trap();
}

// A picture whose pixels use every index / channel of its depth.
tools::BmpImage Picture(int32_t width, int32_t height, int32_t bitCount) {
  tools::BmpImage image;
  image.width = width;
  image.height = height;
  image.bitCount = bitCount;
  const uint32_t mask = bitCount >= 32 ? 0xFFFFFFFFu : (1u << bitCount) - 1;
  for (int32_t i = 0; i < width * height; ++i) image.pixels.push_back(uint32_t(i * 2654435761u) & mask);
  if (bitCount <= 8)
    for (int32_t i = 0; i < (1 << bitCount); ++i)
      image.palette.push_back({uint8_t(i * 37), uint8_t(i * 91), uint8_t(255 - i)});
  return image;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  using tools::BmpCompression;
  for (int32_t bits : {1, 4, 8, 16, 24, 32}) {
    const tools::BmpImage image = Picture(13, 7, bits);
    const std::string name = std::to_string(bits) + "bit";
    seeds.Add(name + ".bmp", tools::WriteBmp(image));
    seeds.Add(name + "-topdown.bmp", tools::WriteBmp(image, {.topDown = true}));
    if (bits <= 24) seeds.Add(name + "-core.bmp", tools::WriteBmp(image, {.coreHeader = true}));
    // The body alone, as a "TDIB" item of a picture collection stores it.
    const std::vector<uint8_t> file = tools::WriteBmp(image);
    seeds.Add(name + ".dib", std::vector<uint8_t>(file.begin() + 14, file.end()));
  }
  tools::BmpImage rgb565 = Picture(9, 5, 16);
  rgb565.masks[0] = 0xF800, rgb565.masks[1] = 0x07E0, rgb565.masks[2] = 0x001F;
  seeds.Add("16bit-565.bmp", tools::WriteBmp(rgb565));
  tools::BmpImage argb = Picture(9, 5, 32);
  argb.masks[0] = 0xFF0000, argb.masks[1] = 0xFF00, argb.masks[2] = 0xFF;
  seeds.Add("32bit-fields.bmp", tools::WriteBmp(argb));
  seeds.Add("rle8.bmp", tools::WriteBmp(Picture(21, 9, 8), {.compression = BmpCompression::Rle8}));
  seeds.Add("rle4.bmp", tools::WriteBmp(Picture(21, 9, 4), {.compression = BmpCompression::Rle4}));
  seeds.Add("8bit-few-colours.bmp", tools::WriteBmp(Picture(6, 6, 8), {.colorsUsedOverride = 3}));
  seeds.Add("8bit-gap.bmp", tools::WriteBmp(Picture(6, 6, 8), {.gapBeforePixels = 7}));
  seeds.Add("rle8-gap.bmp",
            tools::WriteBmp(Picture(21, 9, 8), {.compression = BmpCompression::Rle8, .gapBeforePixels = 2}));
  tools::BmpImage bgr565 = Picture(9, 5, 16);
  bgr565.masks[0] = 0x001F, bgr565.masks[1] = 0x07E0, bgr565.masks[2] = 0xF800;
  seeds.Add("16bit-bgr565.bmp", tools::WriteBmp(bgr565));
  seeds.Add("16bit-bgr565-v4.bmp", tools::WriteBmp(bgr565, {.infoHeaderSize = 108}));
  tools::BmpImage xbgr = Picture(9, 5, 32);
  xbgr.masks[0] = 0xFF, xbgr.masks[1] = 0xFF00, xbgr.masks[2] = 0xFF0000;
  seeds.Add("32bit-xbgr-v5.bmp", tools::WriteBmp(xbgr, {.infoHeaderSize = 124}));
  seeds.Add("8bit-v5.bmp", tools::WriteBmp(Picture(6, 6, 8), {.infoHeaderSize = 124}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const bool fileHeader = size >= 2 && data[0] == 'B' && data[1] == 'M';
  try {
    if (fileHeader) AsGameFile(bytes);
  } catch (const std::exception&) {
    // refused: what the reader must do with a bad file
  }
  try {
    AsDIB(bytes, fileHeader);
  } catch (const std::exception&) {}
  if (fileHeader) SizeFromTheHeaders(bytes);
  return 0;
}
