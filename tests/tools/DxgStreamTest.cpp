// Picture-collection streams through the writer and the reader, and streams that
// are cut short or malformed.
#include <gtest/gtest.h>

#include "graphics/dx/DXPictureStream.h"
#include "tools/DxgWriter.h"

namespace {

TPictureStreamContents Sample() {
  TPictureStreamContents c;
  // The product wraps at 256, so entry 37 (259) holds 3; as 7 is odd, any 256 entries in a row
  // hold every byte value once, and a shifted or swapped table shows.
  for (size_t i = 0; i < c.ColorTable.size(); ++i) c.ColorTable[i] = uint8_t(i * 7);
  TPictureStreamItem a;  // every default: nothing but the picture is written
  a.GraphicClass = "TBitmap";
  a.GraphicData = {'B', 'M', 1, 2, 3};
  TPictureStreamItem b;  // 8-, 16- and 32-bit integers, flags, a long-string name
  b.Name = "Vogel";
  // 100 fits a signed byte, 300 needs two bytes and 70000 needs four; -2 checks that the sign
  // survives.
  b.PatternWidth = 100;
  b.PatternHeight = 300;
  b.SkipWidth = 70000;
  b.SkipHeight = -2;
  b.SystemMemory = true;
  b.Transparent = false;
  b.TransparentColor = 0x00FF00FF;
  b.GraphicClass = "TDIB";
  b.GraphicData = {40, 0, 0, 0, 9, 9};
  TPictureStreamItem none;  // no picture at all
  none.Name = "leer";
  none.TransparentColor = 0x123456;
  c.Items = {a, b, none};
  return c;
}

void ExpectSame(const TPictureStreamContents& x, const TPictureStreamContents& y) {
  EXPECT_EQ(x.ColorTable, y.ColorTable);
  // Fatal, because the loop indexes both lists by the size of x. It leaves only this helper; the
  // calling test runs on.
  ASSERT_EQ(x.Items.size(), y.Items.size());
  for (size_t i = 0; i < x.Items.size(); ++i) {
    SCOPED_TRACE(i);
    const TPictureStreamItem &a = x.Items[i], &b = y.Items[i];
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.PatternWidth, b.PatternWidth);
    EXPECT_EQ(a.PatternHeight, b.PatternHeight);
    EXPECT_EQ(a.SkipWidth, b.SkipWidth);
    EXPECT_EQ(a.SkipHeight, b.SkipHeight);
    EXPECT_EQ(a.SystemMemory, b.SystemMemory);
    EXPECT_EQ(a.Transparent, b.Transparent);
    EXPECT_EQ(a.TransparentColor, b.TransparentColor);
    EXPECT_EQ(a.GraphicClass, b.GraphicClass);
    EXPECT_EQ(a.GraphicData, b.GraphicData);
  }
}

}  // namespace

TEST(DxgStream, RoundTrip) {
  const TPictureStreamContents c = Sample();
  ExpectSame(c, ReadPictureStream(WriteDxg(c), "x.dxg"));
  // Item indexes, an identifier colour and a long-string name read the same.
  std::vector<TDxgItemOptions> opts(3);
  opts[0].Index = 0;
  // 40000 is above 32767, the largest signed 16-bit value. The items still come back in stream
  // order, as `expected` differs from `c` only in a colour.
  opts[1].Index = 40000;
  opts[1].NameAsLongString = true;
  opts[2].ColorIdent = "clFuchsia";
  TPictureStreamContents expected = c;
  // The identifier takes the place of the number 0x123456 that Sample() gives this item.
  expected.Items[2].TransparentColor = 0xFF00FF;
  ExpectSame(expected, ReadPictureStream(WriteDxg(c, opts), "x.dxg"));
}

TEST(DxgStream, LayoutOfTheFirstBytes) {
  const std::vector<uint8_t> bytes = WriteDxg({});
  // Each text has its length in front: 27 for the class, 0 for an empty component name, 15 for the
  // property name.
  const std::string expectedHead =
      std::string("TPF0") + char(27) + "TPictureCollectionComponent" + char(0) + char(15) + "List.ColorTable";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(expectedHead.size())), expectedHead);
  // colour table property: type 10, length 1024
  const size_t at = expectedHead.size();
  EXPECT_EQ(bytes[at], 0x0A);
  // Low byte first: 0x00 and 0x04 give 1024. The size check below counts five bytes before the
  // table, the type and a four-byte length.
  EXPECT_EQ(bytes[at + 1] | bytes[at + 2] << 8, 1024);
  // an empty collection ends with four zero bytes: items, properties, children
  EXPECT_EQ(bytes.size(), at + 5 + 1024 + 5 + 1 + 3);
  EXPECT_EQ(bytes[bytes.size() - 4], 14);
}

TEST(DxgStream, EveryTruncationIsRefusedWithTheFileName) {
  const std::vector<uint8_t> bytes = WriteDxg(Sample());
  // Stops one short of the full size, since the whole stream is valid.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    // An exception of another type is not caught here and fails the test. The first bad length
    // ends it too, so one defect does not report itself at every later cut.
    try {
      ReadPictureStream(cut, "GRAPH/BauSprSh.dxg");
      ADD_FAILURE() << "accepted a stream cut at " << n;
      return;
    } catch (const EReadError& e) {
      if (std::string(e.what()).find("GRAPH/BauSprSh.dxg") == std::string::npos) {
        ADD_FAILURE() << e.what();
        return;
      }
    }
  }
}

TEST(DxgStream, MalformedStreamsAreRefused) {
  const std::vector<uint8_t> good = WriteDxg(Sample());
  // Changes the first match only. The texts passed below keep their length, so the length bytes in
  // front of them stay right and the altered name alone is at fault.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string s(good.begin(), good.end());
    const size_t at = s.find(from);
    // Not an ASSERT, which cannot be used in a lambda that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  std::vector<uint8_t> lengthy = good;
  // the first item's raw length field (after "Picture.Data" and the type byte)
  const std::string s(good.begin(), good.end());
  const size_t pd = s.find("Picture.Data") + 12 + 1;
  // The highest byte of the little-endian length: the picture now claims at least 0x7F000000
  // bytes, still positive as a signed number.
  lengthy[pd + 3] = 0x7F;
  std::vector<uint8_t> child = good;
  // The last byte closes the list of children; anything but zero there announces one.
  child.back() = 1;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"signature", replace("TPF0", "TPF1")},
      {"class", replace("TPictureCollectionComponent", "TPictureCollectionComponenx")},
      {"unknown property", replace("PatternWidth", "PatternWidtX")},
      {"unknown picture class", replace("TDIB", "TGIF")},
      {"unknown colour identifier", WriteDxg(Sample(), {{}, {}, {std::nullopt, "clPlaid"}})},
      {"raw length past the end", lengthy},
      {"child component", child},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(ReadPictureStream(c.bytes, "f.dxg"), EReadError);
  }
}
