#pragma once
// The items of the list containers: a description, a 16-bit ident and the data of
// one resource (a bitmap, a strip of equal-sized images, a string list, a sound).
// Each item reads and writes its data as one record: a header flag byte, the
// description and ident when present, then the kind's own data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/uiclass.h"
#include "components/uiwave.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Stream.h"

class TUiCustomContainer;

// Colour depth a bitmap item asks for when it is saved. The depth is kept with the
// item; pictures are written at their own depth.
enum TUiSavePixelFormat : uint8_t { spfDefault = 0, spfMono = 1, spf4bit = 2, spf8bit = 3 };

// A list's data that cannot be read: the message names the file or says what was wrong.
class EUiContainerError : public Exception {
  using Exception::Exception;
};

// Header flag bits of an item record.
namespace itemflag {
inline constexpr uint8_t Compressed = 0x01, Description = 0x02, Ident = 0x04, Data = 0x08, Mono = 0x10, FourBit = 0x20,
                         EightBit = 0x40;
}

// Draws a w x h part of `source` at (sx, 0) stretched into `rect`, leaving out the
// pixels that `mask` marks white or, without a mask, the pixels of the colour of
// the part's bottom-left pixel.
void DrawKeyedPart(TCanvas& dest, const platform::RECT& rect, TCanvas& source, int32_t sx, int32_t w, int32_t h,
                   TCanvas* mask);

class TUiListItem : public TUiComponent {
 public:
  TUiListItem() = default;

  const std::string& Description() const { return description_; }
  // Capped at 255 characters: the record keeps its length in one byte.
  void SetDescription(const std::string& value);
  uint16_t Ident() const { return ident_; }
  void SetIdent(uint16_t value);
  bool Compressed() const { return compressed_; }
  void SetCompressed(bool value);

  TUiCustomContainer* Container() const { return container_; }
  void SetContainer(TUiCustomContainer* container) { container_ = container; }

  // The item's record. Reading raises EUiContainerError (or the stream's read
  // error) for data that cannot be right; the item keeps its old data then.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

  virtual void Clear() = 0;
  virtual bool IsEmpty() const = 0;
  // Takes description, ident, the compressed flag and the data of another item of
  // the same kind.
  virtual void Assign(const TUiListItem& source);
  void Change() override;

 protected:
  virtual uint8_t HeaderFlags() const;
  // Kind data after the header; `flags` is the record's header byte.
  virtual void ReadKindData(TStream& stream, uint8_t flags) = 0;
  virtual void WriteKindData(TStream& stream) const = 0;
  virtual void SetPixelFormatFromFlags(uint8_t) {}

 private:
  std::string description_;
  uint16_t ident_ = 0;
  bool compressed_ = false;
  TUiCustomContainer* container_ = nullptr;
};

class TUiBitmapListItem : public TUiListItem {
 public:
  // The picture; fetched on demand from the container's source when it is empty
  // (see TUiCustomContainer::LoadMode).
  TBitmap& Bitmap();
  // The picture as it stands, without fetching.
  TBitmap& OwnBitmap() { return bitmap_; }
  const TBitmap& OwnBitmap() const { return bitmap_; }
  TUiSavePixelFormat PixelFormat = spfDefault;

  void Clear() override;
  bool IsEmpty() const override { return bitmap_.Empty(); }
  void Assign(const TUiListItem& source) override;

 protected:
  uint8_t HeaderFlags() const override;
  void ReadKindData(TStream& stream, uint8_t flags) override;
  void WriteKindData(TStream& stream) const override;
  void SetPixelFormatFromFlags(uint8_t flags) override;

 private:
  TBitmap bitmap_;
};

// Images of Width x Height side by side in one strip, with a parallel mask strip
// (white = transparent) when Masked.
class TUiImageListItem : public TUiListItem {
 public:
  TUiImageListItem();
  static constexpr int32_t MaxStripWidth = 32768;

  int32_t AllocBy = 4;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // A new size clears the images.
  void SetSize(int32_t width, int32_t height);
  bool Masked() const { return masked_; }
  void SetMasked(bool value);
  int32_t Count() const { return count_; }
  TUiSavePixelFormat PixelFormat = spfDefault;

  // Appends one image of Width x Height; `mask` (same size, white = transparent)
  // is used when Masked, else the image is opaque. Raises EInvalidGraphicOperation
  // "Ungültige Bildgröße" for another size and "Zu viele Bilder" past the widest strip.
  void Add(TBitmap& image, TBitmap* mask = nullptr);
  // Appends the images of another item of the same size (same errors; the item is
  // left as it was on an error).
  void AddImages(TUiImageListItem& other);

  // Image `index` into `target`, sized Width x Height; false past the end.
  bool CopyImage(int32_t index, TBitmap& target);
  // The colour of the image's bottom-left pixel, which an unmasked image treats as
  // transparent; 0xFFFFFF past the end.
  TColor TransparentColor(int32_t index);
  TColor PixelColor(int32_t index, int32_t x, int32_t y);
  // Draws image `index` stretched into `rect`: through its mask when Masked, else
  // leaving out the pixels of its transparent colour.
  void Draw(TCanvas& canvas, const platform::RECT& rect, int32_t index);

  // The older form of an item's images, which is only read: the image count, the
  // strip and, when Masked, the mask, for the item's current size.
  void ReadBitmapProperty(TStream& stream);

  void Clear() override;
  bool IsEmpty() const override { return count_ == 0; }
  void Assign(const TUiListItem& source) override;

 protected:
  uint8_t HeaderFlags() const override;
  void ReadKindData(TStream& stream, uint8_t flags) override;
  void WriteKindData(TStream& stream) const override;
  void SetPixelFormatFromFlags(uint8_t flags) override;

 private:
  void Reserve(int32_t images);
  // Count, strip and mask; the item is unchanged when they cannot be right.
  void ReadImages(TStream& stream, int32_t width, int32_t height, bool masked);
  int32_t width_ = 16, height_ = 16;
  bool masked_ = false;
  int32_t count_ = 0;
  TBitmap strip_, mask_;
};

class TUiStringListItem : public TUiListItem {
 public:
  std::vector<std::string> Items;

  void Clear() override;
  bool IsEmpty() const override { return Items.empty(); }
  void Assign(const TUiListItem& source) override;

 protected:
  uint8_t HeaderFlags() const override;
  void ReadKindData(TStream& stream, uint8_t flags) override;
  void WriteKindData(TStream& stream) const override;
};

class TUiWaveListItem : public TUiListItem {
 public:
  TUiWave Wave;

  void Clear() override;
  bool IsEmpty() const override { return Wave.Empty(); }
  void Assign(const TUiListItem& source) override;

 protected:
  uint8_t HeaderFlags() const override;
  void ReadKindData(TStream& stream, uint8_t flags) override;
  void WriteKindData(TStream& stream) const override;
};
