/*
 * Cuts a picture into patterns and surface blocks by integer arithmetic alone, without touching a
 * surface. ComputePatternLayout asks CheckPatternGeometry first and returns an empty layout on a
 * complaint, so its divisors are at least 1 and the pattern count stays bounded.
 */
#include "graphics/dx/DXPatternLayout.h"

#include <algorithm>

namespace {

int32_t OrWhole(int32_t pattern, int32_t whole) { return pattern < 1 ? whole : pattern; }

TLayoutRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

}  // namespace

std::string CheckPatternGeometry(const TPatternGeometry& g) {
  const auto size = [](int32_t w, int32_t h) { return std::to_string(w) + " x " + std::to_string(h); };
  if (g.PictureWidth < 1 || g.PictureHeight < 1) return "leeres Bild";
  if (g.SkipWidth < 0 || g.SkipHeight < 0) return "negativer Abstand " + size(g.SkipWidth, g.SkipHeight);
  const int32_t pw = OrWhole(g.PatternWidth, g.PictureWidth), ph = OrWhole(g.PatternHeight, g.PictureHeight);
  if (pw > g.PictureWidth || ph > g.PictureHeight)
    return "Muster " + size(pw, ph) + " größer als sein Bild " + size(g.PictureWidth, g.PictureHeight);
  const int64_t skipW = std::min(g.SkipWidth, g.PictureWidth), skipH = std::min(g.SkipHeight, g.PictureHeight);
  // The last pattern needs no gap after it, hence the gap added to the picture: 102 wide with
  // patterns of 24 and gap 2 gives 104 / 26 = 4 across. The 64-bit gaps keep sums and product from
  // overflowing.
  const int64_t patterns = (g.PictureWidth + skipW) / (pw + skipW) * ((g.PictureHeight + skipH) / (ph + skipH));
  if (patterns > MaxPatterns)
    return std::to_string(patterns) + " Muster von " + size(pw, ph) + ", mehr als " + std::to_string(MaxPatterns);
  return "";
}

TPatternLayout ComputePatternLayout(const TPatternGeometry& g) {
  TPatternLayout out;
  if (!CheckPatternGeometry(g).empty()) return out;
  const int32_t w = g.PictureWidth, h = g.PictureHeight;
  const int32_t patW = OrWhole(g.PatternWidth, w), patH = OrWhole(g.PatternHeight, h);
  // A gap wider (taller) than the picture cuts like one as wide as the picture: a
  // single pattern across (down). Bounding it keeps the sums below in range.
  const int32_t skipW = std::min(g.SkipWidth, w), skipH = std::min(g.SkipHeight, h);
  const int32_t pw = patW + skipW, ph = patH + skipH;
  const int32_t columns = (w + skipW) / pw, rows = (h + skipH) / ph;

  if (patW == w && patH == h) {
    out.Blocks.push_back(Bounds(0, 0, w, h));
    out.BlockWidth = w, out.BlockHeight = h, out.BlocksAcross = 1;
    out.Patterns.push_back({0, Bounds(0, 0, w, h)});
    return out;
  }
  if (g.SystemMemory) {
    out.Blocks.push_back(Bounds(0, 0, w, h));
    out.BlockWidth = w, out.BlockHeight = h, out.BlocksAcross = 1;
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < columns; ++x) out.Patterns.push_back({0, Bounds(x * pw, y * ph, patW, patH)});
    return out;
  }
  // Rounds 512 up to whole pitches, capped at what the patterns cover. Pitch 100 with 8 columns
  // gives 611 / 100 * 100 = 600, below 800, so a block holds 6 columns.
  const int32_t bw = std::min((pw + 511) / pw * pw, columns * pw);
  const int32_t bh = std::min((ph + 511) / ph * ph, rows * ph);
  const int32_t across = (w + bw - 1) / bw, down = (h + bh - 1) / bh;
  out.BlockWidth = bw, out.BlockHeight = bh, out.BlocksAcross = across;
  for (int32_t j = 0; j < down; ++j)
    for (int32_t i = 0; i < across; ++i) {
      // The last block across or down takes what is left of the picture: 800 wide with blocks of
      // 600 leaves 200.
      int32_t bwi = std::min(bw, std::max(w - i * bw, 0));
      int32_t bhj = std::min(bh, std::max(h - j * bh, 0));
      if (bwi == 0) bwi = bw;
      if (bhj == 0) bhj = bh;
      out.Blocks.push_back(Bounds(i * bw, j * bh, bwi, bhj));
    }
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < columns; ++x) {
      const int32_t px = x * pw, py = y * ph;
      // Block edges fall on multiples of the pitch, so no pattern straddles two blocks. With pitch
      // 100 and blocks of 600, column 7 starts at 700: block column 1, x = 100 inside it.
      out.Patterns.push_back({px / bw + (py / bh) * across, Bounds(px % bw, py % bh, patW, patH)});
    }
  return out;
}
