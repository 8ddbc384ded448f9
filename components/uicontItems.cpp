/*
 * Moves list items between memory and their stream records, and edits the resource each one holds.
 * The base class writes and reads the shared header and hands the rest to the kind's virtual
 * WriteKindData and ReadKindData, so both sides of a kind must keep the same field order. The
 * kinds read into local objects first and take them over only once reading has succeeded, which
 * leaves an item intact after an error. Edits end in Change, which also tells the owning
 * container. The image kind keeps its pictures in one growing strip, where count_ separates the
 * used images from the spare room.
 */
#include "components/uicontItems.h"

#include "components/CompressedStream.h"
#include "components/uicont.h"

namespace {

// Contributes at most one depth bit to the header; the default format sets none, so PixelFormatOf
// gets spfDefault back from a record without depth bits.
uint8_t PixelFormatFlags(TUiSavePixelFormat format) {
  switch (format) {
    case spfMono:
      return itemflag::Mono;
    case spf4bit:
      return itemflag::FourBit;
    case spf8bit:
      return itemflag::EightBit;
    default:
      return 0;
  }
}

// Tests the bits in a fixed order, so if a record has several set, the lowest depth wins: 0x30
// gives spfMono.
TUiSavePixelFormat PixelFormatOf(uint8_t flags) {
  if (flags & itemflag::Mono) return spfMono;
  if (flags & itemflag::FourBit) return spf4bit;
  if (flags & itemflag::EightBit) return spf8bit;
  return spfDefault;
}

void Corrupt() { throw EUiContainerError("Ungültige Listendaten"); }

}  // namespace

// ---- TUiListItem ----------------------------------------------------------------------

void TUiListItem::SetDescription(const std::string& value) {
  // Cutting before the comparison means that a value differing from the stored text only after
  // position 255 counts as no change.
  const std::string capped = value.substr(0, 255);
  if (capped == description_) return;
  description_ = capped;
  Change();
}

void TUiListItem::SetIdent(uint16_t value) {
  if (value == ident_) return;
  ident_ = value;
  Change();
}

void TUiListItem::SetCompressed(bool value) {
  if (value == compressed_) return;
  compressed_ = value;
  Change();
}

// The component's own notification runs first, then the container's. An item without a container,
// such as a temporary copy, skips the second.
void TUiListItem::Change() {
  TUiComponent::Change();
  if (container_ != nullptr) container_->ItemChanged(this);
}

// Copies the shared fields without calling Change. The overrides call it once after their own data
// is in place, so listeners never see a half-copied item. The container link is not copied: the
// target stays where it is.
void TUiListItem::Assign(const TUiListItem& source) {
  description_ = source.description_;
  ident_ = source.ident_;
  compressed_ = source.compressed_;
}

// Builds the flag byte from the current state. Overrides add bits to this result, and WriteData
// relies on it to decide which optional fields follow. A compressed item with ident 7 and no
// description gives 0x01 | 0x04 = 0x05.
uint8_t TUiListItem::HeaderFlags() const {
  uint8_t flags = 0;
  if (compressed_) flags |= itemflag::Compressed;
  if (!description_.empty()) flags |= itemflag::Description;
  if (ident_ != 0) flags |= itemflag::Ident;
  return flags;
}

void TUiListItem::WriteData(TStream& stream) const {
  // The same flag value goes into the stream and steers the optional fields below, so the header
  // cannot disagree with what follows it.
  const uint8_t flags = HeaderFlags();
  WriteByte(stream, flags);
  if (flags & itemflag::Description) WriteShortString(stream, description_);
  if (flags & itemflag::Ident) WriteInteger(stream, ident_);
  WriteKindData(stream);
}

// Reads in the order WriteData wrote. Description and ident wait in locals until the kind data has
// been read, because that step can still throw.
void TUiListItem::ReadData(TStream& stream) {
  const uint8_t flags = ReadByte(stream);
  // An absent field resets the item to an empty description or ident 0 instead of keeping the old
  // value.
  const std::string description = (flags & itemflag::Description) ? ReadShortString(stream) : std::string();
  const int32_t ident = (flags & itemflag::Ident) ? ReadInteger(stream) : 0;
  // The field holds 16 bits; a wider value is not one this format ever wrote.
  if (ident < 0 || ident > 0xFFFF) Corrupt();
  // The compressed flag must be in place before the kind data, which it describes.
  const bool oldCompressed = compressed_;
  compressed_ = (flags & itemflag::Compressed) != 0;
  try {
    // Last step that can reject the record; the kind swaps in its new data at its end, so the
    // assignments after it complete the same update.
    ReadKindData(stream, flags);
  } catch (...) {
    compressed_ = oldCompressed;
    throw;
  }
  description_ = description;
  ident_ = uint16_t(ident);
  SetPixelFormatFromFlags(flags);
  Change();
}

// ---- TUiBitmapListItem ------------------------------------------------------------------

TBitmap& TUiBitmapListItem::Bitmap() {
  // Fetching happens only for an empty picture in a running program: during loading or designing
  // the empty picture is returned as it is. If the fetch brings nothing, the next call tries
  // again.
  if (bitmap_.Empty() && Container() != nullptr && !Loading() && !Designing()) Container()->FetchBitmap(*this);
  return bitmap_;
}

void TUiBitmapListItem::Clear() {
  bitmap_.Assign(nullptr);
  Change();
}

// A source of another kind passes on only the shared fields; the picture and its format then stay
// as they were.
void TUiBitmapListItem::Assign(const TUiListItem& source) {
  TUiListItem::Assign(source);
  if (const auto* item = dynamic_cast<const TUiBitmapListItem*>(&source)) {
    bitmap_.Assign(&item->bitmap_);
    PixelFormat = item->PixelFormat;
  }
  Change();
}

// Looks at bitmap_ directly rather than through Bitmap(), so saving an item does not trigger a
// fetch.
uint8_t TUiBitmapListItem::HeaderFlags() const {
  return TUiListItem::HeaderFlags() | PixelFormatFlags(PixelFormat) | (bitmap_.Empty() ? 0 : itemflag::Data);
}

void TUiBitmapListItem::SetPixelFormatFromFlags(uint8_t flags) { PixelFormat = PixelFormatOf(flags); }

void TUiBitmapListItem::ReadKindData(TStream& stream, uint8_t flags) {
  TBitmap picture;
  // WriteKindData writes nothing for an empty picture, so the Data bit is the only sign that there
  // are bytes to read. Without it, the empty local replaces the old picture.
  if (flags & itemflag::Data) ReadBitmap(stream, picture, Compressed());
  bitmap_.Assign(&picture);
}

void TUiBitmapListItem::WriteKindData(TStream& stream) const {
  if (!bitmap_.Empty()) WriteBitmap(stream, bitmap_, Compressed());
}

// ---- TUiImageListItem -------------------------------------------------------------------

namespace {

constexpr TColor kMaskTransparent = clWhite, kMaskOpaque = clBlack;

// Copies pixels one to one, without stretching. The source is not const because its canvas is
// needed for the blit.
void Copy(TBitmap& dest, int32_t dx, int32_t dy, TBitmap& source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  platform::BitBlt(dest.Canvas()->Handle(), dx, dy, w, h, source.Canvas()->Handle(), sx, sy, platform::SRCCOPY);
}

void FillBitmap(TBitmap& bitmap, TColor color) {
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush.Color = color;
  canvas->FillRect(platform::RECT{0, 0, bitmap.Width(), bitmap.Height()});
}

}  // namespace

// Nearest-pixel stretch that writes only the visible pixels, so the destination shows through
// elsewhere. The checks at the top also keep the divisions by the rectangle's size away from zero.
void DrawKeyedPart(TCanvas& dest, const platform::RECT& rect, TCanvas& source, int32_t sx, int32_t w, int32_t h,
                   TCanvas* mask) {
  if (rect.Empty() || w < 1 || h < 1) return;
  // The key comes from the bottom row of the part, the same pixel TransparentColor reports. It has
  // no effect when a mask is given.
  const TColor key = TColor(source.Pixel(sx, h - 1));
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    // Scales in 64 bits so the product cannot overflow. With h = 16 and a rectangle 32 high,
    // offset 5 maps to row 2 and the last offset, 31, to row 15, so the result stays below h.
    const int32_t py = int32_t(int64_t(y - rect.top) * h / rect.Height());
    for (int32_t x = rect.left; x < rect.right; ++x) {
      const int32_t px = sx + int32_t(int64_t(x - rect.left) * w / rect.Width());
      const TColor color = TColor(source.Pixel(px, py));
      if (mask != nullptr ? TColor(mask->Pixel(px, py)) == kMaskTransparent : color == key) continue;
      dest.SetPixel(x, y, color);
    }
  }
}

// Starts with no images at the default 16 x 16 size. No container is set yet, so the Change inside
// Clear reaches none.
TUiImageListItem::TUiImageListItem() { Clear(); }

// The stored images fit only the old cell size, so a real change drops them; setting the same size
// again keeps them.
void TUiImageListItem::SetSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > MaxStripWidth || height > MaxStripWidth)
    throw EInvalidGraphicOperation("Ungültige Bildgröße");
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Clear();
}

void TUiImageListItem::SetMasked(bool value) {
  if (value == masked_) return;
  masked_ = value;
  // Dropping both strips makes the next Add allocate them together. Keeping the image strip would
  // let Reserve find enough room and return without creating the mask.
  Clear();
}

void TUiImageListItem::Clear() {
  strip_.Assign(nullptr);
  mask_.Assign(nullptr);
  count_ = 0;
  Change();
}

// Makes room for `images` images in total, keeping the first count_ of them. The strip's width is
// the only record of capacity. With width 16, AllocBy 4 and room for 4, asking for 5 gives max(5,
// 8) = 8 images, a strip 128 pixels wide.
void TUiImageListItem::Reserve(int32_t images) {
  const int32_t used = count_ * width_;
  int32_t capacity = strip_.Width() / width_;
  if (images <= capacity) return;
  // At least one image of growth is added even if AllocBy is zero or negative.
  capacity = std::max(images, capacity + std::max(AllocBy, 1));
  // Caps the spare room at the widest strip. Callers have already checked that the requested
  // number itself fits, so the cap cannot cut below it.
  capacity = std::min(capacity, MaxStripWidth / width_);
  TBitmap strip, mask;
  strip.SetSize(capacity * width_, height_, 24);
  if (used > 0) Copy(strip, 0, 0, strip_, 0, 0, used, height_);
  strip_.Assign(&strip);
  if (masked_) {
    mask.SetSize(capacity * width_, height_, 24);
    // The unused part of the mask starts out transparent; Add and AddImages overwrite their own
    // section.
    FillBitmap(mask, kMaskTransparent);
    if (used > 0) Copy(mask, 0, 0, mask_, 0, 0, used, height_);
    mask_.Assign(&mask);
  }
}

// All checks come before Reserve, so a refused image changes nothing. On an unmasked item a given
// mask is ignored, its size included.
void TUiImageListItem::Add(TBitmap& image, TBitmap* mask) {
  if (image.Width() != width_ || image.Height() != height_ ||
      (masked_ && mask != nullptr && (mask->Width() != width_ || mask->Height() != height_)))
    throw EInvalidGraphicOperation("Ungültige Bildgröße");
  // At width 16 this allows 32768 / 16 = 2048 images.
  if ((count_ + 1) * width_ > MaxStripWidth) throw EInvalidGraphicOperation("Zu viele Bilder");
  Reserve(count_ + 1);
  const int32_t x = count_ * width_;
  Copy(strip_, x, 0, image, 0, 0, width_, height_);
  if (masked_) {
    if (mask != nullptr) {
      Copy(mask_, x, 0, *mask, 0, 0, width_, height_);
    } else {
      // Without a mask, the image's section is painted black, so all of it is drawn.
      mask_.Canvas()->Brush.Color = kMaskOpaque;
      mask_.Canvas()->FillRect(platform::RECT{x, 0, x + width_, height_});
    }
  }
  ++count_;
  Change();
}

// Copies the other item's used strip in one block. If this item is unmasked, the other's mask is
// left behind, and its images then use their bottom-left colour as transparent.
void TUiImageListItem::AddImages(TUiImageListItem& other) {
  if (other.width_ != width_ || other.height_ != height_) throw EInvalidGraphicOperation("Ungültige Bildgröße");
  if ((count_ + other.count_) * width_ > MaxStripWidth) throw EInvalidGraphicOperation("Zu viele Bilder");
  if (other.count_ == 0 || &other == this) {
    if (&other == this && count_ > 0) {
      // Appending an item to itself goes through a copy, which is a different object, so the
      // nested call takes the normal path and ends. Three images become six.
      TUiImageListItem copy;
      copy.Assign(*this);
      AddImages(copy);
    }
    return;
  }
  Reserve(count_ + other.count_);
  const int32_t x = count_ * width_, w = other.count_ * width_;
  Copy(strip_, x, 0, other.strip_, 0, 0, w, height_);
  if (masked_) {
    if (other.masked_) {
      Copy(mask_, x, 0, other.mask_, 0, 0, w, height_);
    } else {
      mask_.Canvas()->Brush.Color = kMaskOpaque;
      mask_.Canvas()->FillRect(platform::RECT{x, 0, x + w, height_});
    }
  }
  count_ += other.count_;
  Change();
}

// On a bad index the target is left untouched. Only the picture is copied, not its mask.
bool TUiImageListItem::CopyImage(int32_t index, TBitmap& target) {
  if (index < 0 || index >= count_) return false;
  target.SetSize(width_, height_, 24);
  Copy(target, 0, 0, strip_, index * width_, 0, width_, height_);
  return true;
}

TColor TUiImageListItem::TransparentColor(int32_t index) { return PixelColor(index, 0, height_ - 1); }

TColor TUiImageListItem::PixelColor(int32_t index, int32_t x, int32_t y) {
  // The range check on x and y matters because a neighbouring image, or spare room, lies right
  // beside this one in the strip.
  if (index < 0 || index >= count_ || x < 0 || x >= width_ || y < 0 || y >= height_) return clWhite;
  return TColor(strip_.Canvas()->Pixel(index * width_ + x, y));
}

void TUiImageListItem::Draw(TCanvas& canvas, const platform::RECT& rect, int32_t index) {
  if (index < 0 || index >= count_) return;
  DrawKeyedPart(canvas, rect, *strip_.Canvas(), index * width_, width_, height_, masked_ ? mask_.Canvas() : nullptr);
}

void TUiImageListItem::Assign(const TUiListItem& source) {
  TUiListItem::Assign(source);
  if (const auto* item = dynamic_cast<const TUiImageListItem*>(&source)) {
    width_ = item->width_;
    height_ = item->height_;
    masked_ = item->masked_;
    AllocBy = item->AllocBy;
    count_ = item->count_;
    PixelFormat = item->PixelFormat;
    // The strips are copied with their spare room, so the copy has the same capacity.
    strip_.Assign(&item->strip_);
    mask_.Assign(&item->mask_);
  }
  Change();
}

uint8_t TUiImageListItem::HeaderFlags() const {
  return TUiListItem::HeaderFlags() | PixelFormatFlags(PixelFormat) | (count_ > 0 ? itemflag::Data : 0);
}

void TUiImageListItem::SetPixelFormatFromFlags(uint8_t flags) { PixelFormat = PixelFormatOf(flags); }

void TUiImageListItem::WriteKindData(TStream& stream) const {
  WriteInteger(stream, height_);
  WriteInteger(stream, width_);
  WriteInteger(stream, AllocBy);
  WriteByte(stream, masked_ ? 1 : 0);
  WriteInteger(stream, count_);
  if (count_ == 0) return;
  // Only the used part of the strip is kept.
  TBitmap used, usedMask;
  // Drawing from a bitmap needs its non-const canvas; the strips are only read here.
  auto& self = const_cast<TUiImageListItem&>(*this);
  // Trimming is required, not just thrift: ReadImages accepts only a strip of exactly count times
  // width. Five images of width 16 in a strip with room for eight are written 80 pixels wide, not
  // 128.
  used.SetSize(count_ * width_, height_, 24);
  Copy(used, 0, 0, self.strip_, 0, 0, count_ * width_, height_);
  WriteBitmap(stream, used, Compressed());
  if (masked_) {
    usedMask.SetSize(count_ * width_, height_, 24);
    Copy(usedMask, 0, 0, self.mask_, 0, 0, count_ * width_, height_);
    WriteBitmap(stream, usedMask, Compressed());
  }
}

// Ignores the header flags, since the image count in the data already says whether strips follow.
// Height comes before width, as written.
void TUiImageListItem::ReadKindData(TStream& stream, uint8_t) {
  const int32_t height = ReadInteger(stream), width = ReadInteger(stream), allocBy = ReadInteger(stream);
  const bool masked = ReadByte(stream) != 0;
  ReadImages(stream, width, height, masked);
  // Set after ReadImages, so a rejected record leaves the old value.
  AllocBy = allocBy;
}

void TUiImageListItem::ReadBitmapProperty(TStream& stream) {
  ReadImages(stream, width_, height_, masked_);
  Change();
}

// Shared by the current record and the older property form, which differ in where size and masking
// come from. The fields are assigned only after the last check.
void TUiImageListItem::ReadImages(TStream& stream, int32_t width, int32_t height, bool masked) {
  const int32_t count = ReadInteger(stream);
  // Comparing count with a quotient keeps count * width within range before it is ever multiplied.
  // The width test comes earlier in the chain, so the division never sees zero.
  if (width < 1 || height < 1 || width > MaxStripWidth || height > MaxStripWidth || count < 0 ||
      count > MaxStripWidth / width)
    Corrupt();
  TBitmap strip, mask;
  if (count > 0) {
    ReadBitmap(stream, strip, Compressed());
    if (strip.Width() != count * width || strip.Height() != height) Corrupt();
    if (masked) {
      ReadBitmap(stream, mask, Compressed());
      if (mask.Width() != count * width || mask.Height() != height) Corrupt();
    }
  }
  width_ = width;
  height_ = height;
  masked_ = masked;
  count_ = count;
  strip_.Assign(&strip);
  mask_.Assign(&mask);
}

// ---- TUiStringListItem ------------------------------------------------------------------

void TUiStringListItem::Clear() {
  Items.clear();
  Change();
}

void TUiStringListItem::Assign(const TUiListItem& source) {
  TUiListItem::Assign(source);
  if (const auto* item = dynamic_cast<const TUiStringListItem*>(&source)) Items = item->Items;
  Change();
}

uint8_t TUiStringListItem::HeaderFlags() const {
  return TUiListItem::HeaderFlags() | (Items.empty() ? 0 : itemflag::Data);
}

// Ends every line with CR LF, the last one too, so a list holding one empty string still writes
// two bytes and comes back as one item.
void TUiStringListItem::WriteKindData(TStream& stream) const {
  if (Items.empty()) return;
  WriteObject(
      stream,
      [&](TStream& out) {
        for (const std::string& line : Items) {
          out.Write(line.data(), int64_t(line.size()));
          out.Write("\r\n", 2);
        }
      },
      Compressed());
}

void TUiStringListItem::ReadKindData(TStream& stream, uint8_t flags) {
  std::vector<std::string> items;
  if (flags & itemflag::Data) {
    ReadObject(
        stream,
        [&](TStream& in) {
          std::string text(size_t(in.Size()), '\0');
          in.Read(text.data(), in.Size());
          size_t start = 0;
          // Splits at LF and drops one CR before it, so both line endings are read. A final line
          // without an ending is kept, and an ending at the very end adds no empty item:
          // "a\r\nb\r\n" gives two lines.
          while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            items.push_back(std::move(line));
            start = end + 1;
          }
        },
        Compressed());
  }
  Items = std::move(items);
}

// ---- TUiWaveListItem --------------------------------------------------------------------

void TUiWaveListItem::Clear() {
  Wave.Clear();
  Change();
}

void TUiWaveListItem::Assign(const TUiListItem& source) {
  TUiListItem::Assign(source);
  if (const auto* item = dynamic_cast<const TUiWaveListItem*>(&source)) Wave.Assign(&item->Wave);
  Change();
}

uint8_t TUiWaveListItem::HeaderFlags() const {
  return TUiListItem::HeaderFlags() | (Wave.Empty() ? 0 : itemflag::Data);
}

// The sound is always written, by its own writers: empty, it is a length of 0.
void TUiWaveListItem::WriteKindData(TStream& stream) const {
  if (Compressed())
    Wave.SaveToCompressedStream(stream);
  else
    Wave.WriteData(stream);
}

void TUiWaveListItem::ReadKindData(TStream& stream, uint8_t) {
  // Loading into a temporary keeps the item's current sound if the data turns out to be
  // unreadable.
  TUiWave wave;
  if (Compressed())
    wave.LoadFromCompressedStream(stream);
  else
    wave.ReadData(stream);
  Wave.Assign(&wave);
}
