/*
 * Compression walks the input once and picks a byte run, a back-reference found through a hash
 * table, or a literal at each position, with a control bit telling the decoder which form follows.
 * TBlockWriter holds the write position and the size budget; when the next item would exceed it,
 * CompressInto gives up with 0 and LZRWCompress writes the stored form over the partial output.
 * LZRWDecompress reads the same layout back, checking each item against the block and the
 * destination before it copies.
 */
#include "components/LZRW.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A copy item has 12 bits for the distance and 4 for the length minus 3, hence the limits 4095 and
// 18.
constexpr size_t kMaxDistance = 4095;
constexpr size_t kMinCopy = 3, kMaxCopy = 18;
constexpr size_t kMinRun = 16, kMaxRun = 4095;
constexpr size_t kGroupItems = 16;
// The last possible input position is 65534, so this value never collides with a real table entry.
constexpr uint16_t kEmpty = 0xFFFF;

uint32_t Hash(const uint8_t* p) {
  const uint32_t v = ((((uint32_t(p[0]) << 4) ^ p[1]) << 4) ^ p[2]) * 40543u;
  return (v >> 4) & 0xFFF;
}

// Writes the compressed form while it stays shorter than the input: a write
// that would pass the input's length means the block is stored instead.
class TBlockWriter {
 public:
  TBlockWriter(std::span<uint8_t> dest, size_t limit) : dest_(dest), limit_(limit) {}
  bool Fits(size_t bytes) const { return pos_ + bytes <= limit_; }
  // Leaves a gap for a control word, whose bits are known only after its items are written; PutAt
  // fills it then.
  size_t Reserve(size_t bytes) {
    const size_t at = pos_;
    pos_ += bytes;
    return at;
  }
  void Put(uint8_t b) { dest_[pos_++] = b; }
  void PutAt(size_t at, uint16_t word) {
    dest_[at] = uint8_t(word >> 8);
    dest_[at + 1] = uint8_t(word);
  }
  size_t Position() const { return pos_; }

 private:
  std::span<uint8_t> dest_;
  size_t limit_;
  size_t pos_ = 0;
};

// The compressed form, or 0 when it would not be shorter than the input.
size_t CompressInto(std::span<const uint8_t> src, TBlockWriter& out) {
  const size_t n = src.size();
  std::array<uint16_t, 4096> table;
  table.fill(kEmpty);
  if (!out.Fits(3)) return 0;
  out.Put(LZRWCompressedBlock);
  size_t controlAt = out.Reserve(2);
  uint16_t control = 0;
  size_t items = 0;
  size_t in = 0;
  while (in < n) {
    // The next control word is reserved only when another item follows, so the output never ends
    // in an unused one.
    if (items == kGroupItems) {
      out.PutAt(controlAt, control);
      if (!out.Fits(2)) return 0;
      controlAt = out.Reserve(2);
      control = 0;
      items = 0;
    }
    const uint8_t byte = src[in];
    size_t run = 1;
    while (run < kMaxRun && in + run < n && src[in + run] == byte) ++run;
    uint16_t bit = 1;
    if (run >= kMinRun) {
      if (!out.Fits(4)) return 0;
      // The zero byte and a stored count of at most 4079 (0x0FEF) leave the first 12 bits zero. No
      // copy has distance 0, so the decoder can tell a run by that.
      out.Put(0);
      out.Put(uint8_t((run - kMinRun) >> 8));
      out.Put(uint8_t(run - kMinRun));
      out.Put(byte);
      in += run;
    } else {
      size_t length = 0, distance = 0;
      // Only where three bytes remain: the hash reads all three.
      if (n - in >= kMinCopy) {
        // One slot keeps just the latest position for its hash. A collision costs at most a missed
        // match, because the bytes themselves are compared.
        uint16_t& entry = table[Hash(&src[in])];
        if (entry != kEmpty && in - entry <= kMaxDistance && entry < in) {
          distance = in - entry;
          const size_t most = std::min(kMaxCopy, n - in);
          while (length < most && src[entry + length] == src[in + length]) ++length;
        }
        entry = uint16_t(in);
      }
      if (length >= kMinCopy) {
        if (!out.Fits(2)) return 0;
        // Distance 5 and length 7 give 5 * 16 + 4 = 84, written as 0x00 0x54.
        const uint16_t item = uint16_t(distance * 16 + (length - kMinCopy));
        out.Put(uint8_t(item >> 8));
        out.Put(uint8_t(item));
        in += length;
      } else {
        if (!out.Fits(1)) return 0;
        out.Put(byte);
        in += 1;
        bit = 0;
      }
    }
    control = uint16_t((control << 1) | bit);
    ++items;
  }
  // The decoder takes bits from the top, so a short group is shifted up: three items with bits 0,
  // 0, 1 become 0x2000.
  out.PutAt(controlAt, uint16_t(control << (kGroupItems - items)));
  return out.Position();
}

}  // namespace

size_t LZRWCompress(std::span<const uint8_t> source, std::span<uint8_t> dest) {
  const size_t n = source.size();
  if (n > LZRWMaxInput || dest.size() < LZRWBlockBound(n)) throw ELZRWError();
  TBlockWriter writer(dest, n);
  const size_t length = CompressInto(source, writer);
  if (length != 0) return length;
  dest[0] = LZRWStoredBlock;
  if (n != 0) std::memcpy(dest.data() + 1, source.data(), n);
  return n + 1;
}

size_t LZRWDecompress(std::span<const uint8_t> block, std::span<uint8_t> dest) {
  const size_t count = block.size();
  if (count == 0 || count > LZRWBlockBound(LZRWMaxInput)) throw ELZRWError();
  if (block[0] == LZRWStoredBlock) {
    if (count - 1 > dest.size()) throw ELZRWError();
    if (count > 1) std::memcpy(dest.data(), block.data() + 1, count - 1);
    return count - 1;
  }
  if (block[0] != LZRWCompressedBlock || count < 3) throw ELZRWError();
  size_t in = 1, out = 0;
  uint16_t control = 0;
  int bits = 0;
  while (in < count) {
    if (bits == 0) {
      if (count - in < 2) throw ELZRWError();
      control = uint16_t(block[in] << 8 | block[in + 1]);
      in += 2;
      bits = 16;
      // A block may end right after a control word whose bits are all spent.
      if (in == count) break;
    }
    const bool item = (control & 0x8000) != 0;
    control = uint16_t(control << 1);
    --bits;
    if (!item) {
      // The input needs no check here: the loop condition and the break after a control word leave
      // at least one byte.
      if (out >= dest.size()) throw ELZRWError();
      dest[out++] = block[in++];
      continue;
    }
    if (count - in < 2) throw ELZRWError();
    const size_t offset = size_t(block[in]) << 4 | block[in + 1] >> 4;
    if (offset != 0) {
      const size_t length = (block[in + 1] & 0x0F) + kMinCopy;
      // out never exceeds dest.size(), so the subtraction cannot wrap.
      if (offset > out || length > dest.size() - out) throw ELZRWError();
      // Byte by byte: an overlapping copy repeats its pattern.
      for (size_t i = 0; i < length; ++i, ++out) dest[out] = dest[out - offset];
      in += 2;
    } else {
      if (count - in < 4) throw ELZRWError();
      const size_t length = (size_t(block[in + 1]) << 8 | block[in + 2]) + kMinRun;
      if (length > dest.size() - out) throw ELZRWError();
      std::memset(dest.data() + out, block[in + 3], length);
      out += length;
      in += 4;
    }
  }
  return out;
}
