// The starter's colour words follow the screen's pixel format.
#include "starter/StarterState.h"

#include <gtest/gtest.h>

#include "world/ColourHelpers.h"

using namespace starter;

TEST(StarterState, TheColourWordsArePackedForTheScreensFormat) {
  struct TCase {
    uint32_t RedMask, GreenMask;
    std::array<uint16_t, 4> Words;
  };
  // The second word is 0x03E0 in both formats, since 31 << 5 fits five green bits as well as six.
  // The fourth joins the first two: 0xF800 | 0x03E0 = 0xFBE0.
  const TCase cases[] = {{0xF800, 0x07E0, {0xF800, 0x03E0, 0x001F, 0xFBE0}},   // 5-6-5
                         {0x7C00, 0x03E0, {0x7C00, 0x03E0, 0x001F, 0x7FE0}}};  // 5-5-5
  for (const TCase& c : cases) {
    SetPackShifts(c.RedMask, c.GreenMask);
    ComputeStarterColourWords();
    EXPECT_EQ(StarterColourWords, c.Words) << std::hex << c.RedMask;
  }
  // The pack shifts are global, so 5-6-5 is set again for whatever runs next.
  SetPackShifts(0xF800, 0x07E0);
}
