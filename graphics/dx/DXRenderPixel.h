#pragma once
// Raw pixels in surface memory: 1 to 4 bytes, little-endian, at any alignment
// (24-bit pixels are the word at the address with the following byte above it).
#include <cstdint>
#include <cstring>

template <int Bytes>
inline uint32_t LoadPixel(const uint8_t* p) {
  if constexpr (Bytes == 1) {
    return *p;
  } else if constexpr (Bytes == 2) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  } else if constexpr (Bytes == 3) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v | (static_cast<uint32_t>(p[2]) << 16);
  } else {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
}

template <int Bytes>
inline void StorePixel(uint8_t* p, uint32_t value) {
  if constexpr (Bytes == 1) {
    *p = static_cast<uint8_t>(value);
  } else if constexpr (Bytes == 2) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
  } else if constexpr (Bytes == 3) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
    p[2] = static_cast<uint8_t>(value >> 16);
  } else {
    std::memcpy(p, &value, 4);
  }
}

// Pixels of 1, 2 and 4 bits fill a byte from its most significant end; index is the
// pixel's place within its byte (column & (pixels per byte - 1)).
constexpr uint32_t SubByteShift(int bitCount, int index) { return 8 - bitCount * (index + 1); }
constexpr uint32_t SubByteMask(int bitCount, int index) {
  return ((1u << bitCount) - 1) << SubByteShift(bitCount, index);
}
