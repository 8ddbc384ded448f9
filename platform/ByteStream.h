#pragma once
// Little-endian reading and writing of file and network data. Every file or
// message integer goes through these two classes, never through a cast of an
// unchecked buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace platform {

// Reads from a fixed buffer. A read past the end yields zeros and clears Ok(),
// so a caller can read a whole record and check once.
class TByteReader {
 public:
  explicit TByteReader(std::span<const uint8_t> data) : data_(data) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }
  void Seek(size_t pos) {
    if (pos > data_.size()) {
      ok_ = false;
      pos = data_.size();
    }
    pos_ = pos;
  }

  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  void Bytes(void* out, size_t n) {
    if (n == 0) return;  // an empty field may come with no buffer at all
    if (n > Remaining()) {
      ok_ = false;
      std::memset(out, 0, n);
      pos_ = data_.size();
      return;
    }
    std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
  }

 private:
  uint64_t Take(size_t n) {
    if (n > Remaining()) {
      ok_ = false;
      pos_ = data_.size();
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Appends to a growing buffer.
class TByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void* in, size_t n) {
    const auto* p = static_cast<const uint8_t*>(in);
    bytes_.insert(bytes_.end(), p, p + n);
  }

  size_t Position() const { return bytes_.size(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Put(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace platform
