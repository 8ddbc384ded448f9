#include "platform/IniFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace platform {
namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

bool SameName(std::string_view a, std::string_view b) { return SameTextIgnoringCase(a, b); }

}  // namespace

TIniFile::TIniFile(std::string_view path) : path_(ResolvePath(path)) {}

std::vector<TIniFile::TSection> TIniFile::Load() const {
  std::vector<TSection> sections;
  std::ifstream file(path_, std::ios::binary | std::ios::ate);
  if (!file) return sections;
  // Every access reads the whole file again: a huge one (no settings file is) would
  // make each read and write take long. It is refused and left as it is.
  if (file.tellg() > std::streamoff(MaxIniFileSize))
    throw std::runtime_error(path_ + " is larger than " + std::to_string(MaxIniFileSize) + " bytes");
  file.seekg(0);
  sections.push_back(TSection{});  // lines before the first section header
  std::string line;
  while (std::getline(file, line)) {
    const std::string text = Trim(line);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      sections.push_back(TSection{Trim(std::string_view(text).substr(1, text.size() - 2)), {}, {}});
      continue;
    }
    const size_t eq = text.find('=');
    if (text.empty() || text[0] == ';' || eq == std::string::npos || eq == 0) {
      if (!text.empty()) sections.back().lines.push_back(text);
      continue;
    }
    TSection& section = sections.back();
    const std::string key = Trim(std::string_view(text).substr(0, eq));
    std::string value = Trim(std::string_view(text).substr(eq + 1));
    bool known = false;
    for (const TEntry& entry : section.entries) known = known || SameName(entry.key, key);
    if (!known) section.entries.push_back(TEntry{key, value});  // the first one counts
  }
  return sections;
}

void TIniFile::Save(const std::vector<TSection>& sections) const {
  std::ostringstream out;
  for (const TSection& section : sections) {
    if (!section.name.empty()) out << '[' << section.name << "]\r\n";
    for (const std::string& line : section.lines) out << line << "\r\n";
    for (const TEntry& entry : section.entries) out << entry.key << '=' << entry.value << "\r\n";
    if (!section.name.empty()) out << "\r\n";
  }
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << out.str();
    file.flush();
    if (!file) throw std::runtime_error("Cannot write " + path_);
  }
  // A rename replaces the file whole, so a failed write never leaves half a file.
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    std::remove(temp.c_str());
    throw std::runtime_error("Cannot write " + path_);
  }
}

std::optional<std::string> TIniFile::Read(std::string_view section, std::string_view key) const {
  for (const TSection& s : Load()) {
    if (s.name.empty() || !SameName(s.name, section)) continue;
    for (const TEntry& entry : s.entries)
      if (SameName(entry.key, key)) return entry.value;
    return std::nullopt;
  }
  return std::nullopt;
}

void TIniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (Trim(key).empty() || Trim(section).empty()) throw std::runtime_error("Empty section or key in " + path_);
  std::vector<TSection> sections = Load();
  if (sections.empty()) sections.push_back(TSection{});
  TSection* target = nullptr;
  for (TSection& s : sections)
    if (!s.name.empty() && SameName(s.name, section)) {
      target = &s;
      break;
    }
  if (target == nullptr) {
    sections.push_back(TSection{Trim(section), {}, {}});
    target = &sections.back();
  }
  // Line breaks would split the entry on the next read.
  std::string clean(value);
  for (char& c : clean)
    if (c == '\r' || c == '\n') c = ' ';
  bool found = false;
  for (TEntry& entry : target->entries)
    if (SameName(entry.key, key)) {
      entry.value = clean;
      found = true;
      break;
    }
  if (!found) target->entries.push_back(TEntry{Trim(key), clean});
  Save(sections);
}

}  // namespace platform
