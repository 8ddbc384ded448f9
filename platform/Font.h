#pragma once
// Fonts from the system font packages, rendered by FreeType in one bit per pixel
// (no anti-aliasing, so text drawn on colour-keyed surfaces keeps exact colours).
// Face names of the original system map to metric-compatible files: "Times New Roman"
// to Liberation Serif, "Arial" to Liberation Sans, "Courier New" to Liberation Mono;
// DejaVu stands in when Liberation is missing.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Glyph {
  int left = 0;  // from the pen position
  int top = 0;   // rows below the cell's top edge
  int width = 0;
  int rows = 0;
  int pitch = 0;    // bytes per row, one bit per pixel, leftmost pixel in bit 7
  int advance = 0;  // pixels
  std::vector<uint8_t> bits;
};

class FontFace {
 public:
  // `height`: < 0 the character (em) height in pixels, > 0 the cell height, 0 a default.
  static FontFace* Get(const std::string& faceName, int height, bool bold, bool italic);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int Height() const { return ascent_ + descent_; }
  // A rendered glyph for a Unicode code point; a blank one when the font has none.
  const Glyph& GlyphFor(uint32_t codePoint);

 private:
  struct Impl;
  explicit FontFace(Impl* impl) : impl_(impl) {}
  Impl* impl_;
  int ascent_ = 0;
  int descent_ = 0;
};

// The font file used for a face name; empty when no usable font is installed.
std::string FontFileFor(const std::string& faceName, bool bold, bool italic);

}  // namespace platform
