#include "tools/OlderSideFiles.h"

#include "simulation/SavedGameStreams.h"

std::vector<uint8_t> EncodeOlderStreamsFile(uint64_t imageHash, uint16_t version) {
  return AsOlderStreamsFile(EncodeStreamsFile(imageHash), version);
}

std::vector<uint8_t> AsOlderStreamsFile(std::vector<uint8_t> side, uint16_t version) {
  // The older layouts are the current one's first fields: each version only added
  // fields at the end (before the checksum, from version 4 on).
  constexpr size_t ChecksumSize = 8;
  if (version < 2 || version > 5) return side;
  const size_t size = version == 2   ? StreamsFileSizeV2
                      : version == 3 ? StreamsFileSizeV3
                      : version == 4 ? StreamsFileSizeV4
                                     : StreamsFileSizeV5;
  side.resize(version >= 4 ? size - ChecksumSize : size);
  side[6] = static_cast<uint8_t>(version);
  side[7] = 0;
  if (version >= 4) AppendStreamsChecksum(side);
  return side;
}
