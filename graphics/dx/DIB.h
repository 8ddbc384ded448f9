#pragma once
// Device-independent bitmaps: a picture kept as header, colour table and pixel rows
// in one block (optionally a DIB section with its own device context), shared
// copy-on-write between TDIB objects; a program-wide cache of palettes; BMP files
// read (core and info headers, bit-field masks, RLE8 and RLE4) and written; and the
// paint box that shows a DIB.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Collection.h"
#include "platform/Gdi.h"
#include "platform/Graphics.h"
#include "platform/Stream.h"

using TRGBQuads = std::array<platform::RGBQUAD, 256>;
using TPaletteEntries = std::array<platform::PALETTEENTRY, 256>;

// The largest picture a file may hold. The game's own are at most 800 x 600 and
// 560 x 1800; the bound keeps a small damaged file from making the reader allocate
// and decode hundreds of megabytes. It is checked before any work starts.
constexpr int32_t MaxPictureSide = 4096;
constexpr int64_t MaxPicturePixels = 4 << 20;  // 2048 x 2048
bool PictureSizeAllowed(int32_t width, int32_t height);

// ---- Pixel formats and colours ----------------------------------------------------------
struct TDIBPixelFormat {
  uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;
  int32_t RedBits = 0, GreenBits = 0, BlueBits = 0;
  int32_t RedShift = 0, GreenShift = 0, BlueShift = 0;
  int32_t RedLoss = 0, GreenLoss = 0, BlueLoss = 0;
};
static_assert(sizeof(TDIBPixelFormat) == 48);

TDIBPixelFormat MakePixelFormat(int32_t redBits, int32_t greenBits, int32_t blueBits);
TDIBPixelFormat PixelFormatFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
bool SameMasks(const TDIBPixelFormat& a, const TDIBPixelFormat& b);

void MakeGreyColorTable(TRGBQuads& table);
platform::RGBQUAD MakeRGBQuad(uint8_t r, uint8_t g, uint8_t b);
TPaletteEntries RGBQuadsToPaletteEntries(const TRGBQuads& quads);
TRGBQuads PaletteEntriesToRGBQuads(const TPaletteEntries& entries);

// ---- Palette cache ----------------------------------------------------------------------
class TPaletteItem : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  ~TPaletteItem() override;
  uint32_t ColorSum = 0;
  platform::HPALETTE Palette = nullptr;
  int32_t RefCount = 0;
  TRGBQuads Colors{};
  int32_t ColorCount = 0;
};

class TPaletteManager {
 public:
  // A palette of the first `count` colours; equal colour sets share one palette.
  platform::HPALETTE CreatePalette(const TRGBQuads& colors, int32_t count);
  // Gives one reference back; the palette goes with the last. Sets `handle` to null.
  void DeletePalette(platform::HPALETTE& handle);
  TCollection Items;
};
TPaletteManager& PaletteManager();

// ---- Shared image -----------------------------------------------------------------------
class TDIBSharedImage {
 public:
  TDIBSharedImage();  // the empty image
  ~TDIBSharedImage();
  TDIBSharedImage(const TDIBSharedImage&) = delete;
  TDIBSharedImage& operator=(const TDIBSharedImage&) = delete;

  void Reference() { ++RefCount; }
  void Release() {
    if (--RefCount == 0) delete this;
  }

  void NewImage(int32_t width, int32_t height, int32_t bitCount, const TDIBPixelFormat& pixelFormat,
                const TRGBQuads& colorTable, bool memoryImage, bool compressed);
  void Duplicate(const TDIBSharedImage& source, bool memoryImage);
  void Decompress(const TDIBSharedImage& source, bool memoryImage);
  platform::HPALETTE GetPalette();
  void SetColorTable(const TRGBQuads& table);
  // The BITMAPINFO block as it goes into a file: header, masks, colour table.
  const platform::BITMAPINFO* BitmapInfo() const;
  const platform::BITMAPINFOHEADER& Header() const;

  int32_t RefCount = 0;
  int32_t BitCount = 0;
  std::vector<uint8_t> BitmapInfoBlock;
  int32_t BitmapInfoSize = 0;
  bool PaletteChanged = false;
  TRGBQuads ColorTable{};
  int32_t ColorTablePos = 0;
  bool Compressed = false;
  platform::HDC DC = nullptr;
  platform::HBITMAP Handle = nullptr;
  int32_t Height = 0;
  bool MemoryImage = true;
  int32_t NextLine = 0;
  platform::HGDIOBJ OldHandle = nullptr;
  platform::HPALETTE Palette = nullptr;
  int32_t PaletteCount = 0;
  uint8_t* PBits = nullptr;
  TDIBPixelFormat PixelFormat;
  int32_t Size = 0;
  uint8_t* TopPBits = nullptr;
  int32_t Width = 0;
  int32_t WidthBytes = 0;
  std::vector<uint8_t> Memory;  // pixels of a memory image, or the RLE data

 private:
  friend class TDIB;
  void FreeImage();
  void MakeEmpty();
};

// ---- TDIB ---------------------------------------------------------------------------------
class TDIB : public TGraphic {
 public:
  TDIB();
  ~TDIB() override;

  void Assign(const TGraphic* source) override;
  void Assign(const TPicture* source);
  void Draw(TCanvas* canvas, const platform::RECT& rect) override;
  bool Empty() const override { return Size_ == 0; }
  int32_t Width() const override { return Width_; }
  int32_t Height() const override { return Height_; }
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  platform::HPALETTE Palette() const override;
  void SetPalette(platform::HPALETTE value) override;
  TCanvas* Canvas();
  void SetPixel(int32_t x, int32_t y, uint32_t value);  // Pixels[X, Y] := value
  void SetSize(int32_t width, int32_t height, int32_t bitCount);
  void UpdatePalette();
  void MakeDIBSection();
  void Clear();
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  // Form streaming: the picture data is the bitmap without its file header.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;
  // The clipboard's device-independent bitmap format: the body in a global block.
  static constexpr uint16_t CF_DIB = 8;
  void LoadFromClipboardFormat(uint16_t format, HGLOBAL data, platform::HPALETTE palette);
  // Raises EOutOfMemory-like Exception when the block cannot be had.
  void SaveToClipboardFormat(uint16_t& format, HGLOBAL& data, platform::HPALETTE& palette) const;

  TDIBSharedImage* Image() const { return image_; }
  int32_t BitCount() const { return BitCount_; }
  int32_t NextLine() const { return NextLine_; }
  uint8_t* PBits() const { return PBits_; }
  int32_t Size() const { return Size_; }
  uint8_t* TopPBits() const { return TopPBits_; }
  int32_t WidthBytes() const { return WidthBytes_; }
  // Row y (0 = top) of the pixels.
  uint8_t* ScanLine(int32_t y) const { return TopPBits_ + std::ptrdiff_t(y) * NextLine_; }

  // What the next resize or palette update applies.
  TRGBQuads ColorTable{};
  TDIBPixelFormat PixelFormat;

 private:
  void SetImage(TDIBSharedImage* value);
  void Changing(bool pixelAccess);
  // The pixels at `pixelsAt` in the stream, or right after the colour table when -1.
  void ReadImage(TStream& stream, int64_t pixelsAt);
  void ReadBody(TStream& stream, TDIBSharedImage& image, int64_t pixelsAt) const;
  void WriteBody(TStream& stream) const;

  std::unique_ptr<TCanvas> canvas_;
  TDIBSharedImage* image_ = nullptr;
  int32_t BitCount_ = 0, Height_ = 0, NextLine_ = 0;
  TDIBPixelFormat PixelFormat_;
  uint8_t* PBits_ = nullptr;
  int32_t Size_ = 0;
  uint8_t* TopPBits_ = nullptr;
  int32_t Width_ = 0, WidthBytes_ = 0;
};

// The width and height a BMP file's headers give, checked as a load checks them
// (EInvalidGraphic when a load would refuse the headers), without its pixels.
platform::SIZE ReadDIBFileSize(TStream& stream);

// The picture classes are known by file extension: "dib" (TDIB) and "bmp" (TBitmap,
// which reads and writes through TDIB). Runs once; later calls do nothing.
void RegisterDIBFileFormats();

// ---- Paint box ----------------------------------------------------------------------------
// The control that shows a DIB, stretched, centred or with its aspect kept. It paints
// on the canvas it is given; the window layer calls Paint.
class TCustomDXPaintBox {
 public:
  TCustomDXPaintBox();
  virtual ~TCustomDXPaintBox() = default;

  bool AutoStretch() const { return autoStretch_; }
  bool Center() const { return center_; }
  bool KeepAspect() const { return keepAspect_; }
  bool Stretch() const { return stretch_; }
  void SetAutoStretch(bool v) { SetFlag(autoStretch_, v); }
  void SetCenter(bool v) { SetFlag(center_, v); }
  void SetKeepAspect(bool v) { SetFlag(keepAspect_, v); }
  void SetStretch(bool v) { SetFlag(stretch_, v); }
  int32_t ViewWidth = 0, ViewHeight = 0;
  TDIB& DIB() { return dib_; }
  void SetDIB(const TDIB& value) { dib_.Assign(&value); }

  int32_t ClientWidth = 105, ClientHeight = 105;
  bool Designing = false;
  std::function<void()> OnInvalidate;  // asks the window for a repaint

  // Where the DIB goes inside the client area.
  platform::RECT DrawRect();
  // The palette query of the control: the DIB's palette.
  platform::HPALETTE GetPalette() { return dib_.Palette(); }
  virtual void Paint(TCanvas* canvas);

 private:
  void SetFlag(bool& flag, bool value);
  bool autoStretch_ = false, center_ = false, keepAspect_ = false, stretch_ = false;
  TDIB dib_;
};
using TDXPaintBox = TCustomDXPaintBox;
