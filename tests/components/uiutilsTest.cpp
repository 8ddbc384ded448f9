/*
 * Checks small helper functions against tables of inputs and expected results: blank and backslash
 * handling, folder lookup, rectangle arithmetic, and minimum and maximum. The folder test points
 * two environment variables at temporary folders, so its results do not depend on the machine.
 */
#include "components/uiutils.h"

#include <gtest/gtest.h>

#include "components/uisysin.h"
#include "fixtures/TempFolder.h"

TEST(UiUtils, StringHelpers) {
  // The backslash helpers look at the last character and do not trim. The path that ends in a
  // backslash and a blank therefore gains a second backslash and loses none.
  struct Case {
    std::string in;
    bool blank;
    std::string trimmed, added, removed;
  } cases[] = {
      {"", true, "", "\\", ""},
      {"   ", true, "", "   \\", "   "},
      {"C:\\Spiel", false, "C:\\Spiel", "C:\\Spiel\\", "C:\\Spiel"},
      {" C:\\Spiel\\ ", false, "C:\\Spiel\\", " C:\\Spiel\\ \\", " C:\\Spiel\\ "},
      {"C:\\Spiel\\", false, "C:\\Spiel\\", "C:\\Spiel\\", "C:\\Spiel"},
      {"\\", false, "\\", "\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.in + "\"");
    EXPECT_EQ(IsBlank(c.in), c.blank);
    EXPECT_EQ(TrimText(c.in), c.trimmed);
    EXPECT_EQ(AddBackslash(c.in), c.added);
    EXPECT_EQ(RemoveBackslash(c.in), c.removed);
  }
}

TEST(UiUtils, PrefixFoldersFollowTheConfiguredFolders) {
  TTempFolder home, windir;
  TScopedEnv h("ZAV_HOME", home.Path()), w("ZAV_WINDIR", windir.Path());
  EXPECT_EQ(ProgramFolder(), home.Path() + "\\");
  EXPECT_EQ(PrefixFolder(ppProgram, true), home.Path() + "\\");
  EXPECT_EQ(PrefixFolder(ppProgram, false), home.Path());
  EXPECT_EQ(PrefixFolder(ppWindows, false), windir.Path());
  // The system folder is expected to be the same as the Windows folder. The fixed prefix below
  // stays empty even when a trailing backslash is asked for.
  EXPECT_EQ(PrefixFolder(ppSystem, true), windir.Path() + "\\");
  EXPECT_EQ(PrefixFolder(ppFixed, true), "");
}

TEST(UiUtils, RectangleHelpers) {
  using platform::RECT;
  int32_t w = 0, h = 0;
  RectSize(RECT{2, 3, 12, 8}, w, h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 5);

  EXPECT_TRUE(RectInRect(RECT{1, 1, 5, 5}, RECT{0, 0, 10, 10}));
  EXPECT_FALSE(RectInRect(RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}));  // right/bottom edge is outside
  EXPECT_FALSE(RectInRect(RECT{-1, 1, 5, 5}, RECT{0, 0, 10, 10}));

  // The target is what gets scaled, by the smaller ratio of source to target, and its top left
  // corner stays. In the first row 30 x 20 times 2.5 gives 75 x 50, placed at (10, 20).
  struct Fit {
    RECT source, target, expected;
  } fits[] = {
      {{0, 0, 100, 50}, {10, 20, 40, 40}, {10, 20, 85, 70}},  // height ratio 2.5 < width ratio 3.33
      {{0, 0, 10, 10}, {5, 5, 25, 45}, {5, 5, 10, 15}},       // ratio 0.25 shrinks
      {{0, 0, 10, 10}, {3, 3, 3, 9}, {3, 3, 3, 9}},           // empty target: no division
  };
  for (const Fit& f : fits) EXPECT_EQ(FitRect(f.source, f.target), f.expected);

  // Zero degrees returns the rectangle untouched, position included; the turned ones start at (0,
  // 0). At 45 degrees a side of 10 becomes 10 * (0.707 + 0.707) = 14.14, cut to 14.
  struct Turn {
    RECT r;
    int32_t degrees;
    RECT expected;
  } turns[] = {
      {{5, 5, 25, 15}, 0, {5, 5, 25, 15}},
      {{5, 5, 25, 15}, 90, {0, 0, 10, 20}},
      {{5, 5, 25, 15}, 180, {0, 0, 20, 10}},
      {{0, 0, 10, 10}, 45, {0, 0, 14, 14}},
  };
  for (const Turn& t : turns) EXPECT_EQ(RotatedBounds(t.r, t.degrees), t.expected) << t.degrees;
}

TEST(UiUtils, MinAndMaxOfArrays) {
  const int32_t values[] = {3, -7, 12, 0};
  EXPECT_EQ(MaxOf(values), 12);
  EXPECT_EQ(MinOf(values), -7);
  const long double floats[] = {2.5L, -0.25L, 1e9L};
  EXPECT_EQ(MinOfExtended(floats), -0.25L);
  // An empty list gives 0, which a caller cannot tell from a real 0 in the list.
  EXPECT_EQ(MaxOf({}), 0);
  EXPECT_EQ(MinOf({}), 0);
}

TEST(UiSysin, DisplayDepthAndUserName) {
  EXPECT_EQ(ColorDepth(), 16);
  const std::string user = GetUserName();
  EXPECT_FALSE(user.empty());
  EXPECT_LE(user.size(), 63u);
}
