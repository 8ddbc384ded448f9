// The resolution table and which help picture the side panel's page asks for.
#include <gtest/gtest.h>

#include "shell/HelpPictures.h"
#include "shell/ResourceLoaders.h"

TEST(SelectResolution, LimitsPerMode) {
  const struct {
    int32_t index, width, height, maxOriginX, maxOriginY;
  } cases[] = {
      {0, 640, 480, 208, 203},
      {1, 800, 600, 202, 195},  // Round(21.4286) = 21, Round(27.6) = 28
      {2, 1024, 768, 194, 187},
      {7, 800, 600, 202, 195},  // an index outside the table is the 800 x 600 mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    SelectResolution(c.index);
    EXPECT_EQ(ScreenLimits.Width, c.width);
    EXPECT_EQ(ScreenLimits.Height, c.height);
    EXPECT_EQ(ScreenLimits.DoubleWidth, 2 * c.width);
    EXPECT_EQ(ScreenLimits.MaxOriginX, c.maxOriginX);
    EXPECT_EQ(ScreenLimits.MaxOriginY, c.maxOriginY);
    EXPECT_EQ(ScreenLimits.MaxScrollX, 28 * c.maxOriginX);
    EXPECT_EQ(ScreenLimits.MaxScrollY, 20 * c.maxOriginY);
  }
  SelectResolution(1);
  EXPECT_EQ(ScreenLimits.MaxScrollX, 5656);
  EXPECT_EQ(ScreenLimits.MaxScrollY, 3900);
}

TEST(ContextHelp, PictureByPage) {
  const struct {
    int32_t sidePage, buildingPage, variant;
    const char* picture;
  } cases[] = {
      {6, 7, 0, "HLPBAU07"}, {6, 0, 1, "HLPBAU00"}, {6, 39, 0, "HLPBAU39"}, {6, 40, 0, ""},        {6, 41, 1, ""},
      {3, 0, 0, "KEYHELP"},  {5, 12, 1, "KEYHELP"}, {0, 0, 0, "HLPBAUO1"},  {0, 3, 1, "HLPBAUO2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContextHelpPicture(c.sidePage, c.buildingPage, c.variant), c.picture)
        << c.sidePage << "/" << c.buildingPage << "/" << c.variant;
}
