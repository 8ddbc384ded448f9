#pragma once
// A profile (ini) file with the rules programs on Windows rely on: section and key
// names compare without regard to case, a missing file or key reads as absent, and
// every write goes to disk at once. Texts are kept as the file's bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TIniFile {
 public:
  // A larger file makes Read and Write throw std::runtime_error.
  static constexpr int64_t MaxIniFileSize = 64 * 1024;

  // `path` may be Windows-style; it is resolved once here.
  explicit TIniFile(std::string_view path);

  const std::string& FileName() const { return path_; }

  // The value of a key; nothing when the section or key is absent.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Sets a key (adding the section and key when absent, keeping the first
  // spelling of both) and rewrites the file. Throws std::runtime_error when the
  // file cannot be written.
  void Write(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct TEntry {
    std::string key;
    std::string value;
  };
  struct TSection {
    std::string name;
    std::vector<TEntry> entries;
    std::vector<std::string> lines;  // comments and blank lines, kept in place
  };

  // Re-read on every access: another program may have changed the file.
  std::vector<TSection> Load() const;
  void Save(const std::vector<TSection>& sections) const;

  std::string path_;
};

}  // namespace platform
