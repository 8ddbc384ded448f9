#pragma once
// The component library's block codec: one call compresses up to 65,535 bytes into
// one block (a kind byte, then 16-bit big-endian control words, each followed by up
// to 16 items: literal bytes, back-reference copies and byte runs), or stores them
// unchanged when that would not shrink them.
//
// Both directions stay inside the buffers they are given: the compressor never
// writes past the stored form's n + 1 bytes, and the decompressor refuses a block
// that is truncated, refers back before its start or produces more than Dest holds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Exceptions.h"

// Raised for an input too long for one block, a Dest too small for the stored
// form, and a block that cannot be decoded.
class ELZRWError : public Exception {
 public:
  ELZRWError() : Exception("LZRW Error!") {}
};

inline constexpr uint8_t LZRWCompressedBlock = 64;
inline constexpr uint8_t LZRWStoredBlock = 128;
inline constexpr size_t LZRWMaxInput = 65535;
// The longest block `count` input bytes can give: the stored form.
constexpr size_t LZRWBlockBound(size_t count) { return count + 1; }

// Compresses `source` (at most LZRWMaxInput bytes) into `dest`, which must hold
// LZRWBlockBound(source.size()) bytes; returns the block length.
size_t LZRWCompress(std::span<const uint8_t> source, std::span<uint8_t> dest);
// Expands one whole block into `dest`; returns the number of bytes produced.
size_t LZRWDecompress(std::span<const uint8_t> block, std::span<uint8_t> dest);
