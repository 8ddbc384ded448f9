/*
 * Packs data into length-prefixed records on a stream and unpacks it again, with 32-bit values
 * going through Put32 and Get32. CompressToStream and the plain branch of WriteObject write a zero
 * length, then the data, then go back to fill the length in, so dest must allow its position to be
 * set. ReadObject collects the whole image in memory before the loader sees it, whichever form the
 * record has. The bitmap functions wrap the picture's own stream image in such a record. Short
 * reads and failed writes raise exceptions.
 */
#include "components/CompressedStream.h"

#include <algorithm>
#include <vector>

#include "components/LZRW.h"
#include "graphics/dx/DIB.h"
#include "platform/Graphics.h"

namespace {

// Built by shifts, so the low byte comes first on any host: 32782 is 0x800E and goes out as 0E 80
// 00 00.
void Put32(TStream& stream, uint32_t value) {
  const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  if (!stream.WriteBuffer(bytes, 4)) throw EStreamWriteError();
}

uint32_t Get32(TStream& stream) {
  uint8_t b[4];
  if (!stream.ReadBuffer(b, 4)) throw EStreamReadError();
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

void CompressToStream(TStream& source, TStream& dest, int64_t count) {
  const int64_t start = dest.Position();
  Put32(dest, 0);  // the total, filled in at the end
  std::vector<uint8_t> input(CompressedBlockInput);
  // Room for the stored form of a whole block: it is one byte longer than its input.
  std::vector<uint8_t> block(LZRWBlockBound(CompressedBlockInput));
  uint32_t total = 0;
  while (count > 0) {
    const int64_t want = std::min<int64_t>(count, CompressedBlockInput);
    // A short read just makes a smaller block, and the loop asks again. With full reads, 70,000
    // bytes become blocks of 32,782, 32,782 and 4,436 input bytes.
    const int64_t got = source.Read(input.data(), want);
    if (got <= 0) break;
    const size_t length = LZRWCompress(std::span(input.data(), size_t(got)), block);
    Put32(dest, uint32_t(length));
    if (!dest.WriteBuffer(block.data(), int64_t(length))) throw EStreamWriteError();
    // The 4 is the block's own length field; the leading total does not count itself. Blocks of
    // 100 and 50 bytes give 158.
    total += uint32_t(length) + 4;
    count -= got;
  }
  const int64_t end = dest.Position();
  dest.SetPosition(start);
  Put32(dest, total);
  dest.SetPosition(end);
}

void DecompressFromStream(TStream& source, TStream& dest) {
  uint32_t total = Get32(source);
  if (int64_t(total) > source.Remaining()) throw EStreamReadError();
  std::vector<uint8_t> block;
  // A block of a sequence holds at most one block's input: one that expands to
  // more was not written by CompressToStream.
  std::vector<uint8_t> output(CompressedBlockInput);
  while (total > 0) {
    if (total < 4) throw EStreamReadError();
    const uint32_t length = Get32(source);
    // total - 4 cannot wrap, because totals below 4 were refused above. The last test limits the
    // buffer that a wrong length could ask for.
    if (length == 0 || length > total - 4 || length > LZRWBlockBound(LZRWMaxInput)) throw EStreamReadError();
    block.resize(length);
    if (!source.ReadBuffer(block.data(), length)) throw EStreamReadError();
    size_t produced = 0;
    try {
      produced = LZRWDecompress(block, output);
    } catch (const ELZRWError&) {
      throw EStreamReadError();
    }
    if (!dest.WriteBuffer(output.data(), int64_t(produced))) throw EStreamWriteError();
    total -= 4 + length;
  }
}

void WriteInteger(TStream& stream, int32_t value) { Put32(stream, uint32_t(value)); }

void WriteByte(TStream& stream, uint8_t value) {
  if (!stream.WriteBuffer(&value, 1)) throw EStreamWriteError();
}

void WriteShortString(TStream& stream, const std::string& value) {
  // Tested before the length byte goes out, so a refused string leaves nothing in the stream.
  if (value.size() > 255) throw EStreamWriteError();
  WriteByte(stream, uint8_t(value.size()));
  if (!stream.WriteBuffer(value.data(), int64_t(value.size()))) throw EStreamWriteError();
}

int32_t ReadInteger(TStream& stream) { return int32_t(Get32(stream)); }

uint8_t ReadByte(TStream& stream) {
  uint8_t value = 0;
  if (!stream.ReadBuffer(&value, 1)) throw EStreamReadError();
  return value;
}

std::string ReadShortString(TStream& stream) {
  std::string value(ReadByte(stream), '\0');
  if (!stream.ReadBuffer(value.data(), int64_t(value.size()))) throw EStreamReadError();
  return value;
}

void WriteObject(TStream& dest, const TStreamSaver& save, bool compressed) {
  if (compressed) {
    TMemoryStream image;
    save(image);
    image.SetPosition(0);
    CompressToStream(image, dest, image.Size());
    return;
  }
  const int64_t start = dest.Position();
  Put32(dest, 0);  // the count, filled in once the image is written
  save(dest);
  const int64_t end = dest.Position();
  dest.SetPosition(start);
  // The count leaves out its own 4 bytes: a record from 100 to 154 holds an image of 50.
  Put32(dest, uint32_t(end - start - 4));
  dest.SetPosition(end);
}

void ReadObject(TStream& source, const TStreamLoader& load, bool compressed) {
  TMemoryStream image;
  if (compressed) {
    DecompressFromStream(source, image);
  } else {
    const uint32_t size = Get32(source);
    // Checked before anything is allocated: a wrong count must not ask for gigabytes.
    if (int64_t(size) > source.Remaining()) throw EStreamReadError();
    std::vector<uint8_t> bytes(size);
    if (!source.ReadBuffer(bytes.data(), size)) throw EStreamReadError();
    image = TMemoryStream(std::move(bytes));
  }
  // Filling the image by decompression leaves its position at the end. The source already stands
  // behind the record, however much of the image load reads.
  image.SetPosition(0);
  load(image);
}

void WriteBitmap(TStream& dest, const TBitmap& bitmap, bool compressed) {
  RegisterDIBFileFormats();
  WriteObject(
      dest, [&](TStream& s) { bitmap.SaveToStream(s); }, compressed);
}

void ReadBitmap(TStream& source, TBitmap& bitmap, bool compressed) {
  RegisterDIBFileFormats();
  ReadObject(
      source, [&](TStream& s) { bitmap.LoadFromStream(s); }, compressed);
}
