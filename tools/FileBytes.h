#pragma once
// Writes a whole file from memory (a native path); false when it cannot be written.
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace tools {

inline bool SaveFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace tools
