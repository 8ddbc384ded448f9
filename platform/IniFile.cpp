#include "platform/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/Paths.h"
#include "platform/SystemErrors.h"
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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The file as its lines, each kept as it stands, so that a write touches one line.
struct TIniText {
  bool byteOrderMark = false;
  std::string lineEnd = "\r\n";
  std::vector<std::string> lines;
};

TIniText Parse(std::string_view bytes) {
  TIniText text;
  if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
    text.byteOrderMark = true;
    bytes.remove_prefix(ByteOrderMark.size());
  }
  const size_t firstBreak = bytes.find('\n');
  if (firstBreak != std::string_view::npos && (firstBreak == 0 || bytes[firstBreak - 1] != '\r')) text.lineEnd = "\n";
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return text;
}

std::string Join(const TIniText& text) {
  std::string bytes = text.byteOrderMark ? std::string(ByteOrderMark) : std::string();
  for (const std::string& line : text.lines) bytes += line + text.lineEnd;
  return bytes;
}

bool IsHeader(std::string_view line, std::string& name) {
  const std::string text = Trim(line);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  name = Trim(std::string_view(text).substr(1, text.size() - 2));
  return true;
}

bool IsEntry(std::string_view line, std::string& key, std::string& value) {
  const std::string text = Trim(line);
  const size_t eq = text.find('=');
  if (text.empty() || text[0] == ';' || text[0] == '[' || eq == std::string::npos || eq == 0) return false;
  key = Trim(std::string_view(text).substr(0, eq));
  value = Trim(std::string_view(text).substr(eq + 1));
  return true;
}

// The line of the section's first header; the number of lines when there is none.
size_t FindSection(const TIniText& text, std::string_view section) {
  std::string name;
  for (size_t i = 0; i < text.lines.size(); ++i)
    if (IsHeader(text.lines[i], name) && SameName(name, section)) return i;
  return text.lines.size();
}

size_t SectionEnd(const TIniText& text, size_t header) {
  std::string name;
  size_t i = header + 1;
  while (i < text.lines.size() && !IsHeader(text.lines[i], name)) ++i;
  return i;
}

// The first of duplicate keys counts, as it does on Windows.
std::optional<std::string> Lookup(const TIniText& text, std::string_view section, std::string_view key) {
  const size_t header = FindSection(text, section);
  if (header == text.lines.size()) return std::nullopt;
  std::string k, v;
  for (size_t i = header + 1, end = SectionEnd(text, header); i < end; ++i)
    if (IsEntry(text.lines[i], k, v) && SameName(k, key)) return v;
  return std::nullopt;
}

// Sets a key; false when the text held that value already.
bool Set(TIniText& text, std::string_view section, std::string_view key, const std::string& value) {
  const size_t header = FindSection(text, section);
  if (header == text.lines.size()) {
    if (!text.lines.empty() && !Trim(text.lines.back()).empty()) text.lines.emplace_back();
    text.lines.push_back("[" + Trim(section) + "]");
    text.lines.push_back(Trim(key) + "=" + value);
    return true;
  }
  // A new key goes after the section's last line that is not blank, so that
  // the blank line before the next section stays where it is.
  size_t last = header;
  std::string k, v;
  for (size_t i = header + 1, end = SectionEnd(text, header); i < end; ++i) {
    if (IsEntry(text.lines[i], k, v) && SameName(k, key)) {
      if (v == value) return false;
      text.lines[i] = k + "=" + value;
      return true;
    }
    if (!Trim(text.lines[i]).empty()) last = i;
  }
  text.lines.insert(text.lines.begin() + std::ptrdiff_t(last) + 1, Trim(key) + "=" + value);
  return true;
}

// What this process keeps of a file it could not read or write.
struct TWrite {
  std::string section, key, value;
};
struct TFileMemory {
  std::string lastRead;          // the file's bytes when it was last read
  std::vector<TWrite> unwritten;  // writes that have not reached the file
  std::set<std::string> said;     // the troubles already reported
};

std::map<std::string, TFileMemory>& Memory() {
  static std::map<std::string, TFileMemory> memory;
  return memory;
}

// What becomes of a change that does not reach the file.
constexpr const char* ChangeKept = "die Änderung bleibt bis zum Ende des Programms im Speicher";

void SayOnce(TFileMemory& memory, const std::string& path, const std::string& kind, const std::string& message) {
  if (!memory.said.insert(kind).second) return;
  std::fprintf(stderr, "Zavrana: Die Einstellungsdatei %s %s\n", path.c_str(), message.c_str());
}

// Why the file could not be read or written, in the player's words.
std::string Reason(int error) {
  if (error == NotAFileError) return "keine gewöhnliche Datei";
  if (error == EFBIG) return "größer als " + std::to_string(TIniFile::MaxIniFileSize) + " Bytes";
  return SystemErrorText(error);
}

// The file as this process sees it: the file, or the text last read of it when it
// can't be read now, with the writes that have not reached it laid over.
TIniText Current(const std::string& path, bool& readable) {
  std::string bytes;
  const int error = IniFileOps().ReadAll(path, TIniFile::MaxIniFileSize, bytes);
  // Every access reads the whole file: a huge one (no settings file is) would make
  // each read and write take long. It counts as unreadable and is left as it is.
  readable = error == 0 || error == ENOENT;
  TFileMemory& memory = Memory()[path];
  if (readable)
    memory.lastRead = bytes;
  else
    SayOnce(memory, path, "read",
            "kann nicht gelesen werden (" + Reason(error) +
                "); sie wird nicht überschrieben, und die Einstellungen bleiben bis zum Ende des Programms im "
                "Speicher");
  TIniText text = Parse(memory.lastRead);
  for (const TWrite& w : memory.unwritten) Set(text, w.section, w.key, w.value);
  return text;
}

void Remember(TFileMemory& memory, TWrite write) {
  for (TWrite& w : memory.unwritten)
    if (SameName(w.section, write.section) && SameName(w.key, write.key)) {
      w.value = std::move(write.value);
      return;
    }
  memory.unwritten.push_back(std::move(write));
}

}  // namespace

TIniFile::TIniFile(std::string_view path) : path_(ResolvePath(path)) {}

std::optional<std::string> TIniFile::Read(std::string_view section, std::string_view key) const {
  return Lookup(Current(path_, readable_), section, key);
}

void TIniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (Trim(key).empty() || Trim(section).empty()) throw std::runtime_error("Leerer Abschnitt oder Schlüssel in " + path_);
  // Line breaks would split the entry on the next read.
  std::string clean(value);
  for (char& c : clean)
    if (c == '\r' || c == '\n') c = ' ';
  TIniText text = Current(path_, readable_);
  if (!Set(text, section, key, clean)) return;
  TFileMemory& memory = Memory()[path_];
  Remember(memory, TWrite{std::string(section), std::string(key), clean});
  if (!readable_) return;
  const std::string bytes = Join(text);
  if (int64_t(bytes.size()) > MaxIniFileSize) {
    SayOnce(memory, path_, "size",
            "würde größer als " + std::to_string(MaxIniFileSize) + " Bytes, die jedes Programm liest; " + ChangeKept);
    return;
  }
  if (const int error = IniFileOps().ReplaceAll(path_, bytes); error != 0) {
    SayOnce(memory, path_, "write",
            "kann nicht geschrieben werden (" + Reason(error) + "); " + ChangeKept);
    return;
  }
  memory.unwritten.clear();
  memory.lastRead = bytes;
}

void ForgetUnwrittenIniValues() { Memory().clear(); }

}  // namespace platform
