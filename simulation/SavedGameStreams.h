#pragma once
// The side file of a saved game (SAVED<n>.rng): what the step reads besides the
// image, so that a loaded game continues exactly as the saved one would have,
// without changing the saved-game format. Little-endian: "ZAVRNG" and the version
// (u16), the hash of the image it belongs to, the game's seed, the world stream,
// the four player streams, the presentation and the authority stream (u64 each),
// then the step clock's two dividers (i32 each); version 3 adds the frame count
// (i32); version 4 adds the boats' animation and movement counters (i32 each) and
// ends with a checksum of all bytes before it (u64, the image hash's function);
// version 5 adds the game's result before the checksum (i32: 0 running, 1 won,
// 2 lost), since the end tests stop once it is decided; version 6 adds the scenario
// and the difficulty level the game was started with (i32 each), which QEN.INI
// holds only for the next new game.
// Older versions are still read: version 5 files (112 bytes) leave the scenario and
// the level to QEN.INI, version 4 files (108 bytes) belong to a running
// game, version 3 files (92 bytes) also start the boats' counters afresh, version 2
// files (88 bytes) the frame count too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t StreamsFileSize = 120;
constexpr size_t StreamsFileSizeV5 = 112;
constexpr size_t StreamsFileSizeV4 = 108;
constexpr size_t StreamsFileSizeV3 = 92;
constexpr size_t StreamsFileSizeV2 = 88;

// The side file of the running game for the image with the given hash.
std::vector<uint8_t> EncodeStreamsFile(uint64_t imageHash);
// Ends the bytes of a side file (version 4 on) with their checksum.
void AppendStreamsChecksum(std::vector<uint8_t>& bytes);
// The hash of the image a whole side file (known version, its size, its checksum)
// belongs to; nothing, with the reason, for anything else.
std::optional<uint64_t> StreamsFileImageHash(std::span<const uint8_t> bytes, std::string* error);
// Restores the streams, the step clock, the frame count, the boats' counters, the
// game's result, its scenario and its difficulty level when the bytes are a whole side file of the image with
// `imageHash`; false, with the reason, and nothing changed otherwise.
// The scenario a whole side file of the current version was saved in; nothing for
// an older file, which does not know it, or for anything not whole.
std::optional<int32_t> StreamsFileScenario(std::span<const uint8_t> bytes);
bool RestoreStreamsFile(std::span<const uint8_t> bytes, uint64_t imageHash, std::string* error);
