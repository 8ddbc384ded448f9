#pragma once
// The frame stream: what this machine's screen and speakers alone show between the
// steps draws from a stream of its own: the shell's animation pauses, the creatures
// in the water, the ambient sounds, the weather's particles, the mini map's shades,
// the water under the cannons' reach, the sounds of a cannon ball's hit, the music's
// next track. Those come with every frame or tick, or when a track ends, so their
// number follows how fast this machine draws; drawn from the presentation stream
// they would move the advisor's remarks that the step draws from it, and with them
// the game state. The step never draws from this stream, no saved game keeps it and
// no other machine sees it: each game starts it afresh from its seed.
#include <cstdint>

#include "world/Random.h"

extern TRandomStream FrameRandom;

// A uniform integer 0..n-1 from the frame stream (0 when n <= 0).
inline int32_t FrameRandomInt(int32_t n) { return FrameRandom.Next(n); }

// Seeds the frame stream from a game's seed (so that ZAV_SEED repeats it too).
void SeedFrameRandom(uint64_t gameSeed);
