// SZtext.dat as the goal page reads it: the file through the reader, then every
// record (and numbers out of range) decoded. The decoder must stay inside the
// image whatever its length bytes say, and a file of another size must be refused.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "tools/FileBytes.h"
#include "tools/SampleScenarioTexts.h"
#include "world/ScenarioTexts.h"

ZAV_FUZZ_FIXED_SIZE(sztext::FileSize)

void WriteSeeds(TSeedWriter& seeds) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!tools::EncodeScenarioTextFile(tools::SampleScenarioTexts(), &bytes, &error)) std::abort();
  seeds.Add("sample.dat", bytes);
  seeds.Add("empty.dat", std::vector<uint8_t>(sztext::FileSize, 0));
  seeds.Add("long-lengths.dat", std::vector<uint8_t>(sztext::FileSize, 255));
}

namespace {

// Characters of a UTF-8 text: a line holds at most its field's bytes as characters,
// and a character of the file may take up to three bytes in UTF-8.
size_t Characters(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzScratchFolder() + "/SZtext.dat";
  if (!tools::SaveFileBytes(path, {data, size})) std::abort();
  std::string error;
  const std::vector<uint8_t> file = ReadScenarioTextFile(path, &error);
  if (file.empty() != (size != sztext::FileSize)) std::abort();
  size_t total = 0;
  for (int32_t n = 0; n <= sztext::ScenarioCount + 1; ++n)
    for (int32_t p = -1; p <= sztext::SeatCount; ++p) {
      const TScenarioText t = DecodeScenarioText(file, n, p);
      if (Characters(t.Title) > sztext::LineCapacity || Characters(t.GoalLine1) > sztext::LineCapacity) std::abort();
      total += t.GoalLine2.size() + t.Description[7].size();
    }
  // The raw input too, whatever its length: a short image gives empty records.
  const TScenarioText last = DecodeScenarioText(std::span<const uint8_t>(data, size), 40, 3);
  if (size < sztext::FileSize && !last.GoalLine1.empty()) std::abort();
  return static_cast<int>(total & 0);
}
