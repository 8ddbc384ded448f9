#pragma once
// The sounds of the sample data set, made by code: the 77 effects of the sound
// table (each recognisable by its kind: hammer blows, thunder, bird calls, coins,
// fanfares ...), the 185 spoken advisor messages as distinct voice-like patterns,
// the music tracks 2..15 with the lengths of the game's track table, and the five
// advisor videos (a drawn advisor with a moving mouth). Deterministic; written
// below `folder` in the game's folder layout.
#include <cstdint>
#include <string>
#include <vector>

// The samples (22,050 Hz mono) of effect `index` of the sound table.
std::vector<int16_t> SampleEffect(int32_t index);
// The samples (11,025 Hz mono) of speech file `index` (1..185).
std::vector<int16_t> SampleSpeech(int32_t index);

bool WriteSampleSounds(const std::string& folder, std::string* error = nullptr);
// The advisor videos alone (VIDEO\Video2.avi .. Video6.avi), as WriteSampleSounds writes them.
bool WriteSampleVideos(const std::string& folder, std::string* error = nullptr);
