#pragma once
// Whole files in one go, for the files the game must never leave half written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file (a native path). Nothing, with the reason, when it cannot
// be opened or read or is longer than `limit` bytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit, std::string* error);

// Reads a file that must be exactly `out.size()` bytes long into `out`. False,
// with the reason (naming the size found), when it cannot be read or is of
// another size; `out` may then hold part of the file.
bool ReadFileExactly(const std::string& path, std::span<uint8_t> out, std::string* error);

// Writes `bytes` to a temporary file beside `path` and flushes it to the disk; the
// file at `path` is not touched yet. Returns the temporary file's path, or nothing
// (with the reason, and no temporary file left) when it cannot be written.
std::optional<std::string> WriteTemporaryFile(const std::string& path, std::span<const uint8_t> bytes,
                                              std::string* error);
// Puts a temporary file in the place of `path` in one step (the old file stays
// whole until then) and syncs the folder, so that the new name survives a power
// loss. False, with the reason, when that fails; the temporary file is removed
// then.
bool ReplaceWithTemporaryFile(const std::string& temporary, const std::string& path, std::string* error);
// Removes a temporary file that is no longer wanted.
void DiscardTemporaryFile(const std::string& temporary);

// Brings the file's data to the disk. False, with the reason, when that fails.
bool SyncFile(const std::string& path, std::string* error);
// Brings the folder's entries (names just created, renamed or removed) to the
// disk. A file system that cannot sync folders counts as synced.
bool SyncFolder(const std::string& folder, std::string* error);
// Removes every file of the folder whose name ends in `suffix`, in any letter
// case, and that nobody has written for `idleSeconds` (not folders, not links):
// a file still being written, by this program or another, stays.
void RemoveIdleFilesEndingIn(const std::string& folder, const std::string& suffix, int64_t idleSeconds);

// Both steps for one file: the file is replaced whole or not at all.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace platform
