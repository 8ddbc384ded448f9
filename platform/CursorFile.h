#pragma once
// Cursor files (.cur): a directory of pictures, each with its hot spot, stored as a
// bottom-up DIB of twice the picture's height (the colour rows, then a 1-bit mask
// of the transparent pixels). The first picture is used. Uncompressed DIBs of 1, 4,
// 8, 24 and 32 bits are read; a 32-bit picture with any alpha uses its alpha,
// every other picture the mask. Anything else, and every size or offset that runs
// past the file, is refused with a clear message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform {

// The largest cursor side a file may give (the directory's byte says 256 as 0).
inline constexpr int32_t MaxCursorSide = 256;

struct TCursorPicture {
  int32_t Width = 0, Height = 0;
  int32_t HotX = 0, HotY = 0;  // inside the picture
  // 0xAARRGGBB, rows from the top; alpha 0 is transparent.
  std::vector<uint32_t> Pixels;
};

// False, with the reason in `error`, when the bytes are not a cursor file this
// reader takes; `out` is then left empty.
bool ReadCursorFile(const uint8_t* data, size_t size, TCursorPicture& out, std::string* error);

// A cursor from a file (a Windows-style path is resolved); null, with the reason,
// when the file is missing or refused. Freed with DestroyCursor.
HCURSOR LoadCursorFromFile(const std::string& path, std::string* error);

}  // namespace platform
