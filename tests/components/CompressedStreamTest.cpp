/*
 * Runs byte buffers through the block compression and back and checks both the data and the
 * layout. A sequence is a 32-bit total followed by blocks, each a 32-bit length and that many
 * compressed bytes. Helpers make the input, pack it, expand it and split a sequence into blocks,
 * so the layout is checked apart from the stream reader. Later tests put short values, object
 * records and bitmaps on the same streams, where a reader must stop exactly at the end of its own
 * record.
 */
#include "components/CompressedStream.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "components/LZRW.h"
#include "platform/ByteStream.h"
#include "platform/Graphics.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The generator is seeded with the size, so a given size yields the same bytes on every run. The
// compressible text repeats every 10 bytes and shifts by 0, 1 or 2 every 1000 bytes.
Bytes Sample(size_t n, bool compressible) {
  std::mt19937 rng{uint32_t(n)};
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = compressible ? uint8_t("Kornlager "[i % 10] + (i / 1000) % 3) : uint8_t(rng());
  return b;
}

Bytes Sequence(const Bytes& input) {
  TMemoryStream source(input), dest;
  CompressToStream(source, dest, source.Size());
  return dest.Bytes();
}

// Also fails the calling test if bytes of the sequence are left unread.
Bytes Expand(const Bytes& sequence) {
  TMemoryStream source(sequence), dest;
  DecompressFromStream(source, dest);
  EXPECT_EQ(source.Remaining(), 0);
  return dest.Bytes();
}

// The input lengths of the blocks of a sequence, by expanding each block alone.
std::vector<size_t> BlockInputs(const Bytes& sequence) {
  platform::TByteReader r(sequence);
  uint32_t left = r.U32();
  std::vector<size_t> inputs;
  Bytes out(LZRWMaxInput);
  while (left > 0 && r.Ok()) {
    const uint32_t length = r.U32();
    Bytes block(length);
    r.Bytes(block.data(), length);
    inputs.push_back(LZRWDecompress(block, out));
    // The total counts the four length bytes along with the block's data.
    left -= 4 + length;
  }
  return inputs;
}

}  // namespace

// The sizes sit around the 32782 bytes one block takes: 32783 spills a single byte into a second
// block, and 70000 leaves 70000 - 2 * 32782 = 4436 for the third.
TEST(CompressedStream, BlockSequencesRoundTripAcrossBlockBoundaries) {
  struct Case {
    size_t size;
    bool compressible;
    std::vector<size_t> blocks;
  } cases[] = {
      {0, true, {}},
      {1, true, {1}},
      {32781, true, {32781}},
      {32782, false, {32782}},
      {32783, true, {32782, 1}},
      {70000, true, {32782, 32782, 4436}},
      {70000, false, {32782, 32782, 4436}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes input = Sample(c.size, c.compressible);
    const Bytes sequence = Sequence(input);
    platform::TByteReader r(sequence);
    EXPECT_EQ(r.U32(), sequence.size() - 4);
    EXPECT_EQ(BlockInputs(sequence), c.blocks);
    EXPECT_EQ(Expand(sequence), input);
  }
  // Empty input is a total of zero with no block after it.
  EXPECT_EQ(Sequence({}), (Bytes{0, 0, 0, 0}));
}

TEST(CompressedStream, SequenceStartsAtTheStreamPositionAndCountsOnlyWhatIsThere) {
  const Bytes input = Sample(1000, true);
  TMemoryStream source(input), dest;
  // The integer in front shows that packing and expanding work from the current position, not from
  // the start of the stream.
  WriteInteger(dest, 77);
  source.SetPosition(100);
  CompressToStream(source, dest, 5000);  // more than the source holds: stops at its end
  dest.SetPosition(0);
  EXPECT_EQ(ReadInteger(dest), 77);
  TMemoryStream out;
  DecompressFromStream(dest, out);
  EXPECT_EQ(out.Bytes(), Bytes(input.begin() + 100, input.end()));
}

TEST(CompressedStream, DamagedSequencesAreReadErrors) {
  const Bytes good = Sequence(Sample(40000, true));
  // Overwrites bytes of a good sequence: offset 0 is the total, 4 the first block's length, 8 the
  // first byte of its data.
  auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    for (uint8_t v : bytes) b.at(at++) = v;
    return b;
  };
  // Each row breaks one rule and keeps the others where it can. The length 0xFFFF is still under
  // 64 KiB, so it is the total that it exceeds; for the length 0x20010 the total is raised to
  // 0x7FFFFFFF so that it does not object first.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"no total", {1, 0}},
      {"total shorter than a length", {3, 0, 0, 0, 1, 0, 0, 0}},
      {"truncated", Bytes(good.begin(), good.end() - 10)},
      {"block longer than the total", patched(4, {0xFF, 0xFF, 0, 0})},
      {"zero block length", patched(4, {0, 0, 0, 0})},
      {"block length over 64 KiB", patched(0, {0xFF, 0xFF, 0xFF, 0x7F, 0x10, 0, 2, 0})},
      {"corrupt block", patched(8, {99})},
      {"block expanding past a block's input",
       [] {
         // One byte more than a block may hold, packed with correct lengths: only the expanded
         // size is wrong.
         const Bytes input(CompressedBlockInput + 1, 'z');
         Bytes block(LZRWBlockBound(input.size()));
         block.resize(LZRWCompress(input, block));
         platform::TByteWriter w;
         w.U32(uint32_t(block.size() + 4));
         w.U32(uint32_t(block.size()));
         w.Bytes(block.data(), block.size());
         return w.Take();
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMemoryStream source(c.bytes), dest;
    EXPECT_THROW(DecompressFromStream(source, dest), EStreamReadError);
  }
}

TEST(CompressedStream, ShortValues) {
  TMemoryStream s;
  WriteInteger(s, -2);
  WriteByte(s, 200);
  WriteShortString(s, "Gemüse");
  WriteShortString(s, std::string(255, 'x'));
  // The integer is stored low byte first, so -2 begins with 0xFE; it fills bytes 0 to 3, the
  // single byte is at 4 and the string's length at 5.
  EXPECT_EQ(s.Bytes()[0], 0xFE);
  EXPECT_EQ(s.Bytes()[5], 7);  // UTF-8 ü is two bytes
  // 300 characters would keep only 300 mod 256 of them: refused instead.
  EXPECT_THROW(WriteShortString(s, std::string(300, 'y')), EStreamWriteError);
  // Reading back to the end also shows that the refused string left nothing in the stream.
  s.SetPosition(0);
  EXPECT_EQ(ReadInteger(s), -2);
  EXPECT_EQ(ReadByte(s), 200);
  EXPECT_EQ(ReadShortString(s), "Gemüse");
  EXPECT_EQ(ReadShortString(s), std::string(255, 'x'));
  // At the end a reader reports the short stream instead of a silent 0.
  EXPECT_THROW(ReadByte(s), EStreamReadError);
  EXPECT_THROW(ReadInteger(s), EStreamReadError);
  // The length byte promises five characters and two follow.
  TMemoryStream cut(Bytes{5, 'a', 'b'});
  EXPECT_THROW(ReadShortString(cut), EStreamReadError);
}

TEST(CompressedStream, ObjectRecordsInBothForms) {
  const Bytes image = Sample(50000, true);
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    TMemoryStream s;
    WriteObject(
        s, [&](TStream& out) { out.Write(image.data(), int64_t(image.size())); }, compressed);
    // This byte after the record must come back as 42, which fails if reading takes too much or
    // too little.
    WriteByte(s, 42);
    if (!compressed) {
      // Four bytes of count before the data and the one byte written after it.
      EXPECT_EQ(s.Size(), int64_t(image.size()) + 5);
    }
    s.SetPosition(0);
    Bytes back;
    ReadObject(
        s,
        [&](TStream& in) {
          // The reader is given a stream whose size is that of the record's data, not of the whole
          // stream.
          back.resize(size_t(in.Size()));
          in.Read(back.data(), in.Size());
        },
        compressed);
    EXPECT_EQ(back, image);
    EXPECT_EQ(ReadByte(s), 42);
  }
  // A plain count past the end is refused before anything is read or allocated.
  TMemoryStream lying(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
  EXPECT_THROW(ReadObject(
                   lying, [](TStream&) { FAIL(); }, false),
               EStreamReadError);
}

TEST(CompressedStream, BitmapsRoundTripInBothForms) {
  TBitmap picture;
  picture.SetSize(20, 12, 24);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) picture.Canvas()->SetPixel(x, y, TColor((x * 12) | (y * 20) << 8));
  for (bool compressed : {false, true}) {
    TMemoryStream s;
    WriteBitmap(s, picture, compressed);
    s.SetPosition(0);
    TBitmap back;
    ReadBitmap(s, back, compressed);
    ASSERT_EQ(back.Width(), 20);
    ASSERT_EQ(back.Height(), 12);
    // Red grows with x and green with y, so each point has its own colour and a flipped or shifted
    // picture would show.
    EXPECT_EQ(back.Canvas()->Pixel(19, 11), picture.Canvas()->Pixel(19, 11));
    EXPECT_EQ(back.Canvas()->Pixel(3, 4), picture.Canvas()->Pixel(3, 4));
  }
}
