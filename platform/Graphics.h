#pragma once
// The drawing objects of the windowing library on top of the drawing subset:
// colours with system colours, font, brush and pen, the canvas over a device
// context, pictures (`TGraphic`), the plain bitmap and the picture holder that picks
// a picture class by file extension.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Stream.h"

// ---- Colours ------------------------------------------------------------------------
// A colour is 0x00BBGGRR, or a system colour: 0x80000000 | index.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clNavy = 0x800000,
                        clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00,
                        clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                        clWhite = 0xFFFFFF, clNone = 0x1FFFFFFF;
inline constexpr TColor clBtnFace = TColor(0x80000000u | 15), clWindow = TColor(0x80000000u | 5),
                        clWindowText = TColor(0x80000000u | 8);
inline constexpr TColor clActiveCaption = TColor(0x80000000u | 2), clWindowFrame = TColor(0x80000000u | 6),
                        clAppWorkSpace = TColor(0x80000000u | 12), clHighlight = TColor(0x80000000u | 13),
                        clBtnShadow = TColor(0x80000000u | 16), clGrayText = TColor(0x80000000u | 17),
                        clBtnText = TColor(0x80000000u | 18), clBtnHighlight = TColor(0x80000000u | 20),
                        cl3DDkShadow = TColor(0x80000000u | 21), cl3DLight = TColor(0x80000000u | 22);
// System colours resolved to their RGB value.
platform::COLORREF ColorToRGB(TColor color);

// ---- Font, brush, pen -----------------------------------------------------------------
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  TColor Color = clBlack;
  uint8_t Style = 0;  // TFontStyle bits
  // Size in points at 96 pixels per inch; Height is the same in pixels (negative:
  // character height).
  int32_t Size() const;
  void SetSize(int32_t points);
  int32_t Height = -11;
  // Direction of the base line in tenths of a degree, counter-clockwise.
  int32_t Escapement = 0;
  platform::HFONT Handle() const;  // shared with every font of equal settings
};

class TBitmap;

// The hatches draw their lines in Color over the background colour of the context.
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
class TBrush {
 public:
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  // A pattern instead of Color and Style while set (not owned; its picture is taken
  // each time the brush is used).
  TBitmap* Bitmap = nullptr;
  platform::HBRUSH Handle() const;

 private:
  mutable std::shared_ptr<platform::GdiBrush> pattern_;
};

enum class TPenStyle { psSolid, psDash, psDot, psClear };
class TPen {
 public:
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
  int32_t Width = 1;
  platform::HPEN Handle() const;
};

class TGraphic;

// ---- Canvas ---------------------------------------------------------------------------
class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context; asks CreateHandle for one when there is none.
  platform::HDC Handle();
  void SetHandle(platform::HDC dc) { handle_ = dc; }
  bool HandleAllocated() const { return handle_ != nullptr; }

  TFont Font;
  TBrush Brush;
  TPen Pen;
  uint32_t CopyMode = platform::SRCCOPY;
  // Runs before every drawing operation (copy-on-write owners hook in here).
  std::function<void()> OnChanging;
  std::function<void()> OnChange;

  void TextOut(int32_t x, int32_t y, const std::string& text);  // Windows-1252
  int32_t TextWidth(const std::string& text);
  int32_t TextHeight(const std::string& text);
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void Polygon(const std::vector<platform::POINT>& points);
  void Polyline(const std::vector<platform::POINT>& points);
  void FillRect(const platform::RECT& rect);
  void FrameRect(const platform::RECT& rect);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  void Draw(int32_t x, int32_t y, TGraphic* graphic);
  void StretchDraw(const platform::RECT& rect, TGraphic* graphic);
  void CopyRect(const platform::RECT& dest, TCanvas* canvas, const platform::RECT& source);
  // Copies `source` of the bitmap into `dest` (stretched), its pixels of `color` painted
  // with the brush colour instead.
  void BrushCopy(const platform::RECT& dest, TBitmap* bitmap, const platform::RECT& source, TColor color);
  platform::COLORREF Pixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, TColor color);

  // The context with font, brush and pen selected and the text and background colours
  // set from them, for drawing with the context's own operations; null when there is none.
  platform::HDC RequiredHandle() { return Prepare(); }

  // Clipping that nests: PushClip limits drawing to the common part of the current clip
  // and the rectangle, PopClip brings back the clip as it was before the matching push.
  void PushClip(const platform::RECT& rect);
  void PopClip();
  int32_t ClipDepth() const { return int32_t(clips_.size()); }

 protected:
  virtual void CreateHandle() {}
  // Selects the font, brush and pen into the context and runs OnChanging; null
  // when no context can be had.
  platform::HDC Prepare();
  void Changed() {
    if (OnChange) OnChange();
  }

 private:
  struct SavedClip {
    bool clipped;
    platform::RECT rect;
  };
  platform::HDC handle_ = nullptr;
  std::vector<SavedClip> clips_;
};

// ---- Pictures -------------------------------------------------------------------------
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual bool Empty() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual void SetHeight(int32_t value) = 0;
  // Draws the picture stretched into `rect` of the canvas.
  virtual void Draw(TCanvas* canvas, const platform::RECT& rect) = 0;
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  virtual platform::HPALETTE Palette() const { return nullptr; }
  virtual void SetPalette(platform::HPALETTE) {}
  // Takes over another picture's content; raises when it cannot.
  virtual void Assign(const TGraphic* source);
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  bool Modified = false;
  std::function<void()> OnChange;

 protected:
  void Changed() {
    Modified = true;
    if (OnChange) OnChange();
  }
};

// A device-dependent or DIB-section bitmap with a canvas. BMP files are read and
// written through the picture class registered for "dib" (the DIB unit).
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  ~TBitmap() override;

  bool Empty() const override { return handle_ == nullptr; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetWidth(int32_t value) override { SetSize(value, height_); }
  void SetHeight(int32_t value) override { SetSize(width_, value); }
  // A new bitmap of that size in the display's format (or `bitCount` bits as a DIB
  // section); the old content is lost.
  void SetSize(int32_t width, int32_t height, int32_t bitCount = 0);
  int32_t BitCount() const { return bitCount_; }
  // A monochrome bitmap (1 bit, copies translate through text and background colours).
  bool Monochrome() const;
  // Turns the picture into a monochrome one (pixels of the background colour white,
  // the others black) or a monochrome one into a display bitmap (black and white).
  void SetMonochrome(bool value);
  // Turns the picture into a monochrome mask: pixels of `color` white, all others black.
  void Mask(TColor color);
  // The colour of the bottom-left pixel, which the picture procedures take as the
  // picture's own transparent colour.
  TColor TransparentColor();
  void Draw(TCanvas* canvas, const platform::RECT& rect) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  platform::HPALETTE Palette() const override { return palette_; }
  void SetPalette(platform::HPALETTE palette) override;
  void Assign(const TGraphic* source) override;
  platform::HBITMAP Handle() const { return handle_; }
  TCanvas* Canvas();

 private:
  void Release();
  platform::HBITMAP handle_ = nullptr;
  platform::HDC dc_ = nullptr;
  platform::HGDIOBJ oldBitmap_ = nullptr;
  platform::HPALETTE palette_ = nullptr;
  int32_t width_ = 0, height_ = 0, bitCount_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};

// Holds one picture of whatever class its file extension names.
class TPicture {
 public:
  using Factory = std::function<std::unique_ptr<TGraphic>()>;
  // Makes pictures of a class known by file extension (without the dot, any case).
  static void RegisterFileFormat(const std::string& extension, const std::string& description, Factory factory);
  static bool FileFormatKnown(const std::string& extension);

  // Reads a picture file (a path of this system); raises EInvalidGraphic for an
  // unknown extension and whatever the picture class raises.
  void LoadFromFile(const std::string& path);
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
  int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
  int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }

 private:
  std::unique_ptr<TGraphic> graphic_;
};
