/*
 * Reads uncompressed 16 and 24 bit video frames from an AVI held in a file or in memory. Open and
 * OpenBytes set up the source, then Parse walks the chunks once and keeps only the offset of each
 * frame; pixels are read when a frame is asked for. Both sources go through ReadAt, which checks
 * the bounds. A failed opening leaves the object closed, with the reason in error_.
 */
#include "platform/AviFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"

namespace platform {

namespace {

constexpr size_t MaxVideoBytes = size_t(512) << 20;
constexpr int32_t MaxSide = 4096;
// Bounds the recursion of Walk, so that a file of deeply nested lists cannot exhaust the stack.
constexpr int MaxListDepth = 4;

// The first letter lands in the lowest byte, as U32 reads it from the file, so the two compare
// directly on a machine of either byte order.
uint32_t Tag(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

uint32_t U32(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// What the recursive Walk gathers across all its levels. The reader is passed in, so the walk need
// not know where the bytes come from.
struct TParse {
  explicit TParse(std::function<bool(size_t, size_t, uint8_t*)> r) : read(std::move(r)) {}
  std::function<bool(size_t, size_t, uint8_t*)> read;
  bool haveAvih = false, haveFormat = false, videoStream = false, inVideoStrl = false;
  int32_t streamIndex = -1;
  uint32_t micros = 0;
  BITMAPINFOHEADER format;
  std::vector<std::pair<size_t, size_t>> frames;  // offset, size

  bool U32At(size_t at, uint32_t& value) {
    uint8_t b[4];
    if (!read(at, 4, b)) return false;
    value = U32(b);
    return true;
  }
};

// Walks the chunks of [begin, end); every size is checked against the end. Only
// the chunk headers and the few header fields used are read, never a frame.
bool Walk(TParse& p, size_t begin, size_t end, uint32_t listType, int depth) {
  size_t at = begin;
  while (at + 8 <= end) {
    uint8_t head[8];
    if (!p.read(at, 8, head)) return false;
    const uint32_t id = U32(head);
    const uint32_t size = U32(head + 4);
    const size_t body = at + 8;
    // Compared by subtraction: body is at most end here, while body + size could wrap where size_t
    // has 32 bits.
    if (size > end - body) return false;
    if (id == Tag("LIST")) {
      uint32_t type = 0;
      if (size < 4 || depth >= MaxListDepth || !p.U32At(body, type)) return false;
      if (type == Tag("strl")) {
        ++p.streamIndex;
        // A new stream starts as not video, so the format of a sound stream is never taken for a
        // picture header.
        p.inVideoStrl = false;
      }
      if (!Walk(p, body + 4, body + size, type, depth + 1)) return false;
    } else if (listType == Tag("hdrl") && id == Tag("avih") && size >= 56) {
      if (!p.U32At(body, p.micros)) return false;
      p.haveAvih = true;
    } else if (listType == Tag("strl") && id == Tag("strh") && size >= 8) {
      uint32_t kind = 0;
      if (!p.U32At(body, kind)) return false;
      // Only the first video stream counts; the format of a later one is passed over. The strh
      // chunk has to precede its strf.
      p.inVideoStrl = kind == Tag("vids") && !p.videoStream;
      if (p.inVideoStrl) p.videoStream = true;
    } else if (listType == Tag("strl") && id == Tag("strf") && p.inVideoStrl && size >= 40) {
      uint8_t format[40];
      if (!p.read(body, 40, format)) return false;
      std::memcpy(&p.format, format, 40);
      p.haveFormat = true;
    } else if ((listType == Tag("movi") || listType == Tag("rec ")) && (id == Tag("00db") || id == Tag("00dc"))) {
      p.frames.emplace_back(body, size);
    }
    // Chunks start at even offsets: a body of 5 bytes at 100 is followed by a header at 106. The
    // odd byte may carry the position past the end, which the loop condition catches.
    at = body + size + (size & 1);
  }
  return true;
}

}  // namespace

// Close empties error_, so the message is stored after it. Passing error_ itself would lose the
// text; Open builds a new string from it first.
bool TAviFile::Fail(const std::string& message) {
  Close();
  error_ = message;
  return false;
}

void TAviFile::Close() {
  file_.reset();
  bytes_.clear();
  size_ = 0;
  bytesRead_ = 0;
  frames_.clear();
  frame_.clear();
  packed_.clear();
  header_ = BITMAPINFOHEADER{};
  microsPerFrame_ = 0;
  frameBytes_ = 0;
  error_.clear();
}

bool TAviFile::ReadAt(size_t at, size_t n, uint8_t* out) {
  // The first test keeps size_ - at from wrapping. With 100 bytes, 4 bytes at 98 are refused since
  // only 2 remain.
  if (at > size_ || n > size_ - at) return false;
  if (!file_) {
    std::memcpy(out, bytes_.data() + at, n);
    return true;
  }
  // fseek takes a long, which has only 32 bits on some platforms.
  if (at > size_t(std::numeric_limits<long>::max()) || std::fseek(file_.get(), long(at), SEEK_SET) != 0) return false;
  const size_t got = std::fread(out, 1, n, file_.get());
  bytesRead_ += got;
  return got == n;
}

bool TAviFile::Open(const std::string& path) {
  Close();
  const std::string native = ResolvePath(path);
  file_.reset(OpenRegularFileStream(native, "rb"));
  if (!file_) return Fail("Video nicht lesbar: " + native + ": " + SystemErrorText(errno));
  // Frames are read a whole frame at a time: the stream's own buffer would only copy them twice.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  const long size = std::fseek(file_.get(), 0, SEEK_END) == 0 ? std::ftell(file_.get()) : -1;
  if (size < 0) return Fail("Video nicht lesbar: " + native);
  if (size_t(size) > MaxVideoBytes) return Fail("Video zu groß: " + native);
  size_ = size_t(size);
  if (!Parse()) return Fail("Video " + native + ": " + error_);
  return true;
}

bool TAviFile::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  bytes_ = std::move(bytes);
  size_ = bytes_.size();
  return Parse();
}

bool TAviFile::Parse() {
  uint8_t riff[12];
  if (!ReadAt(0, 12, riff) || U32(riff) != Tag("RIFF") || U32(riff + 8) != Tag("AVI "))
    return Fail("keine AVI-Datei");
  // The RIFF size leaves out its own 8 byte header. Bytes behind the RIFF chunk are ignored, and a
  // size larger than the file is cut to the file.
  const size_t end = std::min<size_t>(size_, size_t(U32(riff + 4)) + 8);
  TParse p([this](size_t at, size_t n, uint8_t* out) { return ReadAt(at, n, out); });
  if (!Walk(p, 12, end, Tag("AVI "), 0)) return Fail("ein Abschnitt reicht über das Dateiende hinaus");
  if (!p.haveAvih || !p.haveFormat) return Fail("ohne Kopf eines Videostroms");
  const BITMAPINFOHEADER& f = p.format;
  if (f.biCompression != 0) return Fail("gepackte Bilder werden nicht gelesen");
  if (f.biBitCount != 16 && f.biBitCount != 24) return Fail("nur Bilder mit 16 oder 24 Bit werden gelesen");
  // A negative height is legal and means rows stored from the top down. It is compared with
  // -MaxSide because negating the smallest int32_t would overflow.
  if (f.biWidth < 1 || f.biWidth > MaxSide || f.biHeight == 0 || f.biHeight > MaxSide || f.biHeight < -MaxSide)
    return Fail("Bildgröße außerhalb des Bereichs");
  if (p.frames.empty()) return Fail("ohne Bilder");
  header_ = f;
  header_.biSize = 40;
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3)
  // rounded down gives 16.
  const size_t stride = (size_t(f.biWidth) * f.biBitCount / 8 + 3) & ~size_t(3);
  frameBytes_ = stride * size_t(Height());
  header_.biSizeImage = uint32_t(frameBytes_);
  for (size_t i = 0; i < p.frames.size(); ++i) {
    // Longer frames pass and their surplus is never read. A shorter one would let FrameBody hand
    // out a pointer with too few bytes behind it.
    if (p.frames[i].second < frameBytes_) return Fail("Bild " + std::to_string(i) + " ist zu kurz");
    frames_.push_back(p.frames[i].first);
  }
  microsPerFrame_ = p.micros;
  return true;
}

// Points straight into bytes_ for a memory source, into frame_ for a file. The latter is
// overwritten by the next frame read, so a caller must finish with one frame before asking for
// another.
const uint8_t* TAviFile::FrameBody(int32_t index) {
  if (index < 0 || index >= FrameCount()) return nullptr;
  const size_t at = frames_[size_t(index)];
  if (!file_) return bytes_.data() + at;
  frame_.resize(frameBytes_);
  return ReadAt(at, frameBytes_, frame_.data()) ? frame_.data() : nullptr;
}

// Puts the 40 byte header directly before the pixels, in one block. The block is reused by the
// next call.
const uint8_t* TAviFile::PackedFrame(int32_t index) {
  const uint8_t* body = FrameBody(index);
  if (body == nullptr) return nullptr;
  packed_.resize(40 + frameBytes_);
  std::memcpy(packed_.data(), &header_, 40);
  std::memcpy(packed_.data() + 40, body, frameBytes_);
  return packed_.data();
}

bool TAviFile::FrameRgb(int32_t index, std::vector<uint32_t>& pixels) {
  const uint8_t* base = FrameBody(index);
  if (base == nullptr) return false;
  const int32_t w = Width(), h = Height();
  // Divides exactly, since Parse made frameBytes_ as stride times height.
  const size_t stride = frameBytes_ / size_t(h);
  pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    // A positive height means the bottom row is stored first: of 3 rows, the top one is read from
    // row 2.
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
        // Repeats the high bits in the low ones, so that 5 bits fill the whole range: 31 becomes
        // 248 + 7 = 255, 16 becomes 128 + 4 = 132, and 0 stays 0.
        rgb = (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
      }
      pixels[size_t(y) * size_t(w) + size_t(x)] = rgb;
    }
  }
  return true;
}

}  // namespace platform
