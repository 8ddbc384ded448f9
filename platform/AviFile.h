#pragma once
// Reading uncompressed RIFF AVI files: the first video stream, its frames as DIBs
// of 16 (5-5-5) or 24 bits, bottom-up or top-down. Anything else (compressed
// frames, missing headers, sizes that run past the file, frames shorter than the
// picture) is refused with a clear message; nothing of a bad file is ever read
// outside its bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace platform {

class TAviFile {
 public:
  // Reads the file (a Windows-style path is resolved). False with Error() set
  // when it is missing or not an uncompressed AVI of 16 or 24 bits.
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

  // A frame as a packed DIB (the 40-byte header, then the rows as stored); empty
  // outside 0..FrameCount-1. The pointer stays valid until the next call.
  const uint8_t* PackedFrame(int32_t index);
  // A frame as 0x00RRGGBB pixels, rows from the top; false outside the range.
  bool FrameRgb(int32_t index, std::vector<uint32_t>& pixels) const;

 private:
  bool Fail(const std::string& message);
  std::vector<uint8_t> bytes_;
  std::vector<size_t> frames_;  // offsets of the frame bodies in bytes_
  BITMAPINFOHEADER header_;
  uint32_t microsPerFrame_ = 0;
  size_t frameBytes_ = 0;
  std::vector<uint8_t> packed_;
  std::string error_;
};

}  // namespace platform
