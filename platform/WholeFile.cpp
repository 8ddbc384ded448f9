/*
 * Reads and writes complete files and reports failures in German with the reason from errno.
 * Replacing a file goes in a fixed order: write the new content to a temporary file, flush it,
 * rename it over the old one, then flush the folder. WriteFileReplacing does all of this, while
 * callers that need to act between the steps can use the parts. The `error` pointer may be null
 * throughout, in which case only the return value tells of the failure.
 */
#include "platform/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"

namespace platform {

namespace {

// Reads errno, so it must come directly after the failed call and before any clean-up. It returns
// false so that callers can fail in one statement.
bool Fail(std::string* error, const std::string& what, const std::string& path) {
  if (error != nullptr) *error = what + " " + path + ": " + SystemErrorText(errno);
  return false;
}

// A file descriptor closed on every path.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  // Closes now, so that an error of the close itself is seen.
  bool Close() {
    const int fd = fd_;
    // Forgetting the number first keeps the destructor from closing it again, when it might
    // already denote another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t limit, std::string* error) {
  TFd fd(OpenRegularFile(path, O_RDONLY));
  if (fd.Get() < 0) {
    Fail(error, "Datei nicht lesbar:", path);
    return std::nullopt;
  }
  // unused
  std::vector<uint8_t> bytes;
  // One byte more than the limit tells a longer file apart.
  bytes.resize(limit + 1);
  size_t got = 0;
  while (got < bytes.size()) {
    // A read may deliver less than asked for, so the loop goes on until the buffer is full or the
    // file ends.
    const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
    // A signal interrupted the read before any byte arrived; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error, "Datei nicht lesbar:", path);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // With a limit of 4 the buffer has 5 bytes: a file of 4 leaves `got` at 4, a file of 6 fills all
  // 5 and is refused.
  if (got > limit) {
    if (error != nullptr) *error = "Datei länger als " + std::to_string(limit) + " Bytes: " + path;
    return std::nullopt;
  }
  // Cuts the buffer down to what was read; an empty file gives an empty vector, not a missing one.
  bytes.resize(got);
  return bytes;
}

bool ReadFileExactly(const std::string& path, std::span<uint8_t> out, std::string* error) {
  TFd fd(OpenRegularFile(path, O_RDONLY));
  struct stat info {};
  // The size is asked of the open descriptor rather than of the path, so it belongs to the very
  // file that is read below.
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) return Fail(error, "Datei nicht lesbar:", path);
  // Checked before reading, so a file of the wrong size leaves `out` untouched.
  if (static_cast<uint64_t>(info.st_size) != out.size()) {
    if (error != nullptr)
      *error = "Datei hat " + std::to_string(info.st_size) + " Bytes statt " + std::to_string(out.size()) + ": " + path;
    return false;
  }
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd.Get(), out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, "Datei nicht lesbar:", path);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // The file can shrink between the size check and the last read; the end then comes early.
  if (got != out.size()) {
    if (error != nullptr) *error = "Datei wurde beim Lesen kürzer: " + path;
    return false;
  }
  return true;
}

std::optional<std::string> WriteTemporaryFile(const std::string& path, std::span<const uint8_t> bytes,
                                              std::string* error) {
  // Being in the same folder puts it on the same file system, without which the later rename could
  // not work.
  const std::string temporary = path + ".tmp";
  // O_TRUNC empties a temporary file left over from an earlier run.
  TFd fd(OpenRegularFile(temporary, O_WRONLY | O_CREAT | O_TRUNC));
  if (fd.Get() < 0) {
    Fail(error, "Datei nicht schreibbar:", temporary);
    return std::nullopt;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that accepts nothing counts as failed too, or the loop might never end.
    if (n <= 0) {
      // The message is made before the unlink, which could overwrite errno.
      Fail(error, "Schreiben fehlgeschlagen:", temporary);
      ::unlink(temporary.c_str());
      return std::nullopt;
    }
    done += static_cast<size_t>(n);
  }
  // Both results matter, since a write error may show up only when the data is flushed or the file
  // closed. If the flush fails, Close is not reached and the destructor closes the file.
  if (::fsync(fd.Get()) != 0 || !fd.Close()) {
    Fail(error, "Schreiben fehlgeschlagen:", temporary);
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return temporary;
}

bool ReplaceWithTemporaryFile(const std::string& temporary, const std::string& path, std::string* error) {
  // rename swaps the name in one step: whoever opens `path` gets either the old file or the new
  // one. The data must have been flushed before, or a power loss could leave the new name on
  // incomplete content.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail(error, "Datei nicht ersetzbar:", path);
    ::unlink(temporary.c_str());
    return false;
  }
  const std::string folder = FolderOf(path);
  // If this fails, the result is false although `path` already holds the new content; only its
  // survival of a power loss is uncertain.
  return SyncFolder(folder.empty() ? "." : folder, error);
}

void DiscardTemporaryFile(const std::string& temporary) { ::unlink(temporary.c_str()); }

bool SyncFile(const std::string& path, std::string* error) {
  TFd fd(OpenRegularFile(path, O_RDONLY));
  // A descriptor opened for reading is enough for fsync on Linux.
  if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) return Fail(error, "Datei nicht auf die Platte gebracht:", path);
  return true;
}

bool SyncFolder(const std::string& folder, std::string* error) {
  // O_DIRECTORY makes the open fail if the path is something other than a folder.
  TFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return Fail(error, "Ordner nicht lesbar:", folder);
  // EINVAL and ENOTSUP are how a file system says that it does not sync folders.
  if (::fsync(fd.Get()) == 0 || errno == EINVAL || errno == ENOTSUP) return true;
  return Fail(error, "Ordner nicht auf die Platte gebracht:", folder);
}

void RemoveIdleFilesEndingIn(const std::string& folder, const std::string& suffix, int64_t idleSeconds) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  // Names are collected first and deleted after the folder is closed, because POSIX leaves open
  // what readdir returns for entries removed during the walk.
  std::vector<std::string> doomed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // The name must be longer than the suffix: with ".tmp", "a.TMP" matches but a file called just
    // ".tmp" stays.
    if (name.size() > suffix.size() && ::strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0)
      doomed.push_back(folder + "/" + name);
  }
  ::closedir(dir);
  const time_t now = ::time(nullptr);
  for (const std::string& path : doomed) {
    struct stat info {};
    // lstat looks at a link itself, so links fail the regular-file test. With 3600 idle seconds a
    // file written 3500 seconds ago stays, as does one dated in the future.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime >= idleSeconds)
      ::unlink(path.c_str());
  }
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  const auto temporary = WriteTemporaryFile(path, bytes, error);
  // When writing failed, the rename is skipped and `error` keeps the reason from the first step.
  return temporary && ReplaceWithTemporaryFile(*temporary, path, error);
}

}  // namespace platform
