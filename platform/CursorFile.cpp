/*
 * Turns the first picture of a cursor file into top-down ARGB pixels and makes a cursor from them.
 * ReadCursorFile checks the directory, the picture header and the space for table, rows and mask
 * before it decodes any pixel. One pass then fetches the colours and notes whether any alpha is
 * present, and a second applies the mask where there is none. LoadCursorFromFile adds the path
 * handling, the file reading and the file name in messages.
 */
#include "platform/CursorFile.h"

#include <algorithm>

#include "platform/GdiObjects.h"
#include "platform/Paths.h"
#include "platform/WholeFile.h"

namespace platform {

namespace {

constexpr size_t DirectoryBytes = 6, EntryBytes = 16, InfoHeaderBytes = 40;
constexpr uint16_t CursorType = 2;
constexpr size_t MaxCursorBytes = 1 << 20;  // a 256 x 256 picture of 32 bits is half of it

uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Dword(const uint8_t* p) { return Word(p) | Word(p + 2) << 16; }

// Clears `out` as well, so a refusal halfway through decoding leaves no partial picture.
bool Refuse(std::string* error, const std::string& why, TCursorPicture& out) {
  if (error != nullptr) *error = why;
  out = TCursorPicture{};
  return false;
}

// Bytes per stored row of `width` pixels of `bits` each (rows end on 4 bytes).
// The picture's value at column x of a stored row: a table index or a colour.
uint32_t Sample(const uint8_t* row, int32_t x, uint32_t bits) {
  switch (bits) {
    case 1:
      // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
      return row[x / 8] >> (7 - x % 8) & 1;
    case 4:
      // Even columns sit in the high half of the byte, odd ones in the low half.
      return row[x / 2] >> (x % 2 ? 0 : 4) & 0xF;
    case 8:
      return row[x];
    case 24:
      // The bytes are stored blue, green, red, so blue ends up in the low byte.
      return uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
    default:
      return Dword(row + 4 * size_t(x));
  }
}

}  // namespace

bool ReadCursorFile(const uint8_t* data, size_t size, TCursorPicture& out, std::string* error) {
  out = TCursorPicture{};
  if (data == nullptr || size < DirectoryBytes + EntryBytes) return Refuse(error, "zu kurz für eine Cursordatei", out);
  if (Word(data) != 0 || Word(data + 2) != CursorType) return Refuse(error, "keine Cursordatei", out);
  if (Word(data + 4) == 0) return Refuse(error, "die Cursordatei enthält kein Bild", out);
  const uint8_t* entry = data + DirectoryBytes;
  const uint32_t hotX = Word(entry + 4), hotY = Word(entry + 6);
  const uint32_t length = Dword(entry + 8), offset = Dword(entry + 12);
  // Testing offset first keeps size - offset from wrapping, and subtracting avoids the 32-bit
  // overflow that offset + length could have.
  if (offset > size || length > size - offset) return Refuse(error, "das Bild reicht über das Dateiende hinaus", out);
  if (length >= 4 && data[offset] == 0x89 && data[offset + 1] == 'P')
    return Refuse(error, "Cursorbilder im PNG-Format werden nicht gelesen", out);
  // The header fields below are read up to byte 35 of the picture, so this must come first.
  if (length < InfoHeaderBytes) return Refuse(error, "der Bildkopf ist abgeschnitten", out);
  const uint8_t* picture = data + offset;
  const uint32_t headerSize = Dword(picture);
  const int32_t width = int32_t(Dword(picture + 4)), doubleHeight = int32_t(Dword(picture + 8));
  const uint32_t planes = Word(picture + 12), bits = Word(picture + 14), compression = Dword(picture + 16);
  const uint32_t coloursUsed = Dword(picture + 32);
  // Longer headers are accepted; the fields used lie in the first 40 bytes and the table is sought
  // after headerSize.
  if (headerSize < InfoHeaderBytes || headerSize > length) return Refuse(error, "unbekannter Bildkopf", out);
  if (width < 1 || width > MaxCursorSide || doubleHeight < 2 || doubleHeight > 2 * MaxCursorSide ||
      doubleHeight % 2 != 0)
    return Refuse(error, "das Bild hat nicht die Größe eines Cursors", out);
  if (planes != 1 || compression != 0) return Refuse(error, "komprimierte Cursorbilder werden nicht gelesen", out);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return Refuse(error, "Cursorbilder mit " + std::to_string(bits) + " Bit werden nicht gelesen", out);
  const int32_t height = doubleHeight / 2;
  // A count of 0 means the full table, 16 entries for 4 bits. With 24 or 32 bits a table is not
  // used, but its space is still skipped.
  const uint32_t tableSize = bits <= 8 ? (coloursUsed != 0 ? coloursUsed : 1u << bits) : coloursUsed;
  if (tableSize > 256 || (bits <= 8 && tableSize > (1u << bits)))
    return Refuse(error, "die Farbtabelle ist zu lang", out);
  const size_t colourRow = size_t(DibWidthBytes(width, int32_t(bits))), maskRow = size_t(DibWidthBytes(width, 1));
  // Offsets from the start of the picture. A 32 x 32 picture of 4 bits with a 40-byte header and
  // 16 colours has its table at 40, rows at 104, mask at 616 and its end at 744.
  const size_t table = headerSize, colours = table + 4 * size_t(tableSize);
  const size_t mask = colours + colourRow * size_t(height);
  if (mask + maskRow * size_t(height) > length) return Refuse(error, "die Bildzeilen reichen über das Bildende hinaus", out);

  out.Width = width;
  out.Height = height;
  // A hot spot outside the picture would point beside the cursor: kept at its edge.
  out.HotX = std::min<int32_t>(int32_t(hotX), width - 1);
  out.HotY = std::min<int32_t>(int32_t(hotY), height - 1);
  out.Pixels.resize(size_t(width) * size_t(height));
  bool alpha = false;
  for (int32_t y = 0; y < height; ++y) {
    // Stored rows run from the bottom, so y = 0 takes the last one.
    const uint8_t* row = picture + colours + colourRow * size_t(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t value = Sample(row, x, bits);
      if (bits <= 8) {
        // A table may be shorter than the bit depth allows: with 10 colours, index 12 would read
        // row data as a colour.
        if (value >= tableSize) return Refuse(error, "ein Bildpunkt nennt eine Farbe außerhalb der Tabelle", out);
        value = Dword(picture + table + 4 * size_t(value)) & 0xFFFFFF;
      } else if (bits == 24) {
        value &= 0xFFFFFF;
      }
      // One pixel with alpha decides for the whole picture, so the mask has to wait for a second
      // pass.
      alpha = alpha || (bits == 32 && value >> 24 != 0);
      out.Pixels[size_t(y) * size_t(width) + size_t(x)] = value;
    }
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = picture + mask + maskRow * size_t(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t& p = out.Pixels[size_t(y) * size_t(width) + size_t(x)];
      // A set mask bit drops the colour and makes the pixel transparent; a clear one makes it
      // opaque.
      if (!alpha) p = Sample(row, x, 1) != 0 ? 0 : (p | 0xFF000000u);
    }
  }
  return true;
}

HCURSOR LoadCursorFromFile(const std::string& path, std::string* error) {
  const std::string file = ResolvePath(path);
  const auto bytes = ReadWholeFile(file, MaxCursorBytes, error);
  if (!bytes) return nullptr;
  TCursorPicture picture;
  std::string why;
  // The reason is collected apart, so that the path can be put in front of it.
  if (!ReadCursorFile(bytes->data(), bytes->size(), picture, &why)) {
    if (error != nullptr) *error = path + ": " + why;
    return nullptr;
  }
  HCURSOR cursor =
      CreateCursorFromArgb(picture.Pixels.data(), picture.Width, picture.Height, picture.HotX, picture.HotY);
  if (cursor == nullptr && error != nullptr) *error = path + ": der Cursor konnte nicht erzeugt werden";
  return cursor;
}

}  // namespace platform
