#include "graphics/FrameRandom.h"

TRandomStream FrameRandom;

namespace {

// Keeps the frame stream apart from the game's streams of the same seed.
constexpr uint64_t FrameSalt = 0x8EBC6AF09C88C6E3ULL;

}  // namespace

void SeedFrameRandom(uint64_t gameSeed) { FrameRandom.Seed(gameSeed ^ FrameSalt); }
