#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace platform {
namespace {

int ReadAllFile(const std::string& path, int64_t limit, std::string& text) {
  text.clear();
  // A pipe in the file's place would hold the open until some other program
  // writes to it: forever, for a settings file.
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return errno == ENXIO ? NotAFileError : errno;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (st.st_size > limit)
    error = EFBIG;
  char buffer[8192];
  while (error == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (int64_t(text.size()) > limit) error = EFBIG;  // it grew while we read
  }
  ::close(fd);
  if (error != 0) text.clear();
  return error;
}

// The file a chain of links ends at; the path itself when it is no link.
std::string FollowLinks(const std::string& path) {
  std::filesystem::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec))) break;
    const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

int WriteWhole(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += size_t(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

int ReplaceWholeFile(const std::string& path, const std::string& text) {
  const std::string target = FollowLinks(path);
  // A name of this writer's own: two programs writing at once must not take each
  // other's temporary file away before its rename.
  const std::string temp = target + "." + std::to_string(::getpid()) + ".tmp";
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file the user made read-only keeps its settings: the rename below would
  // replace it all the same (and so would root's write).
  if (existed && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) return ReadOnlyFileError;
  const int fd = OpenRegularFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return errno;
  int error = WriteWhole(fd, text);
  if (error == 0 && existed && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // A rename replaces the file whole, so a failed write never leaves half a file.
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename must survive a power loss as well as the data.
  const std::filesystem::path file(target);
  SyncFolder(file.has_parent_path() ? file.parent_path().string() : ".", nullptr);
  return 0;
}

}  // namespace

TIniFileOps RealIniFileOps() { return TIniFileOps{ReadAllFile, ReplaceWholeFile}; }

TIniFileOps& IniFileOps() {
  static TIniFileOps ops = RealIniFileOps();
  return ops;
}

}  // namespace platform
