#include "world/Random.h"

#include <chrono>
#include <cstdlib>
#include <string>

TRandomStream WorldRandom;
TRandomStream PresentationRandom;
TRandomStream AuthorityRandom;

namespace {

// splitmix64: spreads a small or sequential seed over the whole state.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// ZAV_SEED is read once; every reseed then takes the next value derived from it.
uint64_t NextReseedValue() {
  static const char* fixed = std::getenv("ZAV_SEED");
  static uint64_t reseeds = 0;
  ++reseeds;
  if (fixed != nullptr && *fixed != '\0') return Mix(std::strtoull(fixed, nullptr, 10) * 0x100000001B3ULL + reseeds);
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return Mix(static_cast<uint64_t>(now) + reseeds);
}

}  // namespace

void TRandomStream::Seed(uint64_t seed) { state_ = Mix(seed); }

// PCG-XSH-RR: small, fast and good enough for game rules.
uint32_t TRandomStream::NextWord() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rot = static_cast<uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int32_t TRandomStream::Next(int32_t n) {
  if (n <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(NextWord()) * static_cast<uint32_t>(n)) >> 32);
}

int32_t Random(int32_t n) { return WorldRandom.Next(n); }
int32_t PresentationRandomInt(int32_t n) { return PresentationRandom.Next(n); }
int32_t AuthorityRandomInt(int32_t n) { return AuthorityRandom.Next(n); }

void SeedWorldStreams(uint64_t seed) {
  WorldRandom.Seed(seed);
  // A distinct salt keeps the authority's draws apart from the world's.
  AuthorityRandom.Seed(Mix(seed ^ 0xC2B2AE3D27D4EB4FULL));
}

uint64_t RandomizeWorld() {
  const uint64_t seed = NextReseedValue();
  SeedWorldStreams(seed);
  return seed;
}

void RandomizePresentation() { PresentationRandom.Seed(NextReseedValue()); }
