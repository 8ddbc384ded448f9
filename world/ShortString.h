#pragma once
// Length-prefixed texts inside records ("short strings"): one length byte, then
// Windows-1252 characters. The program sees them as UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the text of a short string of `capacity` characters (the buffer holds
// capacity + 1 bytes); a stored length above the capacity is cut to it.
std::string GetShortString(const uint8_t* buffer, size_t capacity);
// Stores UTF-8 text as Windows-1252, cut to `capacity` bytes; the rest is zeroed.
void SetShortString(uint8_t* buffer, size_t capacity, std::string_view utf8);

template <size_t N>
std::string GetShortString(const uint8_t (&buffer)[N]) {
  return GetShortString(buffer, N - 1);
}
template <size_t N>
void SetShortString(uint8_t (&buffer)[N], std::string_view utf8) {
  SetShortString(buffer, N - 1, utf8);
}
