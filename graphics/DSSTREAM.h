#pragma once
// The game's sound layer: channels, volumes, effects, speech and music.
// So far only the channel volumes exist; playing comes with the sound unit.
#include <cstdint>

constexpr int32_t SoundChannels = 4;
// Attenuation per channel, 0 = full volume, 100 = silent.
extern int32_t ChannelVolumes[SoundChannels];

// Level is clamped to 0..100; a channel above 3 counts as 3.
void SetChannelVolume(int32_t level, int32_t channel);
