/*
 * Takes an exclusive flock on the folder's own descriptor, retrying until a deadline, and records
 * the outcome in two flags instead of reporting failure to the caller.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

TFolderLock::TFolderLock(const std::string& folder, uint32_t waitMs) {
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  constexpr auto Pause = std::chrono::milliseconds(5);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    // Tested after a failed attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= until) {
      busy_ = true;
      return;
    }
    std::this_thread::sleep_for(Pause);
  }
}

TFolderLock::~TFolderLock() {
  // Closing the last descriptor of the open folder drops the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
