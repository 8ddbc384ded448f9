/*
 * Converts between length-prefixed record texts and UTF-8 strings, keeping lengths within the
 * buffer.
 */
#include "world/ShortString.h"

#include <algorithm>
#include <cstring>

#include "platform/Text1252.h"

std::string GetShortString(const uint8_t* buffer, size_t capacity) {
  const size_t length = std::min<size_t>(buffer[0], capacity);
  return platform::FromCp1252(std::string_view(reinterpret_cast<const char*>(buffer + 1), length));
}

void SetShortString(uint8_t* buffer, size_t capacity, std::string_view utf8) {
  const std::string bytes = platform::ToCp1252(utf8);
  // Measured after conversion, because the capacity counts Windows-1252 bytes, not UTF-8 bytes.
  const size_t length = std::min(bytes.size(), capacity);
  // Clears the leftovers of a longer earlier text.
  std::memset(buffer, 0, capacity + 1);
  buffer[0] = static_cast<uint8_t>(length);
  std::memcpy(buffer + 1, bytes.data(), length);
}
