/*
 * Turns a set of texts into one file image of fixed size and stores it. Each seat's record is
 * built on the stack, field by field, and then copied to its place in the image; the first text
 * that does not fit ends the work and names itself in the error.
 */
#include "tools/SzTextWriter.h"

#include <cstring>

#include "platform/ByteStream.h"
#include "platform/Text1252.h"
#include "tools/FileBytes.h"
#include "world/ShortString.h"

namespace tools {

namespace {

template <size_t N>
bool Put(uint8_t (&field)[N], const std::string& text, std::string* error) {
  // Measured after conversion, because "ü" takes two bytes in UTF-8 but one in the field. One byte
  // of the field is not available to text.
  if (platform::ToCp1252(text).size() > N - 1) {
    if (error != nullptr) *error = "Text zu lang (" + std::to_string(N - 1) + " Zeichen): " + text;
    return false;
  }
  SetShortString(field, text);
  return true;
}

bool EncodeRecord(const TScenarioText& t, TScenarioTextRecord& r, std::string* error) {
  std::memset(&r, 0, sizeof r);
  if (!Put(r.Title, t.Title, error) || !Put(r.GoalLine1, t.GoalLine1, error) || !Put(r.GoalLine2, t.GoalLine2, error))
    return false;
  for (int32_t k = 0; k < sztext::DescriptionLines; ++k)
    if (!Put(r.Description[k], t.Description[static_cast<size_t>(k)], error)) return false;
  // The field is a byte array, so the number is serialised first. The copy takes the field's size
  // from the four bytes of the I32.
  platform::TByteWriter count;
  count.I32(t.PlayerCount);
  std::memcpy(r.PlayerCount, count.Data().data(), sizeof r.PlayerCount);
  return true;
}

}  // namespace

bool EncodeScenarioTextFile(const TScenarioTextSet& texts, std::vector<uint8_t>* bytes, std::string* error) {
  bytes->assign(sztext::FileSize, 0);
  for (int32_t n = 1; n <= sztext::ScenarioCount; ++n)
    for (int32_t p = 0; p < sztext::SeatCount; ++p) {
      TScenarioTextRecord r;
      if (!EncodeRecord(texts[static_cast<size_t>(n - 1)][static_cast<size_t>(p)], r, error)) return false;
      size_t offset = 0;
      // Scenarios count from 1 here and seats from 0, while the array above counts both from 0.
      ScenarioTextOffset(n, p, &offset);
      std::memcpy(bytes->data() + offset, &r, sizeof r);
    }
  return true;
}

// Encoding ends before the file is touched, so a text that is too long leaves an existing file as
// it was.
bool SaveScenarioTextFile(const std::string& path, const TScenarioTextSet& texts, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!EncodeScenarioTextFile(texts, &bytes, error)) return false;
  if (SaveFileBytes(path, bytes)) return true;
  if (error != nullptr) *error = "cannot write " + path;
  return false;
}

}  // namespace tools
