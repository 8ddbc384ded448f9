#pragma once
// Side files of saved games as older versions of the game wrote them, for the
// tests and fuzz seeds that check they are still read.
#include <cstdint>
#include <vector>

// The running game's side file for the image with `imageHash` in version 2 (no
// frame count, 88 bytes), 3 (no boats' counters, no checksum, 92 bytes), 4 (no
// game result, 108 bytes) or 5 (no scenario and level, 112 bytes); any other
// version gives the current file.
std::vector<uint8_t> EncodeOlderStreamsFile(uint64_t imageHash, uint16_t version);
// The same for a side file already made: its first bytes under the older number.
std::vector<uint8_t> AsOlderStreamsFile(std::vector<uint8_t> side, uint16_t version);
