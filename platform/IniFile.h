#pragma once
// A profile (ini) file with the rules programs on Windows rely on: section and key
// names compare without regard to case, a missing file or key reads as absent, and
// every write goes to disk at once. Texts are kept as the file's bytes.
//
// The file is the user's as much as ours: a write changes the one line it sets and
// keeps every other line (comments, order, duplicates, line ends, a byte-order
// mark) as it was, and replaces the file a link points to, not the link.
//
// Settings are never lost to a failing disk. A file that exists but can't be read
// is never written over; a write that fails, or that would push the file past the
// size every program reads, is kept in memory instead. Both are said once on
// stderr; the values kept in memory are read back by this process and written with
// the next write that succeeds. Only a regular file (or a link to one) of at most
// MaxIniFileSize bytes is read: a pipe or a device in its place, or a larger file,
// counts as unreadable. A file the user made
// read-only counts as one that cannot be written.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TIniFile {
 public:
  // A larger file counts as unreadable (each access reads it whole); a write never
  // makes the file larger than this.
  static constexpr int64_t MaxIniFileSize = 64 * 1024;

  // `path` may be Windows-style; it is resolved once here.
  explicit TIniFile(std::string_view path);

  const std::string& FileName() const { return path_; }
  // False when the file is there but could not be read at the last access: what
  // it holds is unknown, and what this process reads comes from memory.
  bool Readable() const { return readable_; }

  // The value of a key; nothing when the section or key is absent.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Sets a key (adding the section and key when absent, keeping the first
  // spelling of both) and rewrites the file when the value changed. Throws
  // std::runtime_error only for an empty section or key.
  void Write(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string path_;
  mutable bool readable_ = true;
};

// What the file operations return for a file that is not a regular file, and for
// one without write permission.
inline constexpr int NotAFileError = EINVAL;
inline constexpr int ReadOnlyFileError = EROFS;

// The file operations a profile uses, replaceable so that tests can make them fail.
struct TIniFileOps {
  // The whole file into `text`: 0, ENOENT when there is none, EFBIG when it holds
  // more than `limit` bytes, NotAFileError, or the errno of what failed. Never
  // waits for another program.
  int (*ReadAll)(const std::string& path, int64_t limit, std::string& text);
  // Replaces the file whole and durably (through a temporary file beside it): 0 or
  // the errno of what failed (ReadOnlyFileError for a read-only file), with the
  // old file left as it was.
  int (*ReplaceAll)(const std::string& path, const std::string& text);
};
TIniFileOps& IniFileOps();
// The real operations, for a test's replacement to fall back on.
TIniFileOps RealIniFileOps();

// Forgets the values kept in memory for files that could not be written (tests).
void ForgetUnwrittenIniValues();

}  // namespace platform
