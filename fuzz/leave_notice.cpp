// The line the starter shows from the game's notice file: any bytes, any length.
// It must come out as valid, printable text of a length the start page can show.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/Text1252.h"
#include "shell/LeaveNotice.h"

void WriteSeeds(TSeedWriter& seeds) {
  const std::string line = "Das Netzwerkspiel kam nicht zustande: Gast hat nicht rechtzeitig OK gedr\xC3\xBC" "ckt.\n";
  seeds.Add("notice.txt", std::vector<uint8_t>(line.begin(), line.end()));
  seeds.Add("empty.txt", {});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line = LeaveNoticeLine(std::string_view(reinterpret_cast<const char*>(data), size));
  if (line.size() > 160 * 4 || platform::ValidUtf8(line) != line) std::abort();
  for (unsigned char c : line)
    if (c < 32) std::abort();
  return 0;
}
