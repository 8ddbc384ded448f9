#pragma once
// Writes image strips: the "PCP11" stream (a length byte and five characters, rows
// and columns in 16 bits each, then the picture as a BMP file) or the older "PCP10"
// one, whose fields stand at offset 256. Used by tests as their fixture builder.
#include <cstdint>
#include <vector>

#include "tools/BmpWriter.h"

namespace tools {

std::vector<uint8_t> WriteStrip(const BmpImage& picture, uint16_t rows, uint16_t columns, bool oldLayout = false);

}  // namespace tools
