#pragma once
// The settings file access of the game: one process-wide profile file with a
// current section. Texts are UTF-8 here and Windows-1252 in the file.
//
// A file that can't be read or written doesn't end the program: the profile keeps
// the settings in memory and says so once (platform/IniFile.h). What is still
// thrown inside these operations (an oversized file, say) halts the program: the
// message goes to stderr and the process exits with a non-zero code. Tests
// replace the halt with SetIniHaltHandler.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

// What a missing key reads as: "" in the game; the starter sets "????".
extern std::string IniMissingString;

platform::TIniFile* OpenIniFile(std::string_view fileName);
bool SetIniSection(std::string_view section);
bool CloseIniFile();
bool IniFileOpen();
// The open file is there but could not be read at the last access: what is read
// comes from memory, and a missing value says nothing about the file.
bool IniFileUnreadable();

// Empty / -1 / false when no file or section is set or the key is missing;
// -1 also for a value that is not a whole number in the 32-bit range.
std::string ReadIniString(std::string_view key);
int32_t ReadIniInteger(std::string_view key);
bool ReadIniBool(std::string_view key);

// Return the value written; "" / false / -1 when nothing is open.
std::string WriteIniString(std::string_view key, std::string_view value);
bool WriteIniBool(std::string_view key, bool value);
int32_t WriteIniInteger(std::string_view key, int32_t value);

// The halt taken on a failure; the default prints and exits. Returns the old one.
using TIniHaltHandler = std::function<void(const std::string& message)>;
TIniHaltHandler SetIniHaltHandler(TIniHaltHandler handler);
