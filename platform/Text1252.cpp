/*
 * Converts between UTF-8 and Windows-1252 by way of single code points. NextUtf8 takes a sequence
 * apart and AppendUtf8 builds one, while ByteToCodePoint and CodePointToByte cross the code page
 * through one shared table. The public functions are loops over these helpers and differ mainly in
 * what they do with a byte that starts no sequence: replace it with '?', or read it as
 * Windows-1252.
 */
#include "platform/Text1252.h"

#include <cstdint>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(uint8_t b) {
  if (b >= 0x80 && b < 0xA0) return kHighControls[b - 0x80];
  return b;
}

// Gives -1 for a character the code page lacks. The table is searched backwards: 0x20AC stands at
// index 0 and gives 0x80. The five undefined bytes stand for themselves there, so 0x81 survives
// the way to a code point and back.
int CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return 0x80 + i;
  return -1;
}

// Three bytes are the longest form built here. That is enough for every code point the code page
// can produce, the largest being 0x2122.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The UTF-8 sequence at `i`: its code point, and `i` moved past it; false (and
// `i` unchanged) when no well-formed sequence starts there.
bool NextUtf8(std::string_view utf8, size_t& i, char32_t& cp) {
  const uint8_t lead = static_cast<uint8_t>(utf8[i]);
  // The lead byte's top bits tell how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. A
  // continuation byte such as 0x82 cannot lead and gives -1.
  const int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  // Stops a sequence cut off by the end of the text before the loop could read past it.
  if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) return false;
  // The shift leaves just the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
  char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const uint8_t cont = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return false;
    value = (value << 6) | (cont & 0x3F);
  }
  cp = value;
  // `i` moves only here, after every byte has been checked, so callers can handle the failed byte
  // themselves.
  i += static_cast<size_t>(extra) + 1;
  return true;
}

// Also turns away the -1 of CodePointToByte, since that lies below 0x20.
bool PrintableByte(int b) {
  return b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

}  // namespace

std::string ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    if (!NextUtf8(utf8, i, cp)) {
      out += '?';
      ++i;
      continue;
    }
    const int b = CodePointToByte(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// A Windows-1252 "är" (E4 72) shows the repair: E4 announces two more bytes that are not there, so
// it is read as ä and written as C3 A4, and 72 passes through unchanged.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    char32_t cp = 0;
    if (NextUtf8(text, i, cp))
      out.append(text.substr(start, i - start));
    else
      AppendUtf8(out, ByteToCodePoint(static_cast<uint8_t>(text[i++])));
  }
  return out;
}

std::string PrintableText(std::string_view text, size_t maxCharacters) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0, kept = 0;
  while (i < text.size() && kept < maxCharacters) {
    char32_t cp = 0;
    if (!NextUtf8(text, i, cp)) cp = ByteToCodePoint(static_cast<uint8_t>(text[i++]));
    // What is left out does not count towards the limit: "a", a line break and "b" with a limit of
    // 2 give "ab".
    if (!PrintableByte(CodePointToByte(cp))) continue;
    AppendUtf8(out, cp);
    ++kept;
  }
  return out;
}

std::string FromCp1252(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  // The cast keeps bytes from 0x80 up from becoming negative where char is signed, which would
  // miss the table.
  for (char c : cp1252) AppendUtf8(out, ByteToCodePoint(static_cast<uint8_t>(c)));
  return out;
}

// Continuation bytes go first, then the byte that led them: 61 C3 A4 loses A4, then C3, and 61
// remains.
void DropLastCharacter(std::string& utf8) {
  while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
  // The text may be empty by now, if it was so at the start or held only continuation bytes.
  if (!utf8.empty()) utf8.pop_back();
}

}  // namespace platform
