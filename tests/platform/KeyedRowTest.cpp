#include "platform/KeyedRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using platform::CopyKeyedRow;

// Every key range a surface can hold (a high value below the low one wraps the
// span round), over rows of every length around the eight pixels taken at once,
// against the pixel-by-pixel rule.
TEST(KeyedRow, EveryPixelOutsideTheKeyAndNoOtherIsCopied) {
  struct TKey {
    uint32_t low, high;
  };
  const TKey keys[] = {{0, 0},           {0xF81F, 0xF81F}, {0xFFFF, 0xFFFF}, {0x1000, 0x1FFF},
                       {0, 0xFFFF},      {0x8000, 0x10005}, {0x10000, 0x10000}, {0x20, 0x10}};
  std::mt19937 random(7);
  for (const TKey& key : keys) {
    const uint32_t span = key.high - key.low;
    for (int32_t n = 0; n <= 35; ++n) {
      std::vector<uint16_t> src(n), out(n);
      for (int32_t i = 0; i < n; ++i) {
        // Half the pixels on the key's edges, so that both sides of each bound show.
        const uint32_t pick = random() % 6;
        const uint32_t near[] = {key.low, key.low - 1, key.high, key.high + 1};
        src[i] = uint16_t(pick < 4 ? near[pick] : random());
        out[i] = uint16_t(random());
      }
      std::vector<uint16_t> expected = out;
      for (int32_t i = 0; i < n; ++i)
        if (uint32_t(src[i]) - key.low > span) expected[i] = src[i];
      CopyKeyedRow(out.data(), src.data(), n, key.low, span);
      EXPECT_EQ(out, expected) << "key " << key.low << ".." << key.high << ", " << n << " pixels";
    }
  }
}
