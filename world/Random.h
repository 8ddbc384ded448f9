#pragma once
// The game's random numbers come from four kinds of stream, all seeded from the
// game's seed (a new game's, ZAV_SEED's, or in a network game the host's), and
// all kept beside a saved game so that a loaded game continues exactly:
//  - the world stream, for the rules every machine runs alike in the same order,
//    so that all machines of a network game draw alike;
//  - one stream per player, for the draws of that player's own economy (the tax
//    level's population change, growth and decline tries, the smuggler's target,
//    the arena): how often they draw depends on that player's own settings, so
//    only the machine that owns the player draws them;
//  - the presentation stream, for what only one machine's eye or ear sees
//    (advisor remarks, music, sound variants, drawing effects); it never moves the
//    world stream;
//  - the authority stream, for shared results that only the authority (the host
//    or the single player) computes and then sends, such as the market prices:
//    the other machines never draw them, so they must not move the world stream.
// What the game program shows and plays between the steps, as often as its frames
// come, draws from a stream of the shell's own (graphics/FrameRandom.h), never from
// these.
// Write every draw as its own statement: the order of operand evaluation is not fixed.
#include <cstdint>

#include "world/WorldTypes.h"

class TRandomStream {
 public:
  void Seed(uint64_t seed);
  uint64_t State() const { return state_; }
  void SetState(uint64_t state) { state_ = state; }
  // Uniform integer 0..n-1; 0 when n <= 0.
  int32_t Next(int32_t n) {
    if (n <= 0) return 0;
    const uint64_t old = state_;
    state_ = After(old);
    return ValueOf(old, n);
  }

  // Moves on as `draws` draws would, in a few steps: for rules that draw a fixed
  // number of times and, as they can tell beforehand, use none of the values.
  void Skip(uint64_t draws) {
    uint64_t multiply = 1, add = 0;
    uint64_t stepMultiply = Multiplier, stepAdd = Increment;
    for (; draws != 0; draws >>= 1) {
      if ((draws & 1) != 0) {
        multiply *= stepMultiply;
        add = add * stepMultiply + stepAdd;
      }
      stepAdd *= stepMultiply + 1;
      stepMultiply *= stepMultiply;
    }
    state_ = state_ * multiply + add;
  }

  // One draw taken apart, for a loop that keeps the state in a register and
  // chooses between draws without branching (the route search's escape steps):
  // the state after a draw from `state`, and the value Next(n) gives from it
  // (n > 0).
  static constexpr uint64_t After(uint64_t state) { return state * Multiplier + Increment; }
  static constexpr int32_t ValueOf(uint64_t state, int32_t n) {
    return static_cast<int32_t>((static_cast<uint64_t>(WordOf(state)) * static_cast<uint32_t>(n)) >> 32);
  }
  // The state two draws on, in one step.
  static constexpr uint64_t AfterTwo(uint64_t state) {
    return state * (Multiplier * Multiplier) + Increment * (Multiplier + 1);
  }
  // ValueOf(state, n) == value (0 <= value < n), as a test of the word's range.
  static constexpr bool ValueIs(uint64_t state, int32_t n, int32_t value) {
    const uint64_t low =
        ((static_cast<uint64_t>(value) << 32) + static_cast<uint64_t>(n) - 1) / static_cast<uint64_t>(n);
    const uint64_t high =
        ((static_cast<uint64_t>(value + 1) << 32) + static_cast<uint64_t>(n) - 1) / static_cast<uint64_t>(n);
    return WordOf(state) - low < high - low;
  }

 private:
  static constexpr uint64_t Multiplier = 6364136223846793005ULL;
  static constexpr uint64_t Increment = 1442695040888963407ULL;
  // PCG-XSH-RR: small, fast and good enough for game rules. Inline, since the
  // rules draw in their innermost loops.
  static constexpr uint32_t WordOf(uint64_t state) {
    const uint32_t xorshifted = static_cast<uint32_t>(((state >> 18) ^ state) >> 27);
    const uint32_t rot = static_cast<uint32_t>(state >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  uint64_t state_ = 0x853C49E6748FEA9BULL;
};

extern TRandomStream WorldRandom;
extern TRandomStream PlayerRandom[MaxPlayers];
extern TRandomStream PresentationRandom;
extern TRandomStream AuthorityRandom;

// Draws from the world stream: a uniform integer 0..n-1 (0 when n <= 0).
inline int32_t Random(int32_t n) { return WorldRandom.Next(n); }
// Draws from the stream of `player` (0..3); another number draws nothing and gives 0.
int32_t PlayerRandomInt(int32_t player, int32_t n);
// Draws from the presentation stream.
inline int32_t PresentationRandomInt(int32_t n) { return PresentationRandom.Next(n); }
// Draws from the authority stream.
int32_t AuthorityRandomInt(int32_t n);

// Seeds every stream of a game from its seed: the world stream, each player's
// (from the seed and the player number), the presentation and the authority stream.
void SeedGameStreams(uint64_t seed);
// The seed of the running game (the last SeedGameStreams).
uint64_t GameSeed();

// A seed for a new game: from ZAV_SEED when that is set (each call a different
// value derived from it), else from the clock. Seeds every stream with it and
// returns it, so that a network host can hand it to its clients.
uint64_t RandomizeWorld();
// Seeds the presentation stream alone the same way (before any game exists).
void RandomizePresentation();

// Every stream's state, to be kept beside a saved game.
struct TRandomStates {
  uint64_t Seed = 0;
  uint64_t World = 0;
  uint64_t Players[MaxPlayers] = {};
  uint64_t Presentation = 0;
  uint64_t Authority = 0;
};
TRandomStates CaptureRandomStates();
void RestoreRandomStates(const TRandomStates& states);
