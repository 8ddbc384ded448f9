// Cursor files as the game reads its own cursors: the directory, the picture's
// header, colour table, rows and mask.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/CursorFile.h"
#include "tools/CursorWriter.h"
#include "tools/SampleCursors.h"

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("normal.cur", tools::WriteCursor(tools::NormalCursorImage()));
  tools::CursorImage small{3, 2, 1, 1, {0, 0xFFF0C040, 0xFF000000, 0xFFE02010, 0x80102030, 0}, 32};
  for (int32_t bits : {32, 24, 8, 4}) {
    small.bitCount = bits;
    seeds.Add("small" + std::to_string(bits) + ".cur", tools::WriteCursor(small));
  }
  small.pixels = {0, 0xFFF0C040, 0xFF000000, 0xFFF0C040, 0xFFF0C040, 0};
  small.bitCount = 1;
  seeds.Add("small1.cur", tools::WriteCursor(small));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TCursorPicture picture;
  std::string error;
  if (platform::ReadCursorFile(data, size, picture, &error)) {
    // What was read is whole: every pixel there, the hot spot on the picture.
    if (picture.Pixels.size() != size_t(picture.Width) * size_t(picture.Height) || picture.HotX < 0 ||
        picture.HotY < 0 || picture.HotX >= picture.Width || picture.HotY >= picture.Height)
      __builtin_trap();
  } else if (error.empty() || !picture.Pixels.empty()) {
    __builtin_trap();
  }
  return 0;
}
