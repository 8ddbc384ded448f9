/*
 * Implements streams over a growing vector, a stdio file and a fixed global block, and the
 * lock-counted blocks themselves. Reads and writes share one position per stream and advance it by
 * the number of bytes they return. The global stream fetches address and size once, at
 * construction, so its block must not be freed before the stream is gone.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/Exceptions.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // Cut to what is left, and a negative count becomes 0: at position 8 of 10 bytes, a request for
  // 5 yields 2.
  const int64_t n = std::clamp<int64_t>(Size() - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, std::size_t(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Grows only by the part past the end: 5 bytes written at position 8 of 10 make the size 13.
  if (position_ + count > Size()) bytes_.resize(std::size_t(position_ + count));
  std::memcpy(bytes_.data() + position_, buffer, std::size_t(count));
  position_ += count;
  return count;
}

// Held within the contents, so a later write cannot leave a gap.
void TMemoryStream::SetPosition(int64_t position) { position_ = std::clamp<int64_t>(position, 0, Size()); }

TFileStream::TFileStream(const std::string& path, Mode mode) {
  // Creating empties an existing file and also allows reading back what was written.
  file_ = platform::OpenRegularFileStream(path, mode == fmCreate ? "w+b" : "rb");
  if (!file_)
    throw Exception((mode == fmCreate ? "Datei nicht schreibbar: " : "Datei nicht lesbar: ") + path + ": " +
                    platform::SystemErrorText(errno));
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  return int64_t(std::fread(buffer, 1, std::size_t(count), file_));
}

// On a created file, C requires a seek between a write and a following read; SetPosition provides
// it.
int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  return int64_t(std::fwrite(buffer, 1, std::size_t(count), file_));
}

// Measured by seeking to the end and back, so the position is the same afterwards.
int64_t TFileStream::Size() const {
  const long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return end;
}

int64_t TFileStream::Position() const { return std::ftell(file_); }

void TFileStream::SetPosition(int64_t position) { std::fseek(file_, long(position), SEEK_SET); }

// ---- Global memory blocks ----------------------------------------------------------

struct GlobalBlock {
  std::vector<uint8_t> bytes;
  int locks = 0;
};

// The flags are ignored; the block is zero-filled in either case.
HGLOBAL GlobalAlloc(uint32_t, std::size_t bytes) {
  try {
    auto* b = new GlobalBlock;
    b->bytes.assign(bytes, 0);
    return b;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

bool GlobalUnlock(HGLOBAL block) {
  if (!block || block->locks == 0) return false;
  // True means that locks remain: after two locks the first unlock gives true and the second
  // false, so false is also the normal result of the last one.
  return --block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  // The lock count is not consulted, so pointers from GlobalLock end here even while locked.
  delete block;
  return nullptr;
}

TGlobalMemoryStream::TGlobalMemoryStream(HGLOBAL block)
    : block_(block), memory_(static_cast<uint8_t*>(GlobalLock(block))), size_(int64_t(GlobalSize(block))) {}

TGlobalMemoryStream::~TGlobalMemoryStream() { GlobalUnlock(block_); }

int64_t TGlobalMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t n = std::clamp<int64_t>(size_ - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, memory_ + position_, std::size_t(n));
  position_ += n;
  return n;
}

int64_t TGlobalMemoryStream::Write(const void* buffer, int64_t count) {
  // Unlike the memory stream, this one cannot grow: a write at the end returns 0, as does one to a
  // null block, whose size is 0.
  const int64_t n = std::clamp<int64_t>(size_ - position_, 0, std::max<int64_t>(count, 0));
  if (n > 0) std::memcpy(memory_ + position_, buffer, std::size_t(n));
  position_ += n;
  return n;
}

void TGlobalMemoryStream::SetPosition(int64_t position) { position_ = std::clamp<int64_t>(position, 0, size_); }
