/*
 * Holds one open settings file and one current section for the whole program, and reads and writes
 * keys there. OpenIniFile replaces the open file and clears the section, so SetIniSection must
 * follow before any key can be reached; until then reads give their fallbacks and writes do
 * nothing. Opening, reading and writing run inside Guarded, which hands exceptions to a
 * replaceable halt handler.
 */
#include "shell/IniManage.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/Text1252.h"

std::string IniMissingString;

namespace {

std::unique_ptr<platform::TIniFile> OpenFile;
std::string CurrentSection;

void DefaultHalt(const std::string& message) {
  std::fprintf(stderr, "Zavrana: %s\n", message.c_str());
  std::exit(1);
}

TIniHaltHandler& HaltHandler() {
  static TIniHaltHandler handler = DefaultHalt;
  return handler;
}

// Runs an operation; any exception inside it halts the program.
template <typename T, typename F>
T Guarded(T fallback, F&& operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    HaltHandler()(e.what());
  } catch (...) {
    HaltHandler()("Die Einstellungsdatei meldet einen unbekannten Fehler");
  }
  // Reached after an exception only if an installed handler returns; the default one ends the
  // program.
  return fallback;
}

bool Ready() { return OpenFile != nullptr && !CurrentSection.empty(); }

std::optional<std::string> ReadRaw(std::string_view key) {
  if (!Ready()) return std::nullopt;
  return OpenFile->Read(CurrentSection, key);
}

// A whole decimal number in the 32-bit range, else nothing.
std::optional<int32_t> ParseInteger(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  // from_chars takes no leading plus, so it is skipped here, but not before a minus, or "+-5"
  // would pass as -5.
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  int32_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

}  // namespace

// The module keeps ownership: the pointer is good until the next successful open or CloseIniFile.
platform::TIniFile* OpenIniFile(std::string_view fileName) {
  return Guarded<platform::TIniFile*>(nullptr, [&] {
    OpenFile = std::make_unique<platform::TIniFile>(fileName);
    CurrentSection.clear();
    return OpenFile.get();
  });
}

bool SetIniSection(std::string_view section) {
  CurrentSection = std::string(section);
  return true;
}

bool CloseIniFile() {
  OpenFile.reset();
  CurrentSection.clear();
  return true;
}

bool IniFileOpen() { return OpenFile != nullptr; }

bool IniFileUnreadable() { return OpenFile != nullptr && !OpenFile->Readable(); }

std::string ReadIniString(std::string_view key) {
  return Guarded<std::string>("", [&] {
    // Without a file or section the answer is empty; IniMissingString stands only for a key that
    // is missing.
    if (!Ready()) return std::string();
    const auto value = ReadRaw(key);
    return value ? platform::FromCp1252(*value) : IniMissingString;
  });
}

int32_t ReadIniInteger(std::string_view key) {
  // A stored -1 looks the same as a missing or malformed number.
  return Guarded<int32_t>(-1, [&] { return ParseInteger(ReadRaw(key)).value_or(-1); });
}

bool ReadIniBool(std::string_view key) {
  return Guarded<bool>(false, [&] { return ParseInteger(ReadRaw(key)).value_or(0) != 0; });
}

std::string WriteIniString(std::string_view key, std::string_view value) {
  return Guarded<std::string>("", [&] {
    if (!Ready()) return std::string();
    OpenFile->Write(CurrentSection, key, platform::ToCp1252(value));
    return std::string(value);
  });
}

bool WriteIniBool(std::string_view key, bool value) {
  // False means either that nothing was written or that false was.
  if (!Ready()) return false;
  WriteIniString(key, value ? "1" : "0");
  return value;
}

int32_t WriteIniInteger(std::string_view key, int32_t value) {
  if (!Ready()) return -1;
  WriteIniString(key, std::to_string(value));
  return value;
}

TIniHaltHandler SetIniHaltHandler(TIniHaltHandler handler) {
  // The move leaves the stored handler unspecified, so the next line must fill it; an empty
  // argument brings back the default.
  TIniHaltHandler old = std::move(HaltHandler());
  HaltHandler() = handler ? std::move(handler) : TIniHaltHandler(DefaultHalt);
  return old;
}
