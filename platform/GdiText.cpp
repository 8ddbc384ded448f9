// Text of the drawing subset: single lines (turned by the font's escapement) and
// formatted text in rectangles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gdi.h"
#include "platform/GdiPaint.h"
#include "platform/TextLog.h"

namespace platform {

using paint::CodePoints;
using paint::DrawBounds;
using paint::FaceOf;

namespace {

// The extra spacing follows the last character too: three glyphs of 8 with an extra of 2 measure
// 30. ForEachInk moves its pen by the same sum, and the two must stay in step or background and
// ink would drift apart.
int Advance(FontFace* face, const std::vector<uint32_t>& cps, int extra) {
  int w = 0;
  for (uint32_t cp : cps) w += face->GlyphFor(cp).advance + extra;
  return w;
}

// The text's set pixels in cell co-ordinates (origin at the cell's top-left corner).
template <class Plot>
void ForEachInk(FontFace* face, const std::vector<uint32_t>& cps, int extra, Plot plot) {
  // Positions passed to `plot` can lie outside the cell, since a glyph's left offset may be
  // negative or its ink overhang its advance. The callers do the bounds check.
  int pen = 0;
  for (uint32_t cp : cps) {
    const Glyph& g = face->GlyphFor(cp);
    for (int r = 0; r < g.rows; ++r) {
      // Rows hold one bit per pixel, highest bit first: column 10 is found in byte 1 at shift 7 -
      // 2 = 5.
      const uint8_t* row = g.bits.data() + std::size_t(r) * g.pitch;
      for (int c = 0; c < g.width; ++c)
        if ((row[c >> 3] >> (7 - (c & 7))) & 1) plot(pen + g.left + c, g.top + r);
    }
    pen += g.advance + extra;
  }
}

// Turned text: every target pixel whose centre falls, turned back, on the text cell
// takes the ink or (opaque) the background. Nearest pixel keeps the colours exact.
void TurnedTextOut(GdiDC& dc, FontFace* face, int x, int y, const std::vector<uint32_t>& cps) {
  // The text is first drawn upright into a byte map of the cell, which is then sampled for the
  // target pixels. Going from target to source leaves no holes, as turning the ink pixels
  // themselves could. Ink that overhangs the cell is dropped.
  const int w = Advance(face, cps, dc.charExtra), h = face->Height();
  if (w <= 0 || h <= 0) return;
  std::vector<uint8_t> ink(std::size_t(w) * h, 0);
  ForEachInk(face, cps, dc.charExtra, [&](int u, int v) {
    if (u >= 0 && v >= 0 && u < w && v < h) ink[std::size_t(v) * w + u] = 1;
  });
  // The escapement counts tenths of a degree, anticlockwise: at 900, c is 0 and s is 1, so the
  // text runs upwards from (x, y).
  const double a = dc.font->log.lfEscapement * 3.141592653589793 / 1800.0, c = std::cos(a), s = std::sin(a);
  // Text space (u along the base line, v downwards) to the target: X = u c + v s, Y = -u s + v c.
  const double cx[4] = {0, w * c, h * s, w * c + h * s}, cy[4] = {0, -w * s, h * c, -w * s + h * c};
  // The box around the four turned corners, one pixel wider on each side against rounding, limits
  // the search. Whether a pixel belongs to the text is decided by the u and v test in the loop.
  const int left = x + int(std::floor(*std::min_element(cx, cx + 4))) - 1;
  const int right = x + int(std::ceil(*std::max_element(cx, cx + 4))) + 1;
  const int top = y + int(std::floor(*std::min_element(cy, cy + 4))) - 1;
  const int bottom = y + int(std::ceil(*std::max_element(cy, cy + 4))) + 1;
  GdiBitmap& b = *dc.bitmap;
  const RECT bounds = DrawBounds(dc);
  const PixelCodec codec = b.Codec();
  const uint32_t fore = codec.Encode(dc.textColor), back = codec.Encode(dc.bkColor);
  for (int py = std::max(top, int(bounds.top)); py < std::min(bottom, int(bounds.bottom)); ++py) {
    for (int px = std::max(left, int(bounds.left)); px < std::min(right, int(bounds.right)); ++px) {
      // The pixel's centre is turned back by the inverse of the rotation above. At 900 a pixel 5
      // above the start and 3 to its right has X = 3.5, Y = -4.5 and reads u = 4, v = 3.
      const double X = px + 0.5 - x, Y = py + 0.5 - y;
      const int u = int(std::floor(X * c - Y * s)), v = int(std::floor(X * s + Y * c));
      if (u < 0 || v < 0 || u >= w || v >= h) continue;
      if (ink[std::size_t(v) * w + u])
        b.SetRaw(px, py, fore);
      else if (dc.bkMode == OPAQUE)
        b.SetRaw(px, py, back);
    }
  }
}

}  // namespace

int SetTextCharacterExtra(HDC dc, int extra) { return dc ? std::exchange(dc->charExtra, extra) : 0; }
int GetTextCharacterExtra(HDC dc) { return dc ? dc->charExtra : 0; }

// Measures the text as if unturned: the font's escapement plays no part. An empty text still has
// the full cell height.
bool GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
  if (!dc || !size) return false;
  FontFace* face = FaceOf(*dc);
  *size = SIZE{Advance(face, CodePoints(text, length), dc->charExtra), face->Height()};
  return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* m) {
  if (!dc || !m) return false;
  FontFace* face = FaceOf(*dc);
  m->tmAscent = face->Ascent();
  m->tmDescent = face->Descent();
  m->tmHeight = face->Height();
  // The widths are those of two sample letters, so a glyph wider than "W" can exceed the maximum
  // given here.
  m->tmAveCharWidth = face->GlyphFor('x').advance;
  m->tmMaxCharWidth = face->GlyphFor('W').advance;
  return true;
}

bool TextOut(HDC dc, int x, int y, const char* text, int length) {
  if (!dc) return false;
  FontFace* face = FaceOf(*dc);
  const std::vector<uint32_t> cps = CodePoints(text, length);
  // Whole turns count as upright. Turned text takes its own path and leaves before the text log
  // and the current position are touched.
  if (dc->font->log.lfEscapement % 3600 != 0) {
    TurnedTextOut(*dc, face, x, y, cps);
    return true;
  }
  GdiBitmap& b = *dc->bitmap;
  const RECT bounds = DrawBounds(*dc);
  const int w = Advance(face, cps, dc->charExtra);
  // The background must be laid before the ink, which it would otherwise erase.
  if (dc->bkMode == OPAQUE) paint::FillBox(b, bounds, x, y, x + w, y + face->Height(), dc->bkColor);
  const uint32_t v = b.Codec().Encode(dc->textColor);
  // The box begins inside out so that the first pixel sets all four sides. With x = 10, y = 5, w =
  // 30 and height 16 it starts as (40, 21, 10, 5), and a pixel at (12, 8) makes it (12, 8, 13, 9).
  RECT ink{x + w, y + face->Height(), x, y};  // empty until a pixel is set
  ForEachInk(face, cps, dc->charExtra, [&](int u, int r) {
    ink = RECT{std::min(int(ink.left), x + u), std::min(int(ink.top), y + r), std::max(int(ink.right), x + u + 1),
               std::max(int(ink.bottom), y + r + 1)};
    // The ink box grows before this check, so the log also learns of ink that clipping keeps off
    // the bitmap.
    if (paint::Inside(bounds, x + u, y + r)) b.SetRaw(x + u, y + r, v);
  });
  if (TextLogRunning() && text) LogDrawnText(b.bits, b.stride, b.width, b.height, ink, text, length);
  // The position moves behind the text horizontally; its y is left alone.
  dc->position.x = x + w;
  return true;
}

bool ExtTextOut(HDC dc, int x, int y, unsigned, const RECT*, const char* text, int length, const int*) {
  return TextOut(dc, x, y, text, length);
}

// ---- Formatted text ---------------------------------------------------------------------

namespace {

struct TextLine {
  std::string text;
  int underline = -1;  // byte index of the character marked by "&", -1 for none
};

// Removes the prefix marks of one line: "&x" marks x, "&&" is one "&".
TextLine StripPrefix(const std::string& s) {
  TextLine line;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A mark at the very end has nothing to mark and is dropped by the second branch.
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      // The index refers to the text without marks: "Save &As" becomes "Save As" with underline 5.
      // With several marks the last one counts.
      if (s[i] != '&') line.underline = int(line.text.size());
    } else if (s[i] == '&') {
      continue;
    }
    line.text += s[i];
  }
  return line;
}

// Measures, wraps and draws lines for DrawText with one font and format. It keeps a reference to
// the context and the face found at construction, so it must not outlive the context, and the font
// must not be changed while it is in use.
class TextLayout {
 public:
  TextLayout(GdiDC& dc, unsigned format) : dc_(dc), format_(format), face_(FaceOf(dc)) {
    // At least 8 pixels, so the division by the tab width in Width cannot be by zero.
    tab_ = 8 * std::max(1, face_->GlyphFor('x').advance);
  }
  int Height() const { return face_->Height(); }

  // Width of a text up to byte `end`, tabs expanded.
  int Width(const std::string& s, std::size_t end = std::string::npos) const {
    end = std::min(end, s.size());
    int x = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= end; ++i) {
      // Running up to and including `end` lets the last piece be measured by the same branch as
      // those before a tab.
      if (i == end || (s[i] == '\t' && (format_ & DT_EXPANDTABS))) {
        x += Advance(face_, CodePoints(s.data() + from, int(i - from)), dc_.charExtra);
        // A tab moves on to the next stop, even from a stop itself: with stops every 64 pixels,
        // both 64 and 70 go to 128.
        if (i < end) x = (x / tab_ + 1) * tab_;
        from = i + 1;
      }
    }
    return x;
  }

  void Draw(const TextLine& line, int x, int y) const {
    const std::string& s = line.text;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size() || (s[i] == '\t' && (format_ & DT_EXPANDTABS))) {
        // A piece after a tab is placed by measuring everything before it, the tab included, so
        // drawing and Width agree on the stops.
        TextOut(&dc_, x + Width(s, from), y, s.data() + from, int(i - from));
        from = i + 1;
      }
    }
    if (line.underline >= 0) {
      const int u0 = Width(s, std::size_t(line.underline)), u1 = Width(s, std::size_t(line.underline) + 1);
      // The mark is a line one pixel high, just below the base line, and as wide as the marked
      // character.
      const int uy = y + face_->Ascent() + 1;
      paint::FillBox(*dc_.bitmap, DrawBounds(dc_), x + u0, uy, x + u1, uy + 1, dc_.textColor);
    }
  }

  // Breaks a paragraph at blanks so that each line fits `width` (a word longer than the
  // width keeps a line of its own).
  std::vector<std::string> Wrap(const std::string& paragraph, int width) const {
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t end = paragraph.find(' ', i);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(i, end - i);
      // Consecutive blanks give empty words, so they survive inside a line: "a  b" is rebuilt with
      // both blanks. Blanks at the start of a line or at a break are lost.
      const std::string joined = current.empty() ? word : current + " " + word;
      // Prefix marks take no room on screen and are removed for measuring. The lines returned keep
      // them, because DrawText strips them later, and stripping twice would turn "&&" into a mark.
      const std::string shown = (format_ & DT_NOPREFIX) ? joined : StripPrefix(joined).text;
      if (!current.empty() && Width(shown) > width) {
        lines.push_back(current);
        current = word;
      } else {
        current = joined;
      }
      i = end + 1;
    }
    // This also gives an empty paragraph its one empty line, so blank lines in the text keep their
    // height.
    lines.push_back(current);
    return lines;
  }

 private:
  GdiDC& dc_;
  unsigned format_;
  FontFace* face_;
  int tab_;
};

}  // namespace

// Splits the text into lines, wraps them if asked, strips the prefix marks, and then either
// measures or draws. The result is the height of all lines in both cases. A negative length means
// the text ends at its zero byte.
int DrawText(HDC dc, const char* text, int length, RECT* rect, unsigned format) {
  if (!dc || !rect || !text) return 0;
  if (length < 0) length = int(std::strlen(text));
  const std::string all(text, std::size_t(length));
  TextLayout layout(*dc, format);

  std::vector<std::string> raw;
  if (format & DT_SINGLELINE) {
    raw.push_back(all);
  } else {
    std::size_t from = 0;
    while (true) {
      std::size_t nl = all.find('\n', from);
      std::string part = all.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
      // Accepts both "\n" and "\r\n" as line ends. A break at the very end adds an empty last
      // line: "a\n" counts as two lines.
      if (!part.empty() && part.back() == '\r') part.pop_back();
      if (format & DT_WORDBREAK) {
        for (std::string& l : layout.Wrap(part, rect->right - rect->left)) raw.push_back(std::move(l));
      } else {
        raw.push_back(std::move(part));
      }
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
  }
  std::vector<TextLine> lines;
  for (const std::string& r : raw) lines.push_back((format & DT_NOPREFIX) ? TextLine{r, -1} : StripPrefix(r));

  const int lineHeight = layout.Height();
  const int height = lineHeight * int(lines.size());
  // Measuring changes the right and bottom sides of the rectangle and draws nothing. When
  // wrapping, the width passed in has already set the breaks, and the result may be narrower.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, layout.Width(l.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // Vertical placement applies to single lines; other text starts at the top. A 16-pixel line
    // between 10 and 40 starts at 10 + 14 / 2 = 17. DT_BOTTOM overrides centring, as DT_RIGHT does
    // below.
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  const bool clip = !(format & DT_NOCLIP);
  const bool wasClipped = dc->clipped;
  const RECT oldClip = dc->clip;
  if (clip) {
    // The rectangle narrows a clip already in force and does not replace it, so text cannot escape
    // the caller's own limits.
    dc->clip = wasClipped ? IntersectRects(oldClip, *rect) : *rect;
    dc->clipped = true;
  }
  for (const TextLine& l : lines) {
    const int w = layout.Width(l.text);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
    if (format & DT_RIGHT) x = rect->right - w;
    layout.Draw(l, x, y);
    y += lineHeight;
  }
  // Both fields go back together; any new way out of the drawing loop above has to restore them as
  // well.
  dc->clipped = wasClipped;
  dc->clip = oldClip;
  return height;
}

}  // namespace platform
