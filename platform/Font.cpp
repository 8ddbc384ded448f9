/*
 * Finds a font file for a face name and renders its glyphs, keeping faces and glyphs for the life
 * of the program. FontFace::Get hands out one shared face per name, size and style and fixes its
 * ascent and descent. GlyphFor then renders a code point on first use and places it by that
 * ascent. A face without a usable file still works and gives blank glyphs.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>

#include "platform/TextCase.h"

namespace platform {

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

}  // namespace

std::string FontFileFor(const std::string& faceName, bool bold, bool italic) {
  const std::string name = AsciiLowerCase(faceName);
  enum Family { Serif, Sans, Mono } family = Sans;
  // "MS Sans Serif" holds both words and has to end up as Sans; the test for a fixed-width name
  // comes last and overrides both.
  if (name.find("times") != std::string::npos || name.find("serif") != std::string::npos)
    family = name.find("sans") != std::string::npos ? Sans : Serif;
  if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos) family = Mono;

  static const char* const kLiberation[] = {"LiberationSerif", "LiberationSans", "LiberationMono"};
  static const char* const kDejaVu[] = {"DejaVuSerif", "DejaVuSans", "DejaVuSansMono"};
  const char* libStyle = bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "-Regular";
  const char* djvStyle = bold && italic ? (family == Serif ? "-BoldItalic" : "-BoldOblique")
                         : bold         ? "-Bold"
                         : italic       ? (family == Serif ? "-Italic" : "-Oblique")
                                        : "";
  // Most exact first: a missing bold Liberation file falls back to the regular one before DejaVu
  // is tried, so the style is lost rather than the metrics.
  const std::string candidates[] = {
      std::string("/usr/share/fonts/truetype/liberation/") + kLiberation[family] + libStyle + ".ttf",
      std::string("/usr/share/fonts/truetype/liberation2/") + kLiberation[family] + libStyle + ".ttf",
      std::string("/usr/share/fonts/truetype/liberation/") + kLiberation[family] + "-Regular.ttf",
      std::string("/usr/share/fonts/truetype/dejavu/") + kDejaVu[family] + djvStyle + ".ttf",
      std::string("/usr/share/fonts/truetype/dejavu/") + kDejaVu[family] + ".ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const auto& c : candidates)
    if (FileExists(c)) return c;
  return {};
}

struct FontFace::Impl {
  FT_Face face = nullptr;
  std::map<uint32_t, Glyph> glyphs;
};

FontFace::~FontFace() {
  if (impl_->face) FT_Done_Face(impl_->face);
  delete impl_;
}

FontFace* FontFace::Get(const std::string& faceName, int height, bool bold, bool italic) {
  using Key = std::tuple<std::string, int, bool, bool>;
  static std::map<Key, std::unique_ptr<FontFace>> cache;
  // Done before the key is built, so that 0 and -16 share one entry.
  if (height == 0) height = -16;
  const Key key{AsciiLowerCase(faceName), height, bold, italic};
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();

  auto impl = new Impl;
  std::unique_ptr<FontFace> font(new FontFace(impl));
  const std::string file = FontFileFor(faceName, bold, italic);
  if (Library() && !file.empty() && FT_New_Face(Library(), file.c_str(), 0, &impl->face) == 0) {
    FT_Face f = impl->face;
    int em = -height;
    if (height > 0) {
      // A cell height covers ascent plus descent; scale the em square to fit it.
      const int units = f->ascender - f->descender;
      // With 2048 units per em and 2288 from descender to ascender, a cell height of 16 gives 16 *
      // 2048 / 2288 = 14.
      em = units > 0 ? std::max(1, int(int64_t(height) * f->units_per_EM / units)) : height;
    }
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(em));
    // The metrics are in 1/64 pixel; adding 63 rounds up, so 909 (14.2 pixels) gives 15.
    font->ascent_ = int((f->size->metrics.ascender + 63) >> 6);
    font->descent_ = int((-f->size->metrics.descender + 63) >> 6);
  } else {
    impl->face = nullptr;
    font->ascent_ = std::abs(height);
  }
  FontFace* result = font.get();
  // The cache owns the face; callers get a plain pointer and must not delete it.
  cache.emplace(key, std::move(font));
  return result;
}

const Glyph& FontFace::GlyphFor(uint32_t codePoint) {
  auto it = impl_->glyphs.find(codePoint);
  if (it != impl_->glyphs.end()) return it->second;
  Glyph g;
  FT_Face f = impl_->face;
  if (f && FT_Load_Char(f, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    const FT_GlyphSlot s = f->glyph;
    g.left = s->bitmap_left;
    // bitmap_top counts up from the baseline: an ascent of 15 and a top of 11 put the first row 4
    // below the cell's top.
    g.top = ascent_ - s->bitmap_top;
    g.width = int(s->bitmap.width);
    g.rows = int(s->bitmap.rows);
    g.advance = int((s->advance.x + 32) >> 6);
    if (s->bitmap.pixel_mode == FT_PIXEL_MODE_MONO && g.rows > 0) {
      g.pitch = std::abs(s->bitmap.pitch);
      g.bits.resize(std::size_t(g.pitch) * g.rows);
      for (int r = 0; r < g.rows; ++r) {
        // A negative pitch means the bottom row is stored first; the copy runs top down either
        // way.
        const unsigned char* src = s->bitmap.pitch >= 0
                                       ? s->bitmap.buffer + std::ptrdiff_t(r) * s->bitmap.pitch
                                       : s->bitmap.buffer + std::ptrdiff_t(g.rows - 1 - r) * -s->bitmap.pitch;
        std::copy(src, src + g.pitch, g.bits.begin() + std::ptrdiff_t(r) * g.pitch);
      }
    } else {
      // A space has no pixels but keeps its advance.
      g.width = g.rows = 0;
    }
  }
  return impl_->glyphs.emplace(codePoint, std::move(g)).first->second;
}

}  // namespace platform
