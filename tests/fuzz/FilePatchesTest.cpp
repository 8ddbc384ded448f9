/*
 * Feeds inputs to a patcher that holds a sample file and checks the file it returns. An input is a
 * row of changes, each with a four-byte offset, a two-byte length and the new bytes, or a complete
 * file if it is as long as the sample. Each application starts again from the sample, and the
 * touched ranges tell a caller which parts of its own copy to rewrite. The reverse direction, from
 * a changed file to an input, is checked by applying the result.
 */
#include "fuzz/FilePatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

std::vector<uint8_t> Sample() {
  std::vector<uint8_t> bytes(1000);
  // The values count up and wrap after 255, so byte 500 holds 500 - 256 = 244.
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// The length is given apart from the bytes so that a change can claim more than it carries. Both
// numbers are stored low byte first.
std::vector<uint8_t> Change(uint32_t offset, const std::vector<uint8_t>& bytes, uint16_t length) {
  std::vector<uint8_t> input(6 + bytes.size());
  for (int32_t i = 0; i < 4; ++i) input[size_t(i)] = uint8_t(offset >> (8 * i));
  input[4] = uint8_t(length), input[5] = uint8_t(length >> 8);
  std::copy(bytes.begin(), bytes.end(), input.begin() + 6);
  return input;
}

std::vector<uint8_t> Bytes(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

TEST(FilePatches, AnInputChangesTheSampleWhereItSaysAndTheNextStartsFromTheSample) {
  TFilePatches patches(Sample());
  EXPECT_EQ(Bytes(patches.Apply({})), Sample());

  std::vector<uint8_t> input = Change(10, {0xAA, 0xBB}, 2);
  const std::vector<uint8_t> second = Change(2000 + 7, {0xCC}, 1);  // the offset wraps: 7
  input.insert(input.end(), second.begin(), second.end());
  std::vector<uint8_t> expected = Sample();
  expected[10] = 0xAA, expected[11] = 0xBB, expected[7] = 0xCC;
  EXPECT_EQ(Bytes(patches.Apply(input)), expected);

  expected = Sample();
  expected[500] = 0x11;
  EXPECT_EQ(Bytes(patches.Apply(Change(500, {0x11}, 1))), expected);
}

TEST(FilePatches, AChangeIsCutAtTheEndOfTheFileAndOfTheInput) {
  TFilePatches patches(Sample());
  std::vector<uint8_t> expected = Sample();
  expected[998] = 1, expected[999] = 2;
  // Only two of the four bytes fit behind offset 998. The rest is dropped and does not wrap to the
  // start, unlike an offset that is too large.
  EXPECT_EQ(Bytes(patches.Apply(Change(998, {1, 2, 3, 4}, 4))), expected);

  expected = Sample();
  expected[20] = 9;
  EXPECT_EQ(Bytes(patches.Apply(Change(20, {9}, 300))), expected);
  // A head cut short changes nothing.
  EXPECT_EQ(Bytes(patches.Apply(std::vector<uint8_t>{1, 2, 3, 4, 5})), Sample());
}

TEST(FilePatches, AnInputOfTheFilesSizeIsTheWholeFile) {
  TFilePatches patches(Sample());
  const std::vector<uint8_t> file(1000, 0x5A);
  EXPECT_EQ(Bytes(patches.Apply(file)), file);
  EXPECT_EQ(Bytes(patches.Apply({})), Sample());
}

// A copy on disk written only where Touched says must always equal the file given.
TEST(FilePatches, TheTouchedRangesKeepACopyOfTheFileInStep) {
  TFilePatches patches(Sample());
  // The copy starts out different from the sample, so the first input must report touched ranges
  // even though it is empty.
  std::vector<uint8_t> copy(1000, 0);
  const std::vector<uint8_t> whole(1000, 0x77);
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, Change(10, {1, 2, 3}, 3), Change(500, {4}, 1), whole, Change(20, {5}, 1), {}, {}};
  for (const std::vector<uint8_t>& input : inputs) {
    const std::span<const uint8_t> file = patches.Apply(input);
    // The ranges must also cover what the previous input changed: after the change at 500, bytes
    // 10 to 12 are back to the sample and need writing too.
    for (const auto& [at, n] : patches.Touched()) std::copy_n(file.begin() + long(at), n, copy.begin() + long(at));
    EXPECT_EQ(copy, Bytes(file)) << "after an input of " << input.size() << " bytes";
  }
  EXPECT_TRUE(patches.Touched().empty());  // two empty inputs in a row: nothing to write
}

TEST(FilePatches, TheChangesToAFileBringItBack) {
  TFilePatches patches(Sample());
  std::vector<uint8_t> file = Sample();
  for (size_t at : {0u, 3u, 5u, 400u, 401u, 420u, 999u}) file[at] ^= 0xFF;  // near ones join, far ones do not
  const std::vector<uint8_t> input = patches.ChangesTo(file);
  EXPECT_EQ(Bytes(patches.Apply(input)), file);
  // The limit is 60 bytes, far below the 1000 at which an input would count as a complete file.
  EXPECT_LT(input.size(), 6u * 5 + 30);
  EXPECT_TRUE(patches.ChangesTo(Sample()).empty());
}

}  // namespace
