#pragma once
// The side file of a saved game (SAVED<n>.rng): what makes a loaded game continue
// exactly as the saved one would have, without changing the saved-game format.
// 88 bytes, little-endian: "ZAVRNG" and version 2 (u16), the hash of the image it
// belongs to, the game's seed, the world stream, the four player streams, the
// presentation and the authority stream (u64 each), then the step clock's two
// dividers (i32 each).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t StreamsFileSize = 88;

// The side file of the running game for the image with the given hash.
std::vector<uint8_t> EncodeStreamsFile(uint64_t imageHash);
// Restores the streams and the step clock when the bytes are a side file of the
// image with `imageHash`; false (nothing changed) otherwise.
bool RestoreStreamsFile(std::span<const uint8_t> bytes, uint64_t imageHash, std::string* error);
