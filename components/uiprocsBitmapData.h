#pragma once
// A bitmap as a device-independent bitmap image (the BMP file layout) at a chosen
// colour depth. Colours: 0 = the bitmap's own depth (16 and 32 bits are written as 24),
// 2 = 1 bit, 16 = 4 bits, 256 = 8 bits; any other count is refused.
#include <cstdint>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Stream.h"

// False for an unknown colour count or a missing bitmap (the header is then untouched).
bool InitBitmapInfoHeader(platform::HBITMAP bitmap, platform::BITMAPINFOHEADER& header, int32_t colors);
// Info size: the 40-byte header plus the colour table below 24 bits. False as above.
bool BitmapDataSizes(platform::HBITMAP bitmap, int32_t& infoSize, int32_t& imageSize, int32_t colors);
// Header, colour table and pixel rows (bottom-up); `info` has room for the info size
// and `bits` for the image size. True when the pixels were read.
bool ReadBitmapBits(platform::HBITMAP bitmap, platform::HPALETTE palette, platform::BITMAPINFO* info, int32_t colors,
                    void* bits);
// The whole file image: file header, info, pixels. Raises Exception "Bitmap ist
// ungültig" for a missing bitmap, and an error when the colour count is refused or the
// pixels cannot be read (no all-black picture is handed out as a success).
std::vector<uint8_t> BuildBitmapFileImage(platform::HBITMAP bitmap, platform::HPALETTE palette, int32_t colors);
// The image, with its size first as a 32-bit value when `withSize`.
void WriteBitmapImage(TStream& stream, platform::HBITMAP bitmap, platform::HPALETTE palette, bool withSize,
                      int32_t colors);
// A monochrome bitmap is always written with 1 bit; the stream is put back to its start.
void WriteBitmapAtDepth(TStream& stream, TBitmap& bitmap, int32_t colors);
