/*
 * Draws shapes and text into an array of pixels and encodes it as a bitmap. Shapes come down to
 * SetPixel, which ignores points outside the picture, or to the rows of FillRect. Text sets the
 * bits of each glyph as pixels and records the box of the ink in words_, and Draw carries these
 * boxes along with the pixels it copies. The fitting methods measure with TextWidth, which adds up
 * the same advances Text moves by, and shrink or divide a text before it is drawn.
 */
#include "tools/SampleCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/Font.h"
#include "tools/BmpWriter.h"
#include "tools/WordSeams.h"

namespace tools {

namespace {

// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    // n is the number of bytes that follow the lead byte: 0xC3 >> 5 is 6, so one follows. A
    // continuation byte in this place gives -1.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as broken too. Only one byte is skipped, so
    // the bytes after it are judged afresh.
    if (n < 0 || i + size_t(n) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shifted mask keeps the lead byte's own bits. For C3 BC it is 0x1F, which leaves 3, and 3
    // << 6 | 0x3C gives 0xFC, the letter ü.
    uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(n) + 1;
  }
  return out;
}

platform::FontFace* Face(int32_t height, bool bold) { return platform::FontFace::Get("Arial", -height, bold, false); }

}  // namespace

uint32_t Visible(uint32_t c) {
  const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
  // Below these limits all three channels shift to 0. Green 4 is the least value that survives its
  // shift, so (5, 2, 3) becomes (5, 4, 3).
  if (r >= 8 || g >= 4 || b >= 8) return c;
  return Rgb(r, 4, b);
}

// wb of total is the share of b: black and white at 1 of 2 give 127 in each channel, as the
// division drops the fraction. total must not be 0, and wb belongs in 0..total because the mask
// wraps instead of clamping.
uint32_t Mix(uint32_t a, uint32_t b, int wb, int total) {
  const auto ch = [&](int shift) {
    return ((int(a >> shift & 255) * (total - wb) + int(b >> shift & 255) * wb) / total) & 255;
  };
  return Rgb(ch(16), ch(8), ch(0));
}

TCanvas24::TCanvas24(int32_t width, int32_t height, uint32_t fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

uint32_t TCanvas24::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void TCanvas24::SetPixel(int32_t x, int32_t y, uint32_t c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void TCanvas24::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) {
  // Start and end are clipped separately, so a rectangle over the left edge loses columns instead
  // of moving: x = -3 with w = 10 fills columns 0 to 6.
  const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int32_t x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int32_t yy = y0; yy < y1; ++yy)
    std::fill(pixels_.begin() + std::ptrdiff_t(yy) * width_ + x0, pixels_.begin() + std::ptrdiff_t(yy) * width_ + x1,
              c);
}

// The border lies inside the rectangle, t pixels deep, and the sides overlap at the corners.
void TCanvas24::FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c, int32_t t) {
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y, t, h, c);
  FillRect(x + w - t, y, t, h, c);
}

void TCanvas24::Gradient(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t top, uint32_t bottom) {
  // The weight runs from 0 to h - 1, so the last row is exactly bottom. The max avoids a division
  // by 0 for a single row, which gets top.
  for (int32_t i = 0; i < h; ++i) FillRect(x, y + i, w, 1, Mix(top, bottom, i, std::max(h - 1, 1)));
}

void TCanvas24::Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t c) {
  if (rx < 1 || ry < 1) return;
  // The ellipse equation is multiplied out to avoid fractions. It needs 64 bits: with both radii
  // 300 the right side is 8.1 billion.
  for (int32_t dy = -ry; dy <= ry; ++dy)
    for (int32_t dx = -rx; dx <= rx; ++dx)
      if (int64_t(dx) * dx * ry * ry + int64_t(dy) * dy * rx * rx <= int64_t(rx) * rx * ry * ry)
        SetPixel(cx + dx, cy + dy, c);
}

void TCanvas24::Triangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c) {
  const int32_t minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const int32_t minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  // Twice the signed area of a, b and p: 0 on the line through a and b, with opposite signs on its
  // two sides.
  const auto edge = [](int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
    return int64_t(bx - ax) * (py - ay) - int64_t(by - ay) * (px - ax);
  };
  for (int32_t y = minY; y <= maxY; ++y)
    for (int32_t x = minX; x <= maxX; ++x) {
      const int64_t a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), d = edge(x2, y2, x0, y0, x, y);
      // Either sign is accepted, so the corners may come in clockwise or counter-clockwise order.
      // Pixels on an edge belong to the triangle.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) SetPixel(x, y, c);
    }
}

void TCanvas24::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    SetPixel(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // e2 is taken before both tests, so one pass can step in x and y together. From (0, 0) to (2,
    // 1) the line goes through (1, 1): err is 1, e2 is 2, and both tests hold.
    const int32_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void TCanvas24::Button(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t face, bool pressed) {
  const uint32_t light = Mix(face, Rgb(255, 255, 255), 1, 2), dark = Visible(Mix(face, Rgb(16, 16, 16), 1, 2));
  // The order matters, as each layer covers part of the last: the face leaves a rim of two pixels
  // of the gradient, and the frame takes the outer one. When pressed, the rim is dark at the top,
  // which makes the button look sunk.
  Gradient(x, y, w, h, pressed ? dark : light, pressed ? face : dark);
  FillRect(x + 2, y + 2, w - 4, h - 4, pressed ? Mix(face, dark, 1, 2) : face);
  FrameRect(x, y, w, h, pressed ? dark : light);
}

int32_t TCanvas24::TextWidth(std::string_view utf8, int32_t height, bool bold) const {
  platform::FontFace* face = Face(height, bold);
  int32_t w = 0;
  for (uint32_t cp : CodePoints(utf8)) w += face->GlyphFor(cp).advance;
  return w;
}

int32_t TCanvas24::Text(int32_t x, int32_t y, std::string_view utf8, int32_t height, uint32_t c, bool bold) {
  platform::FontFace* face = Face(height, bold);
  int32_t pen = x;
  // The box starts inside out, so the first ink pixel sets all four sides. Right and Bottom are
  // one past the ink.
  TPictureWord word{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, std::string(utf8), {}};
  for (uint32_t cp : CodePoints(utf8)) {
    const platform::Glyph& g = face->GlyphFor(cp);
    for (int r = 0; r < g.rows; ++r)
      for (int col = 0; col < g.width; ++col) {
        // A glyph has one bit per pixel, the leftmost in the high bit: column 10 is bit 0x20 of
        // the row's second byte.
        if ((g.bits[size_t(r * g.pitch + col / 8)] & (0x80 >> (col % 8))) == 0) continue;
        const int32_t px = pen + g.left + col, py = y + g.top + r;
        SetPixel(px, py, c);
        // Ink that SetPixel drops still counts here, so a box can reach beyond the picture.
        word.Left = std::min(word.Left, px), word.Top = std::min(word.Top, py);
        word.Right = std::max(word.Right, px + 1), word.Bottom = std::max(word.Bottom, py + 1);
      }
    pen += g.advance;
  }
  // A text without ink, such as a lone blank, leaves the box inside out and is not recorded.
  if (word.Left < word.Right) words_.push_back(std::move(word));
  return pen - x;
}

int32_t TCanvas24::FittedSize(int32_t w, int32_t h, std::string_view utf8, int32_t height, bool bold) const {
  // The rectangle's height caps the size first, then the width lowers it, with two pixels kept
  // free. At 6 the loop stops even if the text is still too wide.
  int32_t size = std::min(height, h);
  while (size > 6 && TextWidth(utf8, size, bold) > w - 2) --size;
  return size;
}

void TCanvas24::TextIn(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t height, uint32_t c,
                       bool bold) {
  const int32_t size = FittedSize(w, h, utf8, height, bold);
  const int32_t tw = TextWidth(utf8, size, bold);
  const int32_t lineHeight = Face(size, bold)->Height();
  // A text still wider than the rectangle gets a negative offset and sticks out on both sides
  // alike.
  Text(x + (w - tw) / 2, y + (h - lineHeight) / 2, utf8, size, c, bold);
}

TCanvas24::TWrapPlan TCanvas24::PlanWrapped(int32_t w, int32_t h, std::string_view utf8, int32_t height,
                                             bool bold) const {
  // The size for two lines, each of which has half the height.
  const int32_t size = std::min(height, h / 2);
  // One line while it reads at a somewhat smaller size.
  const bool blank = utf8.find(' ') != std::string_view::npos;
  // Several words stay on one line down to four pixels below the wanted height, a single word down
  // to 9: at height 16 the limits are 12 and 9.
  const int32_t least = std::min(height, blank ? std::max(9, height - 4) : 9);
  if (TextWidth(utf8, least, bold) <= w - 2 || utf8.size() < 6) return {{}, {}, FittedSize(w, h, utf8, height, bold)};
  // Two lines, divided where a reader divides the words: at a blank, after a hyphen
  // of the text, or at a listed compound's seam (which gets a hyphen). A division
  // whose lines fit comes first, one between words before a seam, then the one whose
  // longer line is shortest. A single word with none of them stays on one line in a
  // smaller font.
  struct TCut {
    std::string First, Second;
    bool Seam = false;
  };
  std::vector<TCut> cuts;
  // The first and last bytes are left out, so neither line of a cut is empty.
  for (size_t i = 1; i + 1 < utf8.size(); ++i) {
    if (utf8[i] == ' ') cuts.push_back({std::string(utf8.substr(0, i)), std::string(utf8.substr(i + 1))});
    if (utf8[i] == '-') cuts.push_back({std::string(utf8.substr(0, i + 1)), std::string(utf8.substr(i + 1))});
  }
  for (size_t seam : WordSeams(utf8))
    if (seam > 0 && seam < utf8.size())
      cuts.push_back({std::string(utf8.substr(0, seam)) + "-", std::string(utf8.substr(seam)), true});
  if (cuts.empty()) return {{}, {}, FittedSize(w, h, utf8, height, bold)};
  const auto rank = [&](const TCut& cut) {
    const int32_t longer = std::max(TextWidth(cut.First, size, bold), TextWidth(cut.Second, size, bold));
    // Tuples compare from left to right and false sorts before true, so a seam whose lines fit
    // beats a blank whose lines do not.
    return std::tuple(longer > w - 2, cut.Seam, longer);
  };
  const TCut best =
      *std::min_element(cuts.begin(), cuts.end(), [&](const TCut& a, const TCut& b) { return rank(a) < rank(b); });
  // Both lines in one size, the one the longer needs.
  int32_t both = size;
  while (both > 6 && std::max(TextWidth(best.First, both, bold), TextWidth(best.Second, both, bold)) > w - 2) --both;
  return {best.First, best.Second, both};
}

void TCanvas24::TextWrapped(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t height,
                            uint32_t c, bool bold) {
  const TWrapPlan plan = PlanWrapped(w, h, utf8, height, bold);
  if (plan.Second.empty()) {
    TextIn(x, y, w, h, utf8, plan.Size, c, bold);
    return;
  }
  // TextIn records each line as a separate word, so this index marks where the words to be given
  // the full text begin.
  const size_t first = words_.size();
  TextIn(x, y, w, h / 2, plan.First, plan.Size, c, bold);
  // The lower line takes the odd pixel: a height of 25 is split into 12 and 13.
  TextIn(x, y + h / 2, w, h - h / 2, plan.Second, plan.Size, c, bold);
  for (size_t i = first; i < words_.size(); ++i) words_[i].Whole = std::string(utf8);
}

std::vector<std::string> TCanvas24::DividedLines(int32_t w, std::string_view utf8, int32_t height, bool bold,
                                                 int32_t maxLines) const {
  // The places a line may end: `End` bytes of the text on the line, the next line
  // from `Next`, and whether the line gets a hyphen of the seam.
  struct TCut {
    size_t End, Next;
    bool Hyphen;
  };
  std::vector<TCut> cuts;
  for (size_t i = 1; i + 1 < utf8.size(); ++i) {
    if (utf8[i] == ' ') cuts.push_back({i, i + 1, false});
    if (utf8[i] == '-') cuts.push_back({i + 1, i + 1, false});
  }
  for (size_t seam : WordSeams(utf8))
    if (seam > 0 && seam < utf8.size()) cuts.push_back({seam, seam, true});
  // The mask loop takes its cuts from the lowest bit up, so they must stand in text order.
  std::sort(cuts.begin(), cuts.end(), [](const TCut& a, const TCut& b) { return a.End < b.End; });
  std::vector<std::string> best;
  int32_t bestWidth = INT32_MAX;
  // Every choice of up to maxLines - 1 cuts in order, by a mask over the few cuts.
  const size_t choices = cuts.size() < 16 ? size_t(1) << cuts.size() : 0;
  // Three cuts give eight masks, and mask 0 is the undivided text. With 16 cuts or more, only mask
  // 0 is tried, which bounds the work.
  for (size_t mask = 0; mask < std::max<size_t>(choices, 1); ++mask) {
    std::vector<std::string> lines;
    size_t from = 0;
    bool ordered = true;
    for (size_t k = 0; k < cuts.size() && ordered; ++k) {
      if ((mask >> k & 1) == 0) continue;
      // Two cuts at one place, such as a seam right after a hyphen, would make an empty line, so
      // that choice is dropped.
      if (cuts[k].End <= from) ordered = false;
      lines.push_back(std::string(utf8.substr(from, cuts[k].End - from)) + (cuts[k].Hyphen ? "-" : ""));
      from = cuts[k].Next;
    }
    lines.push_back(std::string(utf8.substr(from)));
    if (!ordered || int32_t(lines.size()) > maxLines) continue;
    int32_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(line, height, bold));
    if (widest > w - 2) continue;
    // An empty best means that nothing has fitted yet, as a choice has at least one line. On a
    // full tie the earlier mask stays.
    if (best.empty() || lines.size() < best.size() || (lines.size() == best.size() && widest < bestWidth)) {
      best = lines;
      bestWidth = widest;
    }
  }
  return best;
}

int32_t TCanvas24::LineHeight(int32_t height, bool bold) const { return Face(height, bold)->Height(); }

void TCanvas24::TextLines(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<std::string>& lines,
                          std::string_view whole, int32_t height, uint32_t c, bool bold) {
  const int32_t line = LineHeight(height, bold), count = int32_t(lines.size());
  const int32_t top = y + (h - line * count) / 2;
  const size_t first = words_.size();
  for (int32_t i = 0; i < count; ++i) TextIn(x, top + i * line, w, line, lines[size_t(i)], height, c, bold);
  // A label on one line is already complete in Text, so its Whole stays empty.
  if (count > 1)
    for (size_t i = first; i < words_.size(); ++i) words_[i].Whole = std::string(whole);
}

std::vector<std::string> TCanvas24::LabelLines(int32_t w, int32_t h, std::string_view utf8, int32_t size,
                                               int32_t maxLines, bool bold) const {
  // A height of 30 with lines of 14 holds two, even if maxLines is 3. When not even one line fits,
  // the result is empty.
  const int32_t lines = std::min(maxLines, h / LineHeight(size, bold));
  return lines < 1 ? std::vector<std::string>() : DividedLines(w, utf8, size, bold, lines);
}

int32_t TCanvas24::LabelSize(int32_t w, int32_t h, const std::vector<std::string>& texts, int32_t largest,
                             int32_t maxLines, bool bold) const {
  int32_t size = largest;
  // Going down one by one makes the first size that fits the largest. Size 6 is returned without a
  // test, so Label must still cope with a text that does not fit there.
  for (; size > 6; --size)
    if (std::all_of(texts.begin(), texts.end(),
                    [&](const std::string& t) { return t.empty() || !LabelLines(w, h, t, size, maxLines, bold).empty(); }))
      break;
  return size;
}

void TCanvas24::Label(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t size, int32_t maxLines,
                      uint32_t c, bool bold) {
  // The lines are worked out again here, so the rectangle, maxLines and bold should match those
  // given to LabelSize, or its size may not fit.
  const std::vector<std::string> lines = LabelLines(w, h, utf8, size, maxLines, bold);
  if (lines.empty())
    TextIn(x, y, w, h, utf8, size, c, bold);  // too long even at the smallest size: smaller still
  else
    TextLines(x, y, w, h, lines, utf8, size, c, bold);
}

std::vector<std::string> TCanvas24::WrapLines(std::string_view utf8, int32_t width, int32_t height, bool bold) const {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t end = utf8.find(' ', at);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string_view word = utf8.substr(at, end - at);
    at = end + 1;
    // Runs of blanks give empty words, and skipping them leaves single blanks in the lines.
    if (word.empty()) continue;
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // The first word of a line is taken without a width test, so a word that is too wide does not
    // push out an empty line before it.
    if (!line.empty() && TextWidth(longer, height, bold) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Pixels are copied as they are, colour 0 included. The source must be another canvas, because
// words_ grows while the source's words are walked.
void TCanvas24::Draw(int32_t x, int32_t y, const TCanvas24& s) {
  for (int32_t yy = 0; yy < s.height_; ++yy)
    for (int32_t xx = 0; xx < s.width_; ++xx) SetPixel(x + xx, y + yy, s.Pixel(xx, yy));
  // A word that is only partly covered goes too, while one that just touches the edge stays. This
  // has to come before the source's words are added, or they would be removed as well.
  std::erase_if(words_, [&](const TPictureWord& w) {
    return w.Left < x + s.width_ && w.Right > x && w.Top < y + s.height_ && w.Bottom > y;
  });
  for (TPictureWord w : s.words_) {
    w.Left += x, w.Right += x, w.Top += y, w.Bottom += y;
    words_.push_back(std::move(w));
  }
}

std::vector<uint8_t> TCanvas24::BmpBytes() const {
  BmpImage image;
  image.width = width_;
  image.height = height_;
  image.bitCount = 24;
  image.pixels = pixels_;
  return WriteBmp(image);
}

}  // namespace tools
