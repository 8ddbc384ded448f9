#pragma once
// Texts inside records, files and network messages are single-byte Windows-1252;
// the program's own strings are UTF-8. These two functions are the only crossing.
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to Windows-1252. A character the code page cannot hold becomes '?';
// malformed UTF-8 bytes become '?' as well, one per byte.
std::string ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number.
std::string FromCp1252(std::string_view cp1252);

// Well-formed UTF-8 as it stands, any other byte read as Windows-1252: a text of
// unsure origin made fit for a UTF-8 file.
std::string ValidUtf8(std::string_view text);

// A text from another machine (a player's name, a chat line) as this program
// keeps it: UTF-8 holding only characters Windows-1252 can print. Well-formed
// UTF-8 is read as such, any other byte as a Windows-1252 byte; control
// characters (a line break among them), the code page's five undefined bytes and
// characters it cannot hold are left out; at most `maxCharacters` stay.
std::string PrintableText(std::string_view text, size_t maxCharacters = std::string_view::npos);

// Drops the last character of a UTF-8 text, however many bytes it takes.
void DropLastCharacter(std::string& utf8);

}  // namespace platform
