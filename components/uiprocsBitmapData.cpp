/*
 * Turns a bitmap handle into the bytes of a BMP file and writes them to a stream. A header derived
 * from the bitmap's dimensions and the colour count fixes both buffer sizes; a memory device
 * context then fills in colour table and pixels, and the result is serialised field by field. The
 * whole image is built before the stream is touched, so a failure while building raises with
 * nothing written.
 */
#include "components/uiprocsBitmapData.h"

#include <string>

#include "platform/ByteStream.h"
#include "platform/Exceptions.h"

using namespace platform;

bool InitBitmapInfoHeader(HBITMAP bitmap, BITMAPINFOHEADER& header, int32_t colors) {
  BITMAP bm;
  if (!bitmap || GetObject(bitmap, int(sizeof bm), &bm) == 0) return false;
  int32_t bits;
  switch (colors) {
    case 0:
      bits = bm.bmPlanes * bm.bmBitsPixel;
      break;
    case 2:
      bits = 1;
      break;
    case 16:
      bits = 4;
      break;
    case 256:
      bits = 8;
      break;
    default:
      return false;  // the depth would be undefined
  }
  // Depths with a colour table stay below 16 bits, which also keeps the shift in BitmapDataSizes
  // small: 1 << 32 would be undefined for an int.
  if (bits == 16 || bits == 32) bits = 24;
  header = BITMAPINFOHEADER{};
  header.biSize = 40;
  header.biWidth = bm.bmWidth;
  header.biHeight = bm.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = uint16_t(bits);
  header.biCompression = BI_RGB;
  // Rows are padded to 32 bits: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words, so
  // 32 bytes a row.
  header.biSizeImage = uint32_t((int64_t(bm.bmWidth) * bits + 31) / 32 * 4 * bm.bmHeight);
  return true;
}

bool BitmapDataSizes(HBITMAP bitmap, int32_t& infoSize, int32_t& imageSize, int32_t colors) {
  BITMAPINFOHEADER h;
  if (!InitBitmapInfoHeader(bitmap, h, colors)) return false;
  // Four bytes per table entry: 1 bit gives 40 + 8 = 48, 8 bits give 40 + 1024 = 1064.
  infoSize = h.biBitCount == 24 ? 40 : 40 + 4 * (1 << h.biBitCount);
  imageSize = int32_t(h.biSizeImage);
  return true;
}

bool ReadBitmapBits(HBITMAP bitmap, HPALETTE palette, BITMAPINFO* info, int32_t colors, void* bits) {
  if (!info || !bits || !InitBitmapInfoHeader(bitmap, info->bmiHeader, colors)) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HPALETTE old = palette ? SelectPalette(dc, palette, false) : nullptr;
  if (palette) RealizePalette(dc);
  const int lines = GetDIBits(dc, bitmap, 0, unsigned(info->bmiHeader.biHeight), bits, info, DIB_RGB_COLORS);
  // The caller's palette must be out of the context before the context is deleted.
  if (old) SelectPalette(dc, old, false);
  DeleteDC(dc);
  return lines != 0;
}

std::vector<uint8_t> BuildBitmapFileImage(HBITMAP bitmap, HPALETTE palette, int32_t colors) {
  if (!bitmap) throw Exception("Bitmap ist ungültig");
  int32_t infoSize = 0, imageSize = 0;
  if (!BitmapDataSizes(bitmap, infoSize, imageSize, colors))
    throw Exception("Bitmap: unbekannte Farbanzahl " + std::to_string(colors));
  // The info is read into a record of its own and written field by field.
  std::vector<uint32_t> infoRecord(std::size_t(infoSize + 3) / 4, 0);
  // Backed by 32-bit words so that the header's fields are aligned.
  auto* info = reinterpret_cast<BITMAPINFO*>(infoRecord.data());
  std::vector<uint8_t> pixels(std::size_t(imageSize), 0);
  if (!ReadBitmapBits(bitmap, palette, info, colors, pixels.data())) throw Exception("Bitmap: Bildpunkte nicht lesbar");

  const uint32_t size = uint32_t(imageSize) + 14 + uint32_t(infoSize);
  TByteWriter w;
  w.U16(0x4D42);
  w.U32(size);
  w.U32(0);
  // Offset of the pixels from the start of the file; with a 1-bit image it is 14 + 48 = 62.
  w.U32(14 + uint32_t(infoSize));
  const BITMAPINFOHEADER& h = info->bmiHeader;
  w.U32(h.biSize);
  w.I32(h.biWidth);
  w.I32(h.biHeight);
  w.U16(h.biPlanes);
  w.U16(h.biBitCount);
  w.U32(h.biCompression);
  w.U32(h.biSizeImage);
  w.I32(h.biXPelsPerMeter);
  w.I32(h.biYPelsPerMeter);
  w.U32(h.biClrUsed);
  w.U32(h.biClrImportant);
  const RGBQUAD* table = info->bmiColors;
  for (int32_t i = 0; i < (infoSize - 40) / 4; ++i) {
    const RGBQUAD& q = table[i];
    w.U8(q.rgbBlue), w.U8(q.rgbGreen), w.U8(q.rgbRed), w.U8(q.rgbReserved);
  }
  w.Bytes(pixels.data(), pixels.size());
  return w.Take();
}

void WriteBitmapImage(TStream& stream, HBITMAP bitmap, HPALETTE palette, bool withSize, int32_t colors) {
  const std::vector<uint8_t> image = BuildBitmapFileImage(bitmap, palette, colors);
  if (withSize) {
    TByteWriter size;
    // The prefix counts the image alone, without its own four bytes.
    size.U32(uint32_t(image.size()));
    stream.WriteBuffer(size.Data().data(), 4);
  }
  stream.WriteBuffer(image.data(), int64_t(image.size()));
}

void WriteBitmapAtDepth(TStream& stream, TBitmap& bitmap, int32_t colors) {
  if (bitmap.Monochrome()) colors = 2;
  WriteBitmapImage(stream, bitmap.Handle(), bitmap.Palette(), false, colors);
  stream.SetPosition(0);
}
