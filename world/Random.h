#pragma once
// The game's random numbers. Two independent streams:
//  - the world stream, which every shared rule draws from in a fixed order, so that
//    all machines of a network game draw alike once they share its seed;
//  - the presentation stream, for what only one machine decides (advisor remarks,
//    music, sound variants, drawing effects); it never moves the world stream;
//  - the authority stream, for shared results that only the authority (the host or
//    the single player) computes and then sends, such as the market prices: the
//    other machines never draw them, so they must not move the world stream.
// Write every draw as its own statement: the order of operand evaluation is not fixed.
#include <cstdint>

class TRandomStream {
 public:
  void Seed(uint64_t seed);
  uint64_t State() const { return state_; }
  // Uniform integer 0..n-1; 0 when n <= 0.
  int32_t Next(int32_t n);

 private:
  uint32_t NextWord();
  uint64_t state_ = 0x853C49E6748FEA9BULL;
};

extern TRandomStream WorldRandom;
extern TRandomStream PresentationRandom;
extern TRandomStream AuthorityRandom;

// Draws from the world stream: a uniform integer 0..n-1 (0 when n <= 0).
int32_t Random(int32_t n);
// Draws from the presentation stream.
int32_t PresentationRandomInt(int32_t n);
// Draws from the authority stream.
int32_t AuthorityRandomInt(int32_t n);

// Seeds the world stream and the authority stream from a game's seed.
void SeedWorldStreams(uint64_t seed);
// Seeds the world streams for a new game: from ZAV_SEED when that is set (each
// reseed a different value derived from it), else from the clock. Returns the seed
// so that a network host can hand it to its clients.
uint64_t RandomizeWorld();
// Seeds the presentation stream the same way.
void RandomizePresentation();
