#pragma once
// The side file of a saved game (SAVED<n>.rng): what makes a loaded game continue
// exactly as the saved one would have, without changing the saved-game format.
// Little-endian: "ZAVRNG" and the version (u16), the hash of the image it belongs
// to, the game's seed, the world stream, the four player streams, the presentation
// and the authority stream (u64 each), then the step clock's two dividers (i32
// each); version 3 adds the game's step count (i32). Version 2 files (88 bytes,
// written before the count was kept) are still read: their game counts from 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t StreamsFileSize = 92;
constexpr size_t StreamsFileSizeV2 = 88;

// The side file of the running game for the image with the given hash.
std::vector<uint8_t> EncodeStreamsFile(uint64_t imageHash);
// Restores the streams, the step clock and the step count when the bytes are a
// side file of the image with `imageHash`; false (nothing changed) otherwise.
bool RestoreStreamsFile(std::span<const uint8_t> bytes, uint64_t imageHash, std::string* error);
