/*
 * Opens a file without waiting and then examines the descriptor rather than the name, so the check
 * applies to the very file that was opened. The stream variant turns an fopen mode into open flags
 * and wraps the descriptor it gets.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;  // a pipe nobody reads gives ENXIO to a writer
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (S_ISDIR(info.st_mode))
    error = EISDIR;
  else if (!S_ISREG(info.st_mode))
    error = ENXIO;
  else if (const int status = ::fcntl(fd, F_GETFL); status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
    error = errno;
  if (error == 0) return fd;
  ::close(fd);
  // Set last because close may change errno itself.
  errno = error;
  return -1;
}

std::FILE* OpenRegularFileStream(const std::string& path, const char* mode) {
  const std::string_view m = mode;
  const bool update = m.find('+') != std::string_view::npos;
  int flags = 0;
  switch (m.empty() ? 'r' : m[0]) {
    // Only the first letter and a plus sign count: w+b becomes O_RDWR with O_CREAT and O_TRUNC.
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: flags = update ? O_RDWR : O_RDONLY; break;
  }
  const int fd = OpenRegularFile(path, flags);
  if (fd < 0) return nullptr;
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  std::FILE* file = ::fdopen(fd, mode);
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

}  // namespace platform
