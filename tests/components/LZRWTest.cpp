/*
 * Pins down the block format and the limits of the compressor pair. A block starts with a kind
 * byte, 128 for stored bytes or 64 for compressed ones; compressed data comes in groups of up to
 * 16 items after a two-byte control word, whose bits, highest first, tell literals from copies and
 * runs. Compress and Decompress below wrap the calls in buffers sized to the bound or to a chosen
 * room, so that tests can compare whole blocks, round trips and refusals.
 */
#include "components/LZRW.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Compress(const Bytes& input) {
  Bytes block(LZRWBlockBound(input.size()));
  block.resize(LZRWCompress(input, block));
  return block;
}

// Capacity is the room offered, not the expected length: a shorter result shrinks the vector, a
// longer one must throw.
Bytes Decompress(const Bytes& block, size_t capacity) {
  Bytes out(capacity);
  out.resize(LZRWDecompress(block, out));
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Random(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = uint8_t(rng());
  return b;
}

// Runs and repeats of every length the items can take, with random literals between,
// so that groups of 16 items end inside runs and copies.
Bytes Mixed(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b;
  while (b.size() < n) {
    switch (rng() % 4) {
      case 0:
        b.insert(b.end(), 1 + rng() % 5000, uint8_t(rng()));
        break;
      case 1:
        if (b.size() > 20) {
          // The distance back lies between 1 and the smaller of b.size() - 1 and 5000, so from is
          // at least 1.
          const size_t from = b.size() - 1 - rng() % std::min<size_t>(b.size() - 1, 5000);
          const size_t len = 1 + rng() % 30;
          // b grows while it is read, so a copy longer than its distance repeats its own bytes.
          for (size_t i = 0; i < len; ++i) b.push_back(b[from + i]);
        }
        break;
      default:
        for (int i = rng() % 40; i >= 0; --i) b.push_back(uint8_t('a' + rng() % 6));
    }
  }
  b.resize(n);
  return b;
}

}  // namespace

TEST(LZRW, KnownBlocks) {
  struct Case {
    const char* what;
    Bytes input;
    Bytes block;
  } cases[] = {
      {"empty input: stored", {}, {128}},
      {"100 equal bytes: one run", Bytes(100, 'x'), {64, 128, 0, 0, 0, 84, 'x'}},
      {"abc three times: three literals and a copy", Text("abcabcabc"), {64, 16, 0, 'a', 'b', 'c', 0, 51}},
      {"no gain: stored", Text("abcdefgh"), {128, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
      {"abcabc: stored", Text("abcabc"), {128, 'a', 'b', 'c', 'a', 'b', 'c'}},
  };
  // Worked from the table: a run stores its length less 16, so 100 gives 84. After abc, the byte
  // 51 is 3 * 16 + 3: go back 3 and copy 3 + 3 = 6 bytes. For abcabc the compressed form would
  // take 8 bytes against 7 stored, so it is stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compress(c.input), c.block);
    EXPECT_EQ(Decompress(c.block, c.input.size()), c.input);
  }
}

TEST(LZRW, RoundTripsStayWithinTheStoredLength) {
  struct Case {
    const char* what;
    Bytes input;
  } cases[] = {
      {"1 byte", {7}},
      {"2 bytes", {7, 7}},
      {"3 equal bytes", Bytes(3, 9)},
      {"run of 15", Bytes(15, 1)},
      {"run of 16", Bytes(16, 1)},
      {"run of 4095", Bytes(4095, 2)},
      {"run of 4096", Bytes(4096, 2)},
      {"run of 65535", Bytes(65535, 0)},
      {"incompressible 32782", Random(32782, 1)},
      {"incompressible 65535", Random(65535, 2)},
      {"mixed 32782", Mixed(32782, 3)},
      {"mixed 65535", Mixed(65535, 4)},
      {"copy at the very end", Text("xyzwvuxyzwvu0123456789abcdefxyz")},
      {"zeros then text",
       [] {
         Bytes b(40, 0);
         for (char c : std::string("abcdefabcdefabcdef")) b.push_back(uint8_t(c));
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes block = Compress(c.input);
    EXPECT_LE(block.size(), c.input.size() + 1);
    EXPECT_EQ(Decompress(block, c.input.size()), c.input);
  }
  // Every length from 0 to 80 over a text that almost compresses: the stored/compressed
  // boundary is where the old writer wrote past the end.
  const Bytes text = Text("abcabcabdabdxyabcabcabcabcqqqqqqqqqqqqqqqqqqrstrstrstabcabcabcabcabcabcabcabcabcabc");
  for (size_t n = 0; n <= 80; ++n) {
    const Bytes input(text.begin(), text.begin() + long(n));
    Bytes block(LZRWBlockBound(n));  // exactly the room the stored form needs
    block.resize(LZRWCompress(input, block));
    ASSERT_EQ(Decompress(block, n), input) << n;
  }
}

TEST(LZRW, RefusesWhatDoesNotFit) {
  // 65535 is the largest input accepted; the destination has ample room, so the length alone
  // causes the refusal.
  Bytes big(65536, 1), dest(65537);
  EXPECT_THROW(LZRWCompress(big, dest), ELZRWError);
  // Room for the stored form, 11 bytes here, is demanded whatever the data would shrink to.
  Bytes small(10, 1), tooShort(10);
  EXPECT_THROW(LZRWCompress(small, tooShort), ELZRWError);
  // Output room is checked for every item kind.
  EXPECT_THROW(Decompress(Compress(Bytes(100, 'x')), 99), ELZRWError);
  EXPECT_THROW(Decompress(Compress(Text("abcabcabc")), 8), ELZRWError);
  EXPECT_THROW(Decompress({128, 1, 2, 3}, 2), ELZRWError);
}

TEST(LZRW, HostileBlocksAreRefused) {
  struct Case {
    const char* what;
    Bytes block;
  } cases[] = {
      {"no kind byte", {}},
      {"unknown kind", {65, 0, 0, 'a'}},
      {"no control word", {64, 0}},
      {"copy before the start", {64, 0x80, 0, 0, 0x13}},
      {"copy further back than produced", {64, 0x40, 0, 'a', 0, 0x23}},
      {"truncated copy", {64, 0x40, 0, 'a', 0}},
      {"truncated run", {64, 0x80, 0, 0, 0, 84}},
      {"run past the room", {64, 0x80, 0, 0, 0xFF, 0xFF, 'x'}},
      {"literals past the room",
       [] {
         // A zero control word announces 16 literals. The first 16 fit the room of 20, the second
         // group does not.
         Bytes b{64, 0, 0};
         b.insert(b.end(), 16, 'a');
         b.insert(b.end(), {0, 0});
         b.insert(b.end(), 16, 'b');
         return b;
       }()},
      {"truncated control word",
       {64, 0, 0, 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(Decompress(c.block, 20), ELZRWError);
  }
}

TEST(LZRW, RandomBlocksNeverOverrun) {
  // Under the sanitizers this shows that no block, however damaged, reads or writes
  // outside its buffers; a refusal is the only other outcome.
  std::mt19937 rng(5);
  const Bytes good = Compress(Mixed(3000, 6));
  for (int round = 0; round < 2000; ++round) {
    Bytes block = good;
    // At least one byte stays, which block[0] and the modulo below need.
    block.resize(1 + rng() % block.size());
    for (int k = rng() % 4; k >= 0; --k) block[rng() % block.size()] = uint8_t(rng());
    // Every second round gets its kind byte back, so damage further in reaches the item decoder
    // instead of stopping at an unknown kind.
    if (round % 2 == 0) block[0] = LZRWCompressedBlock;
    Bytes out(3000);
    try {
      EXPECT_LE(LZRWDecompress(block, out), out.size());
    } catch (const ELZRWError&) {}
  }
}
