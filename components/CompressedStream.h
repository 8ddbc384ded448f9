#pragma once
// Stream procedures with which the component library's containers keep pictures,
// sounds and texts inside their data: a sequence of compressed blocks, sized
// object records (compressed or plain) and short values.
//
// Block sequence: a 32-bit total of the bytes that follow, then per block a 32-bit
// length and one LZRW block of at most 32,782 input bytes. Sized record: either a
// block sequence or a 32-bit byte count and the object's own image; which one is
// present is not marked, the caller knows. All integers are little-endian.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Stream.h"

class TBitmap;

// A stream that ends too early or holds a length or block that cannot be right.
class EStreamReadError : public Exception {
 public:
  EStreamReadError() : Exception("Lesefehler im Datenstrom") {}
};
// A value that the format cannot hold (a short string over 255 characters).
class EStreamWriteError : public Exception {
 public:
  EStreamWriteError() : Exception("Schreibfehler im Datenstrom") {}
};

// Input bytes per block of a sequence.
inline constexpr int32_t CompressedBlockInput = 32782;

// Compresses `count` bytes of Source from its position into a block sequence in
// Dest (stopping early when Source ends).
void CompressToStream(TStream& source, TStream& dest, int64_t count);
// Expands one block sequence from Source into Dest.
void DecompressFromStream(TStream& source, TStream& dest);

void WriteInteger(TStream& stream, int32_t value);
void WriteByte(TStream& stream, uint8_t value);
// Raises EStreamWriteError for a string of more than 255 characters: its length
// would not fit the length byte.
void WriteShortString(TStream& stream, const std::string& value);
// Each raises EStreamReadError when the stream ends inside the value.
int32_t ReadInteger(TStream& stream);
uint8_t ReadByte(TStream& stream);
std::string ReadShortString(TStream& stream);

// An object's own stream image as a sized record: `save` writes the image, `load`
// reads it back from a stream that holds exactly that image.
using TStreamSaver = std::function<void(TStream&)>;
using TStreamLoader = std::function<void(TStream&)>;
void WriteObject(TStream& dest, const TStreamSaver& save, bool compressed);
void ReadObject(TStream& source, const TStreamLoader& load, bool compressed);

// Pictures as sized records of their BMP file image.
void WriteBitmap(TStream& dest, const TBitmap& bitmap, bool compressed);
void ReadBitmap(TStream& source, TBitmap& bitmap, bool compressed);
