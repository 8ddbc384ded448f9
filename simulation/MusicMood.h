#pragma once
// The music follows the local player's fortune: now and then a poor player hears
// the sombre track and a rich one one of the lively ones. Heard on this machine
// only, so every draw comes from the presentation stream.
#include <cstdint>

constexpr int32_t PoorTrack = 2;

// Every step: with chance 1 in 1024, a track is asked for by the local player's
// inhabitants, money and "Korn"; a player between poor and rich keeps the music.
void PickMusicMood();
