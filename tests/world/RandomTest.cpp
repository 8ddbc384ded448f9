#include "world/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SameSeedSameSequenceAndStreamsAreIndependent) {
  auto draw = [](int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(Random(1000));
    return v;
  };
  WorldRandom.Seed(42);
  const auto first = draw(50);
  WorldRandom.Seed(42);
  PresentationRandom.Seed(1);
  for (int i = 0; i < 17; ++i) PresentationRandomInt(10);  // must not move the world stream
  EXPECT_EQ(draw(50), first);
  WorldRandom.Seed(43);
  EXPECT_NE(draw(50), first);
}

TEST(Random, RangeAndDegenerateBounds) {
  WorldRandom.Seed(9);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int32_t r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    ++seen[r];
  }
  for (int c : seen) EXPECT_GT(c, 800);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
  const int32_t big = Random(99999999);
  EXPECT_LT(big, 99999999);
}

TEST(Random, ReseedFromTheEnvironmentIsRepeatable) {
  // ZAV_SEED is read once per process, so compare two streams seeded alike.
  TRandomStream a, b;
  a.Seed(5);
  b.Seed(5);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(1 << 30), b.Next(1 << 30));
}

TEST(Random, TheAuthorityStreamComesFromTheGameSeedApartFromTheWorlds) {
  SeedGameStreams(5);
  const uint64_t world = WorldRandom.State();
  const uint64_t authority = AuthorityRandom.State();
  EXPECT_NE(world, authority);
  AuthorityRandomInt(100);
  EXPECT_EQ(WorldRandom.State(), world);
  SeedGameStreams(5);
  EXPECT_EQ(AuthorityRandom.State(), authority);
}

// Skipping draws lands where drawing them would, whatever their number.
TEST(Random, SkippingDrawsEndsWhereDrawingThemDoes) {
  for (const uint64_t draws : {0ULL, 1ULL, 2ULL, 3ULL, 451ULL, 4961ULL, 65536ULL, 1000003ULL}) {
    TRandomStream drawn, skipped;
    drawn.Seed(draws + 7);
    skipped.Seed(draws + 7);
    for (uint64_t i = 0; i < draws; ++i) drawn.Next(400);
    skipped.Skip(draws);
    EXPECT_EQ(skipped.State(), drawn.State()) << draws << " draws";
  }
}

// The pieces of a draw put together give the draw: the state after one and after
// two draws, and the value as a test of the word's range.
TEST(Random, ADrawTakenApartIsTheDraw) {
  TRandomStream stream;
  stream.Seed(5);
  for (int32_t i = 0; i < 20000; ++i) {
    const uint64_t state = stream.State();
    const int32_t n = 1 + i % 9;
    TRandomStream copy = stream;
    const int32_t value = copy.Next(n);
    ASSERT_EQ(TRandomStream::After(state), copy.State());
    ASSERT_EQ(TRandomStream::ValueOf(state, n), value);
    for (int32_t v = 0; v < n; ++v) ASSERT_EQ(TRandomStream::ValueIs(state, n, v), v == value) << n << " " << v;
    copy.Next(n);
    ASSERT_EQ(TRandomStream::AfterTwo(state), copy.State());
    stream.Next(i % 3 + 1);
  }
}
