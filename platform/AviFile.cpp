#include "platform/AviFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/ByteStream.h"
#include "platform/Paths.h"

namespace platform {

namespace {

constexpr size_t MaxVideoBytes = size_t(512) << 20;
constexpr int32_t MaxSide = 4096;
constexpr int MaxListDepth = 4;

uint32_t Tag(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

struct TParse {
  explicit TParse(const std::vector<uint8_t>& b) : bytes(b) {}
  const std::vector<uint8_t>& bytes;
  bool haveAvih = false, haveFormat = false, videoStream = false, inVideoStrl = false;
  int32_t streamIndex = -1;
  uint32_t micros = 0;
  BITMAPINFOHEADER format;
  std::vector<std::pair<size_t, size_t>> frames;  // offset, size
};

// Walks the chunks of [begin, end); every size is checked against the end.
bool Walk(TParse& p, size_t begin, size_t end, uint32_t listType, int depth) {
  size_t at = begin;
  while (at + 8 <= end) {
    const uint32_t id = U32At(p.bytes, at);
    const uint32_t size = U32At(p.bytes, at + 4);
    const size_t body = at + 8;
    if (size > end - body) return false;
    if (id == Tag("LIST")) {
      if (size < 4 || depth >= MaxListDepth) return false;
      const uint32_t type = U32At(p.bytes, body);
      if (type == Tag("strl")) {
        ++p.streamIndex;
        p.inVideoStrl = false;
      }
      if (!Walk(p, body + 4, body + size, type, depth + 1)) return false;
    } else if (listType == Tag("hdrl") && id == Tag("avih") && size >= 56) {
      p.micros = U32At(p.bytes, body);
      p.haveAvih = true;
    } else if (listType == Tag("strl") && id == Tag("strh") && size >= 8) {
      p.inVideoStrl = U32At(p.bytes, body) == Tag("vids") && !p.videoStream;
      if (p.inVideoStrl) p.videoStream = true;
    } else if (listType == Tag("strl") && id == Tag("strf") && p.inVideoStrl && size >= 40) {
      std::memcpy(&p.format, p.bytes.data() + body, 40);
      p.haveFormat = true;
    } else if ((listType == Tag("movi") || listType == Tag("rec ")) && (id == Tag("00db") || id == Tag("00dc"))) {
      p.frames.emplace_back(body, size);
    }
    at = body + size + (size & 1);
  }
  return true;
}

}  // namespace

bool TAviFile::Fail(const std::string& message) {
  Close();
  error_ = message;
  return false;
}

void TAviFile::Close() {
  bytes_.clear();
  frames_.clear();
  packed_.clear();
  header_ = BITMAPINFOHEADER{};
  microsPerFrame_ = 0;
  frameBytes_ = 0;
  error_.clear();
}

bool TAviFile::Open(const std::string& path) {
  const std::string native = ResolvePath(path);
  std::ifstream in(native, std::ios::binary | std::ios::ate);
  if (!in) return Fail("Video " + path + " cannot be opened");
  const std::streamoff size = in.tellg();
  if (size < 0 || size_t(size) > MaxVideoBytes) return Fail("Video " + path + " is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail("Video " + path + " cannot be read");
  if (!OpenBytes(std::move(bytes))) return Fail("Video " + path + ": " + error_);
  return true;
}

bool TAviFile::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  bytes_ = std::move(bytes);
  if (bytes_.size() < 12 || U32At(bytes_, 0) != Tag("RIFF") || U32At(bytes_, 8) != Tag("AVI "))
    return Fail("not an AVI file");
  const size_t end = std::min<size_t>(bytes_.size(), size_t(U32At(bytes_, 4)) + 8);
  TParse p(bytes_);
  if (!Walk(p, 12, end, Tag("AVI "), 0)) return Fail("a chunk runs past the end of the file");
  if (!p.haveAvih || !p.haveFormat) return Fail("no video stream header");
  const BITMAPINFOHEADER& f = p.format;
  if (f.biCompression != 0) return Fail("compressed frames are not supported");
  if (f.biBitCount != 16 && f.biBitCount != 24) return Fail("frames of 16 or 24 bits only");
  if (f.biWidth < 1 || f.biWidth > MaxSide || f.biHeight == 0 || f.biHeight > MaxSide || f.biHeight < -MaxSide)
    return Fail("frame size out of range");
  if (p.frames.empty()) return Fail("no frames");
  header_ = f;
  header_.biSize = 40;
  const size_t stride = (size_t(f.biWidth) * f.biBitCount / 8 + 3) & ~size_t(3);
  frameBytes_ = stride * size_t(Height());
  header_.biSizeImage = uint32_t(frameBytes_);
  for (size_t i = 0; i < p.frames.size(); ++i) {
    if (p.frames[i].second < frameBytes_) return Fail("frame " + std::to_string(i) + " is short");
    frames_.push_back(p.frames[i].first);
  }
  microsPerFrame_ = p.micros;
  return true;
}

const uint8_t* TAviFile::PackedFrame(int32_t index) {
  if (index < 0 || index >= FrameCount()) return nullptr;
  packed_.resize(40 + frameBytes_);
  std::memcpy(packed_.data(), &header_, 40);
  std::memcpy(packed_.data() + 40, bytes_.data() + frames_[size_t(index)], frameBytes_);
  return packed_.data();
}

bool TAviFile::FrameRgb(int32_t index, std::vector<uint32_t>& pixels) const {
  if (index < 0 || index >= FrameCount()) return false;
  const int32_t w = Width(), h = Height();
  const size_t stride = frameBytes_ / size_t(h);
  const uint8_t* base = bytes_.data() + frames_[size_t(index)];
  pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    const int32_t row = header_.biHeight > 0 ? h - 1 - y : y;
    const uint8_t* src = base + size_t(row) * stride;
    for (int32_t x = 0; x < w; ++x) {
      uint32_t rgb;
      if (header_.biBitCount == 24) {
        const uint8_t* p = src + 3 * x;
        rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        const uint32_t v = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
        const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        rgb = (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
      }
      pixels[size_t(y) * size_t(w) + size_t(x)] = rgb;
    }
  }
  return true;
}

}  // namespace platform
