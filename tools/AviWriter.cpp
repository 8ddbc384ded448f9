/*
 * Builds an uncompressed AVI file in memory from the inside out. A chunk states its size ahead of
 * its data, so the innermost headers are finished first and then wrapped by Chunk and List into
 * larger ones. Frames go into the movi list while the index is filled in the same loop, and the
 * RIFF header comes last, around everything.
 */
#include "tools/AviWriter.h"

#include <algorithm>

#include "platform/ByteStream.h"
#include "tools/FileBytes.h"

namespace tools {

namespace {

using platform::TByteWriter;

// The size field leaves out the padding byte that follows an odd body; a 5-byte body takes 8 + 5 +
// 1 bytes but states 5.
void Chunk(TByteWriter& out, const char* id, const std::vector<uint8_t>& body) {
  out.Bytes(id, 4);
  out.U32(uint32_t(body.size()));
  out.Bytes(body.data(), body.size());
  if (body.size() & 1) out.U8(0);
}

std::vector<uint8_t> List(const char* type, const std::vector<uint8_t>& body) {
  TByteWriter out;
  out.Bytes(type, 4);
  out.Bytes(body.data(), body.size());
  return out.Take();
}

std::vector<uint8_t> FrameBits(const AviVideo& v, const std::vector<uint32_t>& pixels) {
  // Rounds a row up to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and are stored in
  // 12.
  const size_t stride = (size_t(v.width) * size_t(v.bitCount) / 8 + 3) & ~size_t(3);
  std::vector<uint8_t> bits(stride * size_t(v.height), 0);
  for (int32_t y = 0; y < v.height; ++y) {
    uint8_t* row = bits.data() + size_t(v.height - 1 - y) * stride;  // bottom-up
    for (int32_t x = 0; x < v.width; ++x) {
      const uint32_t c = pixels[size_t(y) * size_t(v.width) + size_t(x)];
      const uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      if (v.bitCount == 24) {
        row[3 * x] = uint8_t(b);
        row[3 * x + 1] = uint8_t(g);
        row[3 * x + 2] = uint8_t(r);
      } else {
        // Keeps the top 5 bits of a colour, so 0xFF8000 becomes 31, 16, 0 and is stored as 0x7E00,
        // low byte first.
        const uint16_t w = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        row[2 * x] = uint8_t(w);
        row[2 * x + 1] = uint8_t(w >> 8);
      }
    }
  }
  return bits;
}

}  // namespace

std::vector<uint8_t> WriteAvi(const AviVideo& v) {
  // Must give the size FrameBits produces, since the headers and the index state it.
  const size_t frameBytes = ((size_t(v.width) * size_t(v.bitCount) / 8 + 3) & ~size_t(3)) * size_t(v.height);
  const uint32_t count = uint32_t(v.frames.size());

  TByteWriter avih;
  avih.U32(v.microsecondsPerFrame);
  // Bytes per second; the lower bound of 1 keeps a frame time of 0 from dividing by zero.
  avih.U32(uint32_t(frameBytes * 1000000 / std::max<uint32_t>(1, v.microsecondsPerFrame)));
  avih.U32(0);
  avih.U32(0x10);  // has an index
  avih.U32(count);
  avih.U32(0);
  avih.U32(1);
  avih.U32(uint32_t(frameBytes));
  avih.U32(uint32_t(v.width));
  avih.U32(uint32_t(v.height));
  for (int i = 0; i < 4; ++i) avih.U32(0);

  TByteWriter strh;
  strh.Bytes("vids", 4);
  strh.Bytes("DIB ", 4);
  strh.U32(0);
  strh.U16(0);
  strh.U16(0);
  strh.U32(0);
  strh.U32(v.microsecondsPerFrame);  // scale / rate = seconds per frame
  strh.U32(1000000);
  strh.U32(0);
  strh.U32(count);
  strh.U32(uint32_t(frameBytes));
  strh.U32(0xFFFFFFFF);
  strh.U32(0);
  strh.U16(0);
  strh.U16(0);
  strh.U16(uint16_t(v.width));
  strh.U16(uint16_t(v.height));

  TByteWriter strf;
  strf.U32(40);
  strf.I32(v.width);
  // A positive height tells the reader that rows run bottom-up, as FrameBits stores them.
  strf.I32(v.height);
  strf.U16(1);
  strf.U16(uint16_t(v.bitCount));
  strf.U32(0);
  strf.U32(uint32_t(frameBytes));
  for (int i = 0; i < 4; ++i) strf.U32(0);

  TByteWriter strl;
  Chunk(strl, "strh", strh.Data());
  Chunk(strl, "strf", strf.Data());
  TByteWriter hdrl;
  Chunk(hdrl, "avih", avih.Data());
  Chunk(hdrl, "LIST", List("strl", strl.Data()));

  TByteWriter movi;
  TByteWriter idx;
  for (const auto& frame : v.frames) {
    idx.Bytes("00db", 4);
    idx.U32(0x10);                           // key frame
    // Taken before the frame is appended, so it points to the frame's chunk header: 4 for the
    // first frame, and 4 + 8 + 12 = 24 for the second with 12-byte frames.
    idx.U32(uint32_t(4 + movi.Position()));  // from the "movi" type
    idx.U32(uint32_t(frameBytes));
    Chunk(movi, "00db", FrameBits(v, frame));
  }

  TByteWriter body;
  body.Bytes("AVI ", 4);
  Chunk(body, "LIST", List("hdrl", hdrl.Data()));
  Chunk(body, "LIST", List("movi", movi.Data()));
  Chunk(body, "idx1", idx.Data());
  TByteWriter out;
  out.Bytes("RIFF", 4);
  out.U32(uint32_t(body.Position()));
  out.Bytes(body.Data().data(), body.Position());
  return out.Take();
}

bool SaveAvi(const std::string& path, const AviVideo& video) { return SaveFileBytes(path, WriteAvi(video)); }

}  // namespace tools
