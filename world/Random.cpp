/*
 * Starts every random stream of a game from one seed, and saves and restores their states.
 * RandomizeWorld picks a seed and passes it to SeedGameStreams, which also records it. Separate
 * streams mean that draws from one do not shift another.
 */
#include "world/Random.h"

#include <chrono>
#include <cstdlib>
#include <string>

TRandomStream WorldRandom;
TRandomStream PlayerRandom[MaxPlayers];
TRandomStream PresentationRandom;
TRandomStream AuthorityRandom;

namespace {

uint64_t CurrentSeed = 0;

// splitmix64: spreads a small or sequential seed over the whole state.
uint64_t Mix(uint64_t z) {
  // Without this addition a seed of 0 would stay 0 through the shifts and multiplications.
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// ZAV_SEED is read once; every reseed then takes the next value derived from it.
uint64_t NextReseedValue() {
  static const char* fixed = std::getenv("ZAV_SEED");
  static uint64_t reseeds = 0;
  // Counting the calls gives two reseeds within one clock tick different values.
  ++reseeds;
  // An empty variable falls through to the clock; text that is no number parses as 0 and still
  // gives a fixed sequence.
  if (fixed != nullptr && *fixed != '\0') return Mix(std::strtoull(fixed, nullptr, 10) * 0x100000001B3ULL + reseeds);
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return Mix(static_cast<uint64_t>(now) + reseeds);
}

// Distinct salts keep the streams of one game apart from each other.
constexpr uint64_t PlayerSalt = 0xA0761D6478BD642FULL;
constexpr uint64_t PresentationSalt = 0xE7037ED1A0B428DBULL;
constexpr uint64_t AuthoritySalt = 0xC2B2AE3D27D4EB4FULL;

}  // namespace

void TRandomStream::Seed(uint64_t seed) { state_ = Mix(seed); }

int32_t PlayerRandomInt(int32_t player, int32_t n) {
  if (!IsPlayerIndex(player)) return 0;
  return PlayerRandom[player].Next(n);
}

int32_t AuthorityRandomInt(int32_t n) { return AuthorityRandom.Next(n); }

void SeedGameStreams(uint64_t seed) {
  CurrentSeed = seed;
  WorldRandom.Seed(seed);
  // The player number is added after mixing, so the four inputs differ by 1 and Seed spreads them
  // apart.
  for (int32_t p = 0; p < MaxPlayers; ++p) PlayerRandom[p].Seed(Mix(seed ^ PlayerSalt) + static_cast<uint64_t>(p));
  PresentationRandom.Seed(Mix(seed ^ PresentationSalt));
  AuthorityRandom.Seed(Mix(seed ^ AuthoritySalt));
}

uint64_t GameSeed() { return CurrentSeed; }

uint64_t RandomizeWorld() {
  const uint64_t seed = NextReseedValue();
  SeedGameStreams(seed);
  return seed;
}

// CurrentSeed and the other streams keep their values.
void RandomizePresentation() { PresentationRandom.Seed(NextReseedValue()); }

TRandomStates CaptureRandomStates() {
  TRandomStates states;
  states.Seed = CurrentSeed;
  states.World = WorldRandom.State();
  for (int32_t p = 0; p < MaxPlayers; ++p) states.Players[p] = PlayerRandom[p].State();
  states.Presentation = PresentationRandom.State();
  states.Authority = AuthorityRandom.State();
  return states;
}

// States are put back directly, since Seed would mix them again and start other sequences.
void RestoreRandomStates(const TRandomStates& states) {
  CurrentSeed = states.Seed;
  WorldRandom.SetState(states.World);
  for (int32_t p = 0; p < MaxPlayers; ++p) PlayerRandom[p].SetState(states.Players[p]);
  PresentationRandom.SetState(states.Presentation);
  AuthorityRandom.SetState(states.Authority);
}
