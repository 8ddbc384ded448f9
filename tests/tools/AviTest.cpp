// AVI files from our writer read back frame by frame, and hostile files refused
// with a message, never read outside their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/TempFolder.h"
#include "platform/AviFile.h"
#include "platform/ByteStream.h"
#include "tools/AviWriter.h"

namespace {

// Each pixel tells where it belongs: red carries the column, green the row and blue the frame, so
// a flipped row, a swapped channel or a wrong frame shows up as a different value. Use at most
// four frames: f * 64 is 192 for the last of them, and a fifth would reach 256 and spill into
// green.
tools::AviVideo Gradient(int32_t bitCount, int32_t frames) {
  tools::AviVideo v;
  v.width = 7;  // odd: rows are padded
  v.height = 5;
  v.bitCount = bitCount;
  for (int32_t f = 0; f < frames; ++f) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < v.height; ++y)
      for (int32_t x = 0; x < v.width; ++x)
        pixels.push_back(uint32_t(x * 32) << 16 | uint32_t(y * 48) << 8 | uint32_t(f * 64));
    v.frames.push_back(pixels);
  }
  return v;
}

// Overwrites four bytes in place, lowest byte first as RIFF stores its numbers. The vector must
// already reach to at + 4.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Gives the offset of the first match, or the size of the data when the tag does not occur.
size_t Find(const std::vector<uint8_t>& b, const char* tag) {
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (std::equal(tag, tag + 4, b.begin() + long(i))) return i;
  return b.size();
}

}  // namespace

TEST(Avi, WrittenFramesReadBack) {
  for (int32_t bits : {16, 24}) {
    SCOPED_TRACE(bits);
    const tools::AviVideo video = Gradient(bits, 3);
    platform::TAviFile avi;
    ASSERT_TRUE(avi.OpenBytes(tools::WriteAvi(video))) << avi.Error();
    EXPECT_EQ(avi.Width(), 7);
    EXPECT_EQ(avi.Height(), 5);
    EXPECT_EQ(avi.FrameCount(), 3);
    // Gradient sets no frame rate, so this is the writer's default: ten frames a second.
    EXPECT_EQ(avi.MicrosecondsPerFrame(), 100000u);
    for (int32_t f = 0; f < 3; ++f) {
      std::vector<uint32_t> pixels;
      ASSERT_TRUE(avi.FrameRgb(f, pixels));
      // A 16-bit pixel holds five bits per channel, so the low three bits of each byte are left
      // out of the comparison. At 24 bits every bit must match.
      const uint32_t mask = bits == 24 ? 0xFFFFFF : 0xF8F8F8;  // 5-5-5 keeps the top bits
      for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i] & mask, video.frames[size_t(f)][i] & mask) << f;
    }
    const uint8_t* packed = avi.PackedFrame(1);
    ASSERT_NE(packed, nullptr);
    // A packed frame starts with a 40-byte bitmap header, whose first two fields are its own size
    // and the width.
    platform::TByteReader header({packed, 40});
    EXPECT_EQ(header.U32(), 40u);
    EXPECT_EQ(header.I32(), 7);
    EXPECT_EQ(avi.PackedFrame(3), nullptr);
    std::vector<uint32_t> none;
    EXPECT_FALSE(avi.FrameRgb(-1, none));
  }
}

TEST(Avi, HostileFilesAreRefused) {
  const std::vector<uint8_t> good = tools::WriteAvi(Gradient(16, 2));
  // Changes a fresh copy of the good file, so each case differs from a readable one in a single
  // respect.
  auto with = [&](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  // Offsets in the cases count from these tags. The bitmap header begins at strf + 8, after tag
  // and size, with the width at 4, the height at 8, the bit count at 14 and the compression at 16.
  // The first frame's chunk begins at movi + 4, so its size stands at movi + 8 and its pixels
  // start at movi + 12; cutting at movi + 20 leaves eight bytes of them.
  const size_t strf = Find(good, "strf");
  const size_t movi = Find(good, "movi");
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", with([](auto& b) { b[0] = 'X'; })},
      {"WAVE, not AVI", with([](auto& b) { std::copy_n("WAVE", 4, b.begin() + 8); })},
      {"truncated in the frames", std::vector<uint8_t>(good.begin(), good.begin() + long(movi + 20))},
      {"chunk size past the end", with([&](auto& b) { Put32(b, strf + 4, 0xFFFFFFF0u); })},
      {"compressed", with([&](auto& b) { Put32(b, strf + 8 + 16, 0x47504A4D); })},
      {"8 bits", with([&](auto& b) { b[strf + 8 + 14] = 8; })},
      {"zero width", with([&](auto& b) { Put32(b, strf + 8 + 4, 0); })},
      {"huge height", with([&](auto& b) { Put32(b, strf + 8 + 8, 100000); })},
      {"short frame", with([&](auto& b) { Put32(b, movi + 8, 10); })},
      {"no frames", with([&](auto& b) { std::copy_n("junk", 4, b.begin() + long(movi)); })},
  };
  for (const auto& c : cases) {
    platform::TAviFile avi;
    EXPECT_FALSE(avi.OpenBytes(c.bytes)) << c.name;
    EXPECT_FALSE(avi.Error().empty()) << c.name;
    EXPECT_FALSE(avi.IsOpen());
    EXPECT_EQ(avi.PackedFrame(0), nullptr);
  }
  platform::TAviFile missing;
  EXPECT_FALSE(missing.Open("VIDEO\\nothere.avi"));
  // Said in German, with the path as it stands on disk.
  EXPECT_NE(missing.Error().find("Video nicht lesbar: "), std::string::npos) << missing.Error();
  EXPECT_NE(missing.Error().find("VIDEO/nothere.avi: nicht vorhanden"), std::string::npos) << missing.Error();
}

// A video on disk is read as it is shown: opening reads its headers, each frame
// its own bytes, and what is read is what the whole file in memory gives.
TEST(Avi, AFileIsReadFrameByFrame) {
  TTempFolder folder;
  tools::AviVideo video = Gradient(16, 1);
  video.width = 180;
  video.height = 180;
  video.frames.clear();
  // Every frame is one flat colour that differs between the frames compared below, so reading the
  // wrong frame cannot pass.
  for (int32_t f = 0; f < 30; ++f) video.frames.push_back(std::vector<uint32_t>(180 * 180, uint32_t(f) * 0x050709));
  const std::vector<uint8_t> bytes = tools::WriteAvi(video);
  const std::string path = folder.Path() + "/advisor.avi";
  ASSERT_TRUE(tools::SaveAvi(path, video));
  platform::TAviFile file, memory;
  ASSERT_TRUE(file.Open(path)) << file.Error();
  ASSERT_TRUE(memory.OpenBytes(bytes));
  ASSERT_EQ(file.FrameCount(), 30);
  // A row is 360 bytes, already a multiple of four, so it needs no padding.
  const size_t frameBytes = 180 * 2 * 180;
  EXPECT_LT(file.BytesRead(), size_t(4096));  // the headers of 30 frames of 64,800 bytes
  // The order jumps to the last frame and back, so a frame must be found by its index and not by
  // reading on.
  for (int32_t f : {0, 1, 29, 7}) {
    SCOPED_TRACE(f);
    const size_t before = file.BytesRead();
    std::vector<uint32_t> fromFile, fromMemory;
    ASSERT_TRUE(file.FrameRgb(f, fromFile));
    ASSERT_TRUE(memory.FrameRgb(f, fromMemory));
    EXPECT_EQ(fromFile, fromMemory);
    // The count is taken before PackedFrame is called, so it covers FrameRgb alone: exactly the
    // pixels, with no header read again.
    EXPECT_EQ(file.BytesRead() - before, frameBytes);
    const uint8_t* packed = file.PackedFrame(f);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(std::equal(packed, packed + 40 + frameBytes, memory.PackedFrame(f)));
  }
  // A file cut short after it was opened ends the video instead of showing garbage.
  std::filesystem::resize_file(path, bytes.size() / 2);
  std::vector<uint32_t> pixels;
  // Half the file ends near frame 15 of 30. Frame 29 is gone, while frame 0 lies whole before the
  // cut and can still be read after the failure.
  EXPECT_FALSE(file.FrameRgb(29, pixels));
  EXPECT_EQ(file.PackedFrame(29), nullptr);
  EXPECT_TRUE(file.FrameRgb(0, pixels));
}
