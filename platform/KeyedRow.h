#pragma once
// A row of 16-bit pixels copied past a colour key: a source pixel whose value lies
// in the key's range [low, low + span] leaves the pixel under it. The sprites and
// tiles of every frame go through here.
#include <cstdint>

namespace platform {

void CopyKeyedRow(uint16_t* out, const uint16_t* src, int32_t n, uint32_t low, uint32_t span);

}  // namespace platform
