// The title lines the end sequence reads from the scenario text file: any bytes,
// any length, every block and sub-block, and the numbers around them.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "shell/EndSequence.h"

ZAV_FUZZ_FIXED_SIZE(ScenarioTextSize)

void WriteSeeds(TSeedWriter& seeds) {
  std::vector<uint8_t> file(ScenarioTextSize, 0);
  seeds.Add("empty.dat", file);
  for (int32_t block = 0; block < ScenarioTextBlocks; ++block)
    for (int32_t player = 0; player < 4; ++player) {
      const size_t at =
          static_cast<size_t>(block) * ScenarioTextBlockSize + static_cast<size_t>(player) * ScenarioTextSubBlockSize;
      const std::string line = "Szenario " + std::to_string(block + 1) + " Spieler " + std::to_string(player);
      for (const size_t field : {size_t{41}, size_t{82}}) {
        file[at + field] = static_cast<uint8_t>(line.size());
        std::copy(line.begin(), line.end(), file.begin() + static_cast<std::ptrdiff_t>(at + field + 1));
      }
    }
  seeds.Add("titles.dat", file);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  for (int32_t block = -1; block <= ScenarioTextBlocks + 1; ++block)
    for (int32_t player = -1; player <= 4; ++player) {
      const TTitleLines lines = ReadTitleLines(file, block, player);
      // A line is at most 40 bytes of its field, each at most 3 bytes of UTF-8.
      if (lines.First.size() > 120 || lines.Second.size() > 120) std::abort();
    }
  return 0;
}
