#pragma once
// Byte streams as the component library reads and writes them: a read returns how
// many bytes it got, so a reader can tell a short file from an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to `count` bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes `count` bytes; returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Size() const = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t position) = 0;
  int64_t Remaining() const { return Size() - Position(); }
  // Reads exactly `count` bytes or reports false (the position is then undefined).
  bool ReadBuffer(void* buffer, int64_t count) { return Read(buffer, count) == count; }
  bool WriteBuffer(const void* buffer, int64_t count) { return Write(buffer, count) == count; }
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Size() const override { return int64_t(bytes_.size()); }
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
};

class TFileStream : public TStream {
 public:
  enum Mode { fmOpenRead, fmCreate };
  // Opens or creates a file (a path of this system, already resolved); raises
  // Exception when that fails.
  TFileStream(const std::string& path, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Size() const override;
  int64_t Position() const override;
  void SetPosition(int64_t position) override;

 private:
  std::FILE* file_ = nullptr;
};

// ---- Global memory blocks ----------------------------------------------------------
// Moveable memory blocks as the clipboard hands them around: allocated, locked for a
// pointer, unlocked and freed.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
inline constexpr uint32_t GMEM_MOVEABLE = 0x2, GMEM_ZEROINIT = 0x40;
HGLOBAL GlobalAlloc(uint32_t flags, std::size_t bytes);  // null when out of memory
void* GlobalLock(HGLOBAL block);
bool GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success

// A stream over a locked global block: the block is locked on creation, unlocked on
// destruction and never freed by the stream. Writing stays inside the block.
class TGlobalMemoryStream : public TStream {
 public:
  explicit TGlobalMemoryStream(HGLOBAL block);
  ~TGlobalMemoryStream() override;
  TGlobalMemoryStream(const TGlobalMemoryStream&) = delete;
  TGlobalMemoryStream& operator=(const TGlobalMemoryStream&) = delete;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Size() const override { return size_; }
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override;

 private:
  HGLOBAL block_;
  uint8_t* memory_;
  int64_t size_;
  int64_t position_ = 0;
};
