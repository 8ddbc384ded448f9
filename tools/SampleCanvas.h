#pragma once
// A picture in memory for the sample data set: 0x00RRGGBB pixels, a few shapes,
// gradients and text (FreeType through the platform's fonts), written as a
// 24-bit BMP. Colour 0 is the colour key of the game's surfaces, so drawn
// content uses colours that stay above 0 in 16 bits (Visible()).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
// A colour nudged so that r >> 3, g >> 2 and b >> 3 are not all 0.
uint32_t Visible(uint32_t color);
uint32_t Mix(uint32_t a, uint32_t b, int weightB, int total);

// A word written into a picture: the box of its ink and its text (UTF-8); a line
// of a text divided over two lines holds that whole text too.
struct TPictureWord {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::string Text;
  std::string Whole;
};

class TCanvas24 {
 public:
  TCanvas24(int32_t width, int32_t height, uint32_t fill = 0);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, uint32_t c);

  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c);
  void FrameRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c, int32_t thickness = 1);
  // Top-to-bottom gradient.
  void Gradient(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t top, uint32_t bottom);
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t c);
  // A filled triangle.
  void Triangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c);
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c);
  // A raised button face with a border.
  void Button(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t face, bool pressed);
  // UTF-8 text; `height` is the character height in pixels. Returns the width.
  int32_t Text(int32_t x, int32_t y, std::string_view utf8, int32_t height, uint32_t c, bool bold = false);
  int32_t TextWidth(std::string_view utf8, int32_t height, bool bold = false) const;
  // Text centred in a rectangle, made smaller until it fits (down to 6 pixels).
  void TextIn(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t height, uint32_t c,
              bool bold = false);
  // As TextIn, but a text too wide for the rectangle goes on two lines, divided at a
  // blank, after a hyphen of its own or at a compound's seam (tools/WordSeams.h).
  void TextWrapped(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t height, uint32_t c,
                   bool bold = false);
  // The character height TextIn would set the text at.
  int32_t FittedSize(int32_t w, int32_t h, std::string_view utf8, int32_t height, bool bold = false) const;
  // `utf8` divided into the fewest lines, at most `maxLines`, that each fit `w` at
  // `height`: at blanks, after a hyphen of its own or at a compound's seam (which
  // gets a hyphen); among divisions of as many lines, the one whose longest line is
  // shortest. Empty when no division fits.
  std::vector<std::string> DividedLines(int32_t w, std::string_view utf8, int32_t height, bool bold,
                                        int32_t maxLines) const;
  // The height of a line of text at `height`.
  int32_t LineHeight(int32_t height, bool bold = false) const;
  // Labels of one kind of button read alike: the largest character height, from
  // `largest` down to 6, at which every one of `texts` fits a `w` x `h` rectangle on
  // at most `maxLines` lines (as many as the height holds), divided as DividedLines
  // divides.
  int32_t LabelSize(int32_t w, int32_t h, const std::vector<std::string>& texts, int32_t largest, int32_t maxLines,
                    bool bold = true) const;
  // A label at the size LabelSize chose for its kind, on the fewest lines it fits,
  // the block centred in the rectangle.
  void Label(int32_t x, int32_t y, int32_t w, int32_t h, std::string_view utf8, int32_t size, int32_t maxLines,
             uint32_t c, bool bold = true);
  // The lines one under the other, each centred, the block centred in the rectangle;
  // each is a word of the picture belonging to `whole`.
  void TextLines(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<std::string>& lines,
                 std::string_view whole, int32_t height, uint32_t c, bool bold = false);
  // The lines of a paragraph in `width` pixels, divided at its blanks only; a word
  // wider than the width stands on a line of its own.
  std::vector<std::string> WrapLines(std::string_view utf8, int32_t width, int32_t height, bool bold = false) const;
  void Draw(int32_t x, int32_t y, const TCanvas24& source);

  // The words written into the picture and still to be seen (a picture drawn over
  // one takes it away): the screen test checks them like the texts the game draws.
  const std::vector<TPictureWord>& Words() const { return words_; }

  // The picture as a 24-bit BMP file.
  std::vector<uint8_t> BmpBytes() const;

 private:
  struct TWrapPlan {
    std::string First, Second;  // Second empty: the text on one line
    int32_t Size;
  };
  TWrapPlan PlanWrapped(int32_t w, int32_t h, std::string_view utf8, int32_t height, bool bold) const;
  // A label's lines at `size` in a `w` x `h` rectangle; empty when it does not fit.
  std::vector<std::string> LabelLines(int32_t w, int32_t h, std::string_view utf8, int32_t size, int32_t maxLines,
                                      bool bold) const;

  int32_t width_, height_;
  std::vector<uint32_t> pixels_;
  std::vector<TPictureWord> words_;
};

}  // namespace tools
