#pragma once
// The screen's forms composed over a plain picture and written to frames/<name>.bmp
// (16-bit, 5-6-5) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "components/ScreenFixture.h"
#include "tools/BmpWriter.h"

inline void SaveComposedFrame(const std::string& name, platform::COLORREF background) {
  const TComposed frame(800, 600, background);
  tools::BmpImage image;
  image.width = 800, image.height = 600, image.bitCount = 16;
  image.masks[0] = 0xF800, image.masks[1] = 0x07E0, image.masks[2] = 0x001F;
  image.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  std::filesystem::create_directories("frames");
  EXPECT_TRUE(tools::SaveBmp("frames/" + name + ".bmp", image));
}
