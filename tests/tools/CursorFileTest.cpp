// Cursor files: what the writer makes the reader gives back at every bit count, the
// files the reader refuses, and the game's two sample cursors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/TempFolder.h"
#include "platform/CursorFile.h"
#include "tools/CursorWriter.h"
#include "tools/SampleCursors.h"

namespace {

using platform::ReadCursorFile;
using platform::TCursorPicture;

constexpr uint32_t Clear = 0, Red = 0xFFE02010, Gold = 0xFFF0C040, Black = 0xFF000000;

// 5 x 3, odd width so that every row carries padding: clear, red, gold, black.
tools::CursorImage Small(int32_t bits) {
  return {5,   3, 2, 1, {Clear, Red, Gold, Red, Clear, Red, Black, Black, Gold, Red, Clear, Clear, Red, Clear, Clear},
          bits};
}

TCursorPicture Read(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
  TCursorPicture p;
  std::string why;
  EXPECT_TRUE(ReadCursorFile(bytes.data(), bytes.size(), p, &why)) << why;
  if (error) *error = why;
  return p;
}

TEST(CursorFile, EveryBitCountComesBackAsWritten) {
  for (int32_t bits : {4, 8, 24, 32}) {
    const tools::CursorImage image = Small(bits);
    const TCursorPicture p = Read(tools::WriteCursor(image));
    EXPECT_EQ(p.Width, 5) << bits;
    EXPECT_EQ(p.Height, 3) << bits;
    EXPECT_EQ(p.HotX, 2) << bits;
    EXPECT_EQ(p.HotY, 1) << bits;
    EXPECT_EQ(p.Pixels, image.pixels) << bits;
  }
  // One bit holds black and one colour.
  tools::CursorImage two{3, 2, 0, 0, {Clear, Gold, Black, Gold, Gold, Clear}, 1};
  EXPECT_EQ(Read(tools::WriteCursor(two)).Pixels, two.pixels);
  two.pixels[0] = Red;  // a third colour does not fit
  EXPECT_TRUE(tools::WriteCursor(two).empty());
}

TEST(CursorFile, AlphaIsKeptAndWithoutItTheMaskDecides) {
  tools::CursorImage soft = Small(32);
  soft.pixels[1] = 0x80E02010;  // a half-covered edge pixel
  EXPECT_EQ(Read(tools::WriteCursor(soft)).Pixels[1], 0x80E02010u);
  // A 32-bit file whose alpha bytes are all 0 (as older writers leave them): the mask.
  std::vector<uint8_t> bytes = tools::WriteCursor(Small(32));
  const size_t pixels = 6 + 16 + 40;
  for (size_t i = 0; i < 5 * 3; ++i) bytes[pixels + 4 * i + 3] = 0;
  EXPECT_EQ(Read(bytes).Pixels, Small(32).pixels);
}

TEST(CursorFile, AHotSpotOutsideThePictureStaysAtItsEdge) {
  tools::CursorImage image = Small(32);
  image.hotX = 40, image.hotY = 9;
  const TCursorPicture p = Read(tools::WriteCursor(image));
  EXPECT_EQ(p.HotX, 4);
  EXPECT_EQ(p.HotY, 2);
}

// A change to the 8-bit file of Small(): byte offset, value (little-endian, `width` bytes).
struct TBroken {
  const char* What;
  size_t Offset;
  uint32_t Value;
  int Width;
  const char* Reason;
};

TEST(CursorFile, BrokenFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = tools::WriteCursor(Small(8));
  constexpr size_t Entry = 6, Header = 22;
  const TBroken cases[] = {
      {"an icon", 2, 1, 2, "keine Cursordatei"},
      {"no picture", 4, 0, 2, "enthält kein Bild"},
      {"picture past the end", Entry + 12, 0xFFFFFFF0u, 4, "über das Dateiende"},
      {"picture longer than the file", Entry + 8, 0x10000, 4, "über das Dateiende"},
      {"PNG", Header, 0x474E5089u, 4, "PNG-Format"},
      {"short header", Entry + 8, 30, 4, "abgeschnitten"},
      {"header size", Header, 12, 4, "unbekannter Bildkopf"},
      {"width 0", Header + 4, 0, 4, "Größe"},
      {"width 257", Header + 4, 257, 4, "Größe"},
      {"odd double height", Header + 8, 5, 4, "Größe"},
      {"top-down", Header + 8, uint32_t(-6), 4, "Größe"},
      {"two planes", Header + 12, 2, 2, "komprimierte"},
      {"RLE", Header + 16, 1, 4, "komprimierte"},
      {"16 bits", Header + 14, 16, 2, "16 Bit"},
      {"table of 300", Header + 32, 300, 4, "Farbtabelle"},
      {"table too long for 1 bit", Header + 14, 1, 2, "Farbtabelle"},
      {"rows cut", Entry + 8, 40 + 16 + 8 * 3, 4, "Bildzeilen reichen"},
      {"pixel past the table", Header + 32, 2, 4, "außerhalb der Tabelle"},
  };
  for (const TBroken& c : cases) {
    std::vector<uint8_t> bytes = good;
    for (int i = 0; i < c.Width; ++i) bytes[c.Offset + size_t(i)] = uint8_t(c.Value >> (8 * i));
    TCursorPicture p;
    std::string error;
    EXPECT_FALSE(ReadCursorFile(bytes.data(), bytes.size(), p, &error)) << c.What;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.What << ": " << error;
    EXPECT_TRUE(p.Pixels.empty()) << c.What;
  }
  for (size_t cut : {size_t(0), size_t(21), good.size() - 1}) {
    TCursorPicture p;
    EXPECT_FALSE(ReadCursorFile(good.data(), cut, p, nullptr)) << cut;
  }
}

TEST(CursorFile, AMissingFileGivesNoCursorAndSaysWhy) {
  TTempFolder folder;
  std::string error;
  EXPECT_EQ(platform::LoadCursorFromFile(folder.Path() + "/CURSOR/Normal.cur", &error), nullptr);
  EXPECT_NE(error.find("Normal.cur"), std::string::npos) << error;
  const std::vector<uint8_t> bytes = tools::WriteCursor(Small(8));
  folder.Write("bad.cur", std::string(bytes.begin(), bytes.begin() + 30));
  EXPECT_EQ(platform::LoadCursorFromFile(folder.Path() + "/bad.cur", &error), nullptr);
  EXPECT_NE(error.find("bad.cur"), std::string::npos) << error;
}

// The sample set's cursors: a drawing of 32 x 32 whose point is the hot spot.
TEST(CursorFile, TheSampleCursorsPointWithTheirHotSpot) {
  for (const tools::CursorImage& image : {tools::NormalCursorImage(), tools::AttackCursorImage()}) {
    const TCursorPicture p = Read(tools::WriteCursor(image));
    ASSERT_EQ(p.Width, 32);
    ASSERT_EQ(p.Height, 32);
    EXPECT_EQ(p.HotX, 1);
    EXPECT_EQ(p.HotY, 1);
    EXPECT_GT(p.Pixels[1 * 32 + 1] >> 24, 0u);  // drawn under the hot spot
    int opaque = 0, clear = 0;
    for (uint32_t c : p.Pixels) opaque += c >> 24 == 255, clear += c >> 24 == 0;
    EXPECT_GT(opaque, 60);
    EXPECT_GT(clear, 32 * 32 / 2);
  }
  EXPECT_NE(tools::NormalCursorImage().pixels, tools::AttackCursorImage().pixels);
}

}  // namespace
