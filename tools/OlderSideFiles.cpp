#include "tools/OlderSideFiles.h"

#include "simulation/SavedGameStreams.h"

std::vector<uint8_t> EncodeOlderStreamsFile(uint64_t imageHash, uint16_t version) {
  return AsOlderStreamsFile(EncodeStreamsFile(imageHash), version);
}

std::vector<uint8_t> AsOlderStreamsFile(std::vector<uint8_t> side, uint16_t version) {
  // The older layouts are the current one's first fields: each version only added
  // fields at the end.
  if (version != 2 && version != 3) return side;
  side.resize(version == 2 ? StreamsFileSizeV2 : StreamsFileSizeV3);
  side[6] = static_cast<uint8_t>(version);
  side[7] = 0;
  return side;
}
