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

}  // namespace platform
