#pragma once
// Reading uncompressed RIFF AVI files: the first video stream, its frames as DIBs
// of 16 (5-5-5) or 24 bits, bottom-up or top-down. Anything else (compressed
// frames, missing headers, sizes that run past the file, frames shorter than the
// picture) is refused with a clear message; nothing of a bad file is ever read
// outside its bounds. A file is read as it is shown: opening reads the chunk
// headers only, each frame is read when it is asked for.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace platform {

class TAviFile {
 public:
  // Opens the file (a Windows-style path is resolved) and reads its headers. False
  // with Error() set when it is missing or not an uncompressed AVI of 16 or 24 bits.
  bool Open(const std::string& path);
  // The same from bytes in memory.
  bool OpenBytes(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return !frames_.empty(); }
  const std::string& Error() const { return error_; }

  int32_t Width() const { return header_.biWidth; }
  int32_t Height() const { return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight; }
  int32_t BitCount() const { return header_.biBitCount; }
  int32_t FrameCount() const { return int32_t(frames_.size()); }
  uint32_t MicrosecondsPerFrame() const { return microsPerFrame_; }
  const BITMAPINFOHEADER& Format() const { return header_; }
  // Bytes read from the file since it was opened (headers and frames).
  size_t BytesRead() const { return bytesRead_; }

  // A frame as a packed DIB (the 40-byte header, then the rows as stored); empty
  // outside 0..FrameCount-1 or when the file can no longer be read. The pointer
  // stays valid until the next call.
  const uint8_t* PackedFrame(int32_t index);
  // A frame as 0x00RRGGBB pixels, rows from the top; false outside the range or
  // when the file can no longer be read.
  bool FrameRgb(int32_t index, std::vector<uint32_t>& pixels);

 private:
  struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  bool Fail(const std::string& message);
  bool Parse();
  // `n` bytes at `at` of the file or the bytes in memory; false when they are not all there.
  bool ReadAt(size_t at, size_t n, uint8_t* out);
  const uint8_t* FrameBody(int32_t index);
  std::unique_ptr<std::FILE, TFileCloser> file_;
  std::vector<uint8_t> bytes_;  // the whole file when opened from memory
  size_t size_ = 0;
  size_t bytesRead_ = 0;
  std::vector<size_t> frames_;  // offsets of the frame bodies
  BITMAPINFOHEADER header_;
  uint32_t microsPerFrame_ = 0;
  size_t frameBytes_ = 0;
  std::vector<uint8_t> frame_;   // the last frame body read from the file
  std::vector<uint8_t> packed_;
  std::string error_;
};

}  // namespace platform
