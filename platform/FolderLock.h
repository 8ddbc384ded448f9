#pragma once
// An advisory lock on a folder between the programs that write into it. The system
// drops it when its holder ends, however it ends, so a killed holder never leaves
// the folder locked.
#include <cstdint>
#include <string>

namespace platform {

class TFolderLock {
 public:
  // Tries for about `waitMs` milliseconds while another holder keeps the folder.
  TFolderLock(const std::string& folder, uint32_t waitMs);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return held_; }
  // Another holder kept the folder the whole time (false when the folder cannot be
  // locked at all, as on a file system without locks).
  bool Busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool busy_ = false;
};

}  // namespace platform
