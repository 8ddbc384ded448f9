/*
 * Implements a device-independent bitmap with its file and clipboard formats, and a box that
 * paints one. TDIB objects share reference-counted TDIBSharedImage objects; assigning one DIB to
 * another shares the image, and Changing splits off a private copy before a write. An image lives
 * either in plain memory or in a GDI section with a device context, and canvas drawing needs the
 * latter. SetImage is the one place where a TDIB changes its image and refreshes its cached
 * fields. GDI palettes come from a counted cache, so images with equal colours use the same
 * handle.
 */
#include "graphics/dx/DIB.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "graphics/dx/DXClass.h"
#include "graphics/dx/DXConsts.h"
#include "platform/ByteStream.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/GdiObjects.h"
#include "platform/Rle.h"

using namespace platform;

namespace {

// RLE data larger than this is refused (the largest picture at 8 bits needs less).
constexpr uint32_t kMaxRleBytes = 1u << 24;

}  // namespace

// The product is taken in 64 bits, so two large sides cannot overflow before they are compared
// with the pixel limit.
bool PictureSizeAllowed(int32_t width, int32_t height) {
  return width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide &&
         int64_t(width) * height <= MaxPicturePixels;
}

// ---- Pixel formats and colours ----------------------------------------------------------

TDIBPixelFormat MakePixelFormat(int32_t r, int32_t g, int32_t b) {
  TDIBPixelFormat f;
  // Blue sits at bit 0, green above it and red on top. For 5-6-5 the masks are 0xF800, 0x07E0 and
  // 0x001F.
  f.RedMask = ((1u << r) - 1) << (g + b);
  f.GreenMask = ((1u << g) - 1) << b;
  f.BlueMask = (1u << b) - 1;
  f.RedBits = r, f.GreenBits = g, f.BlueBits = b;
  // An 8-bit channel first loses its low Loss bits, then moves to its field. Red and green move up
  // by field position minus loss, in 5-6-5 by 11 - 3 = 8 and 5 - 2 = 3. Blue starts at bit 0 and
  // moves down instead, here by 3.
  f.RedShift = g + b - (8 - r);
  f.GreenShift = b - (8 - g);
  f.BlueShift = 8 - b;
  f.RedLoss = 8 - r, f.GreenLoss = 8 - g, f.BlueLoss = 8 - b;
  return f;
}

// Only the widths of the masks survive, not their positions: 0x07E0 counts as 6 bits wherever it
// lies, and the channels are laid out again with red on top. Pixels stored in another order must
// therefore be rearranged afterwards, which MoveChannelsIntoPlace does for files.
TDIBPixelFormat PixelFormatFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  // The length of each mask's lowest run of ones.
  auto run = [](uint32_t m) {
    int32_t n = 0;
    // Without this return the loop that skips low zero bits would never end for an empty mask.
    if (m == 0) return n;
    while (!(m & 1)) m >>= 1;
    while (m & 1) m >>= 1, ++n;
    return n;
  };
  const int32_t r = run(redMask), g = run(greenMask), b = run(blueMask);
  // Runs of 32 bits and more together (a damaged file's masks) make no pixel format
  // and cannot be shifted into place: the empty format, which no picture accepts.
  if (r + g + b >= 32) return TDIBPixelFormat{};
  return MakePixelFormat(r, g, b);
}

bool SameMasks(const TDIBPixelFormat& a, const TDIBPixelFormat& b) {
  return a.RedMask == b.RedMask && a.GreenMask == b.GreenMask && a.BlueMask == b.BlueMask;
}

void MakeGreyColorTable(TRGBQuads& table) {
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
}

RGBQUAD MakeRGBQuad(uint8_t r, uint8_t g, uint8_t b) { return RGBQUAD{b, g, r, 0}; }

// The two Windows structures keep red and blue in opposite order, so the fields are copied by name
// and not as a block.
TPaletteEntries RGBQuadsToPaletteEntries(const TRGBQuads& quads) {
  TPaletteEntries e;
  for (int i = 0; i < 256; ++i) e[i] = PALETTEENTRY{quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue, 0};
  return e;
}

TRGBQuads PaletteEntriesToRGBQuads(const TPaletteEntries& entries) {
  TRGBQuads q;
  for (int i = 0; i < 256; ++i) q[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return q;
}

// ---- Palette cache ----------------------------------------------------------------------

TPaletteItem::~TPaletteItem() {
  // The cache item owns the GDI handle, so deleting the item is what frees the palette.
  if (Palette) DeleteObject(Palette);
}

// Returns a counted handle: an equal colour table already in the cache gains a reference,
// otherwise a new item starts with one. Each call must be matched by a DeletePalette, and the
// handle must not be passed to DeleteObject directly.
HPALETTE TPaletteManager::CreatePalette(const TRGBQuads& colors, int32_t count) {
  // Keeps the loops and the entry copy below within the 256 colours of the table.
  count = std::clamp(count, 0, 256);
  uint32_t sum = uint32_t(count);
  // A cheap key that spares most full comparisons. Black and white give 2 + 0 + 765 = 767.
  // Different tables can share a sum, so the bytes are still compared before a hit is accepted.
  for (int32_t i = 0; i < count; ++i) sum += colors[i].rgbRed + colors[i].rgbGreen + colors[i].rgbBlue;
  for (int32_t i = 0; i < Items.Count(); ++i) {
    auto* item = static_cast<TPaletteItem*>(Items.Items(i));
    if (item->ColorSum == sum && item->ColorCount == count &&
        std::memcmp(item->Colors.data(), colors.data(), 4 * std::size_t(count)) == 0) {
      ++item->RefCount;
      return item->Palette;
    }
  }
  auto* item = new TPaletteItem(&Items);
  item->ColorSum = sum;
  item->Colors = colors;
  item->ColorCount = count;
  LOGPALETTE log;
  log.palVersion = 0x300;
  log.palNumEntries = uint16_t(count);
  const TPaletteEntries entries = RGBQuadsToPaletteEntries(colors);
  std::copy(entries.begin(), entries.begin() + count, log.palPalEntry);
  item->Palette = platform::CreatePalette(&log);
  item->RefCount = 1;
  return item->Palette;
}

// Gives back one reference and clears the caller's handle; the last reference deletes the item. A
// handle that is not in the cache is left as it was. The loop must stop after the delete, since
// the collection has changed under it.
void TPaletteManager::DeletePalette(HPALETTE& handle) {
  if (!handle) return;
  for (int32_t i = 0; i < Items.Count(); ++i) {
    auto* item = static_cast<TPaletteItem*>(Items.Items(i));
    if (item->Palette != handle) continue;
    handle = nullptr;
    if (--item->RefCount <= 0) delete item;
    return;
  }
}

TPaletteManager& PaletteManager() {
  static TPaletteManager manager;
  return manager;
}

// ---- Shared image -----------------------------------------------------------------------

TDIBSharedImage::TDIBSharedImage() { MakeEmpty(); }

TDIBSharedImage::~TDIBSharedImage() { FreeImage(); }

// Sets the fields of an image without pixels; Size 0 is what Duplicate recognises as empty. The
// info block still holds a zeroed header, so Header and BitmapInfo have something to point at.
// Nothing is released here, so an image in use has to go through FreeImage first.
void TDIBSharedImage::MakeEmpty() {
  BitCount = 0;
  Width = Height = WidthBytes = NextLine = Size = 0;
  PaletteCount = 0;
  PBits = TopPBits = nullptr;
  Compressed = false;
  MemoryImage = true;
  PixelFormat = MakePixelFormat(8, 8, 8);
  MakeGreyColorTable(ColorTable);
  BitmapInfoBlock.assign(sizeof(BITMAPINFOHEADER), 0);
  BitmapInfoSize = int32_t(sizeof(BITMAPINFOHEADER));
  ColorTablePos = BitmapInfoSize;
}

// Releases the palette reference, the device context with its bitmap, and the pixel memory. PBits
// and TopPBits are not reset, so a caller that keeps the object must follow with MakeEmpty or
// NewImage.
void TDIBSharedImage::FreeImage() {
  if (Palette) PaletteManager().DeletePalette(Palette);
  CloseBitmapDC(DC, OldHandle, Handle);
  Memory.clear();
  Memory.shrink_to_fit();
}

const BITMAPINFO* TDIBSharedImage::BitmapInfo() const {
  return reinterpret_cast<const BITMAPINFO*>(BitmapInfoBlock.data());
}

const BITMAPINFOHEADER& TDIBSharedImage::Header() const { return BitmapInfo()->bmiHeader; }

// Rebuilds this object as a blank image of the given layout. Depth and masks are checked before
// anything is released, so an unsupported format throws with the old image still intact. Only 16
// bits allows a choice of masks, 5-5-5 or 5-6-5; the other depths expect 8-8-8.
void TDIBSharedImage::NewImage(int32_t width, int32_t height, int32_t bitCount, const TDIBPixelFormat& pf,
                               const TRGBQuads& colorTable, bool memoryImage, bool compressed) {
  const TDIBPixelFormat f888 = MakePixelFormat(8, 8, 8);
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      if (!SameMasks(pf, f888)) throw EInvalidGraphicOperation(MsgBadPixelFormat);
      break;
    case 16:
      if (!SameMasks(pf, MakePixelFormat(5, 5, 5)) && !SameMasks(pf, MakePixelFormat(5, 6, 5)))
        throw EInvalidGraphicOperation(MsgBadPixelFormat);
      break;
    default:
      throw EInvalidGraphicOperation(Format(MsgBadBitCount, bitCount));
  }
  FreeImage();
  BitCount = bitCount;
  Width = width;
  Height = height;
  PixelFormat = pf;
  ColorTable = colorTable;
  PaletteCount = bitCount <= 8 ? 1 << bitCount : 0;
  // DIB rows are padded to whole 4-byte units: 5 pixels at 24 bits need 15 bytes and take 16.
  WidthBytes = platform::DibWidthBytes(width, bitCount);
  // Rows are stored bottom-up, so stepping one picture row down means going back in memory.
  NextLine = -WidthBytes;
  Size = WidthBytes * height;
  // At 16 and 32 bits three 4-byte masks stand between the header and the colours. The block is 40
  // + 12 = 52 bytes there, and 40 + 4 * 256 = 1064 bytes at 8 bits.
  const bool masks = bitCount == 16 || bitCount == 32;
  ColorTablePos = int32_t(sizeof(BITMAPINFOHEADER)) + (masks ? 12 : 0);
  BitmapInfoSize = ColorTablePos + 4 * PaletteCount;
  BitmapInfoBlock.assign(std::size_t(BitmapInfoSize), 0);

  BITMAPINFOHEADER h;
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = uint16_t(bitCount);
  h.biCompression = masks                           ? BI_BITFIELDS
                    : (bitCount == 4 && compressed) ? BI_RLE4
                    : (bitCount == 8 && compressed) ? BI_RLE8
                                                    : BI_RGB;
  h.biSizeImage = uint32_t(Size);
  std::memcpy(BitmapInfoBlock.data(), &h, sizeof h);
  if (masks) {
    const uint32_t m[3] = {pf.RedMask, pf.GreenMask, pf.BlueMask};
    std::memcpy(BitmapInfoBlock.data() + sizeof h, m, sizeof m);
  }
  std::memcpy(BitmapInfoBlock.data() + ColorTablePos, colorTable.data(), 4 * std::size_t(PaletteCount));

  Compressed = h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
  // A DIB section cannot hold RLE data, so a compressed image is kept in plain memory whatever the
  // caller asked for.
  MemoryImage = memoryImage || Compressed;
  PaletteChanged = true;
  PBits = TopPBits = nullptr;
  if (Compressed) return;  // the reader supplies the RLE data
  if (MemoryImage) {
    Memory.assign(std::size_t(Size), 0);
    PBits = Memory.data();
  } else {
    void* bits = nullptr;
    Handle = CreateDIBSection(nullptr, BitmapInfo(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Handle) throw EOutOfResources(Format(MsgCannotMake, "DIB"));
    DC = OpenBitmapDC(Handle, OldHandle);
    PBits = static_cast<uint8_t*>(bits);
  }
  // The last row in memory is the top row of the picture: with 3 rows of 16 bytes it starts at
  // byte 32.
  TopPBits = PBits + std::ptrdiff_t(Height - 1) * WidthBytes;
}

// Makes this object an independent copy of another one. A compressed source stays compressed and
// therefore in memory, even when memoryImage is false; Decompress is the call that unpacks it.
void TDIBSharedImage::Duplicate(const TDIBSharedImage& source, bool memoryImage) {
  if (source.Size == 0) {
    FreeImage();
    MakeEmpty();
    MemoryImage = memoryImage;
    return;
  }
  if (source.Compressed) {
    NewImage(source.Width, source.Height, source.BitCount, source.PixelFormat, source.ColorTable, true, true);
    Memory = source.Memory;
    PBits = Memory.data();
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(BitmapInfoBlock.data());
    // NewImage entered the unpacked size, but SaveToStream takes the length of the data from this
    // field, so it must be the RLE length.
    h->biSizeImage = uint32_t(Memory.size());
    return;
  }
  NewImage(source.Width, source.Height, source.BitCount, source.PixelFormat, source.ColorTable, memoryImage, false);
  // Both images have the same size, depth and row padding, so the pixels can be copied in one
  // block.
  std::memcpy(PBits, source.PBits, std::size_t(Size));
}

// The source must be another object, because NewImage frees this object's own data before the
// source is decoded.
void TDIBSharedImage::Decompress(const TDIBSharedImage& source, bool memoryImage) {
  if (!source.Compressed) {
    Duplicate(source, memoryImage);
    return;
  }
  NewImage(source.Width, source.Height, source.BitCount, source.PixelFormat, source.ColorTable, memoryImage, false);
  DecodeRle(source.Memory.data(), source.Memory.size(), source.BitCount, Width, Height, PBits, std::size_t(WidthBytes));
}

// The palette is made on first request and again after a colour change, with the old reference
// given back first. Depths above 8 bits have none and return null. The handle still belongs to the
// image, so callers must not delete it.
HPALETTE TDIBSharedImage::GetPalette() {
  if (PaletteCount == 0) return nullptr;
  if (PaletteChanged) {
    PaletteChanged = false;
    PaletteManager().DeletePalette(Palette);
    Palette = PaletteManager().CreatePalette(ColorTable, PaletteCount);
  }
  return Palette;
}

// The colours exist in up to three places that have to agree: the ColorTable field, the section's
// device context that GDI draws with, and the info block that is saved and passed to
// StretchDIBits. The cached palette is only marked stale here.
void TDIBSharedImage::SetColorTable(const TRGBQuads& table) {
  ColorTable = table;
  PaletteChanged = true;
  if (Size > 0 && PaletteCount > 0) {
    if (DC) SetDIBColorTable(DC, 0, 256, ColorTable.data());
    std::memcpy(BitmapInfoBlock.data() + ColorTablePos, ColorTable.data(), 4 * std::size_t(PaletteCount));
  }
}

// ---- The empty image and registration -----------------------------------------------------

namespace {

TDIBSharedImage* EmptyImage() {
  // Held once by the program itself, so it is never freed while the program runs.
  static TDIBSharedImage* empty = [] {
    auto* e = new TDIBSharedImage;
    e->Reference();
    return e;
  }();
  return empty;
}

}  // namespace

void RegisterDIBFileFormats() {
  static const bool done = [] {
    TPicture::RegisterFileFormat("dib", "Device Independent Bitmap", [] { return std::make_unique<TDIB>(); });
    if (!TPicture::FileFormatKnown("bmp"))
      TPicture::RegisterFileFormat("bmp", "Bitmaps", [] { return std::make_unique<TBitmap>(); });
    return true;
  }();
  (void)done;
}

namespace {
const bool kRegistered = (RegisterDIBFileFormats(), true);
}

// ---- TDIB -----------------------------------------------------------------------------------

TDIB::TDIB() {
  (void)kRegistered;
  // From here on image_ is never null, which the other methods rely on when they use it unchecked.
  SetImage(EmptyImage());
  MakeGreyColorTable(ColorTable);
  PixelFormat = MakePixelFormat(8, 8, 8);
}

TDIB::~TDIB() {
  // The canvas goes first, because it still holds the device context of the image released next.
  canvas_.reset();
  if (image_) image_->Release();
}

// The canvas lets go of the old context before the old image can be destroyed, and the new image
// is referenced before the old one is released. Public ColorTable and PixelFormat are overwritten
// too, so wishes set there but not yet applied are lost. A new image has no reference until this
// call, which is why its makers delete it themselves on an exception.
void TDIB::SetImage(TDIBSharedImage* value) {
  if (value == image_) return;
  if (canvas_) canvas_->SetHandle(nullptr);
  value->Reference();
  if (image_) image_->Release();
  image_ = value;
  if (canvas_) canvas_->SetHandle(image_->DC);
  ColorTable = image_->ColorTable;
  PixelFormat = image_->PixelFormat;
  BitCount_ = image_->BitCount;
  Height_ = image_->Height;
  NextLine_ = image_->NextLine;
  PixelFormat_ = image_->PixelFormat;
  PBits_ = image_->PBits;
  Size_ = image_->Size;
  TopPBits_ = image_->TopPBits;
  Width_ = image_->Width;
  WidthBytes_ = image_->WidthBytes;
}

// Must run before each write to the image. Nothing happens when this DIB is the sole holder of an
// uncompressed image that suits the access: any kind for pixels, a section for canvas drawing.
// Otherwise a copy replaces it, so another DIB sharing the old image keeps its picture. Pointers
// into the old pixels are not valid for the new image.
void TDIB::Changing(bool pixelAccess) {
  if (image_->RefCount == 1 && !image_->Compressed && (pixelAccess || !image_->MemoryImage)) return;
  auto* copy = new TDIBSharedImage;
  try {
    copy->Decompress(*image_, image_->MemoryImage && pixelAccess);
  } catch (...) {
    delete copy;
    throw;
  }
  SetImage(copy);
}

// A compressed image is always a memory image, so this also unpacks RLE data.
void TDIB::MakeDIBSection() {
  if (!image_->MemoryImage) return;
  auto* copy = new TDIBSharedImage;
  try {
    copy->Decompress(*image_, false);
  } catch (...) {
    delete copy;
    throw;
  }
  SetImage(copy);
}

namespace {

// The DIB's canvas: whenever it has no context (the image became a plain memory
// image), asking for one turns the image into a DIB section.
class TDIBCanvas : public TCanvas {
 public:
  explicit TDIBCanvas(TDIB* dib) : dib_(dib) {}

 protected:
  void CreateHandle() override { dib_->MakeDIBSection(); }

 private:
  TDIB* dib_;
};

}  // namespace

TCanvas* TDIB::Canvas() {
  if (!canvas_) {
    MakeDIBSection();
    canvas_ = std::make_unique<TDIBCanvas>(this);
    canvas_->SetHandle(image_->DC);
    // GDI draws through a device context, so the request is made without pixel access and ends
    // with a private section, not a memory copy.
    canvas_->OnChanging = [this] { Changing(false); };
  }
  return canvas_.get();
}

void TDIB::Clear() {
  SetImage(EmptyImage());
  Changed();
}

// Replaces the image by a blank one; the old pixels are not carried over. The masks come from the
// public PixelFormat, which must be set beforehand when a 16-bit layout is wanted, and a change of
// masks alone is enough to rebuild. A width or height below 1 clears the DIB.
void TDIB::SetSize(int32_t width, int32_t height, int32_t bitCount) {
  if (width == Width_ && height == Height_ && bitCount == BitCount_ && SameMasks(PixelFormat, PixelFormat_)) return;
  if (width < 1 || height <= 0) {
    Clear();
    return;
  }
  auto* image = new TDIBSharedImage;
  try {
    image->NewImage(width, height, bitCount, PixelFormat, ColorTable, image_->MemoryImage, false);
  } catch (...) {
    delete image;
    throw;
  }
  SetImage(image);
  Changed();
}

void TDIB::SetWidth(int32_t value) {
  if (value <= 0)
    Clear();
  else if (Empty())
    SetSize(value, Max(Height_, 1), 8);
  else
    SetSize(value, Height_, BitCount_);
}

void TDIB::SetHeight(int32_t value) {
  if (value <= 0)
    Clear();
  else if (Empty())
    SetSize(Max(Width_, 1), value, 8);
  else
    SetSize(Width_, value, BitCount_);
}

void TDIB::SetPixel(int32_t x, int32_t y, uint32_t value) {
  // This may replace the image, so the row pointer has to be fetched after it. It also runs for
  // points outside the picture, which then change no pixel.
  Changing(true);
  if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
  uint8_t* row = ScanLine(y);
  switch (BitCount_) {
    case 32:
      std::memcpy(row + 4 * x, &value, 4);
      break;
    case 24:
      // The value is written from its high byte down: 0x332211 is stored as 33, 22, 11. Its lowest
      // byte thus becomes red, which a 24-bit DIB row keeps last.
      row[3 * x] = uint8_t(value >> 16);
      row[3 * x + 1] = uint8_t(value >> 8);
      row[3 * x + 2] = uint8_t(value);
      break;
    case 16: {
      const uint16_t v = uint16_t(value);
      std::memcpy(row + 2 * x, &v, 2);
      break;
    }
    case 8:
      row[x] = uint8_t(value);
      break;
    case 4:
      // Two pixels share a byte with the left one in the high half: x = 5 is the low half of byte
      // 2.
      row[x / 2] = (x & 1) ? uint8_t((row[x / 2] & 0xF0) | (value & 0x0F))
                           : uint8_t((row[x / 2] & 0x0F) | ((value & 0x0F) << 4));
      break;
    case 1: {
      // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
      const uint8_t bit = uint8_t(0x80 >> (x & 7));
      row[x / 8] = (value & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
      break;
    }
  }
}

void TDIB::UpdatePalette() {
  if (std::memcmp(ColorTable.data(), image_->ColorTable.data(), sizeof(TRGBQuads)) == 0) return;
  // Changing may swap the image, and SetImage then loads that image's colours into ColorTable, so
  // the wanted ones are kept aside and put back.
  const TRGBQuads wanted = ColorTable;
  Changing(true);
  ColorTable = wanted;
  image_->SetColorTable(ColorTable);
  Changed();
}

HPALETTE TDIB::Palette() const { return image_->GetPalette(); }

// Takes over the handle and deletes it once the colours are read, so the caller must not use it
// again. The entries start at zero, so a palette with fewer than 256 colours leaves the rest
// black.
void TDIB::SetPalette(HPALETTE value) {
  if (!value) return;
  TPaletteEntries entries{};
  GetPaletteEntries(value, 0, 256, entries.data());
  DeleteObject(value);
  ColorTable = PaletteEntriesToRGBQuads(entries);
  UpdatePalette();
}

void TDIB::Draw(TCanvas* canvas, const RECT& rect) {
  if (Empty() || !canvas) return;
  HDC dc = canvas->Handle();
  if (!dc) return;
  HPALETTE oldPalette = nullptr;
  if (image_->PaletteCount > 0) {
    oldPalette = SelectPalette(dc, image_->GetPalette(), false);
    RealizePalette(dc);
  }
  // This mode drops surplus rows and columns when shrinking instead of merging them. The previous
  // mode and palette are put back at the end, since the context belongs to the caller.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  // A memory image has no device context, so its bits go out with their info block; a section can
  // be copied from context to context.
  if (image_->MemoryImage) {
    StretchDIBits(dc, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, Width_, Height_, image_->PBits,
                  image_->BitmapInfo(), DIB_RGB_COLORS, canvas->CopyMode);
  } else {
    StretchBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), image_->DC, 0, 0, Width_, Height_,
               canvas->CopyMode);
  }
  SetStretchBltMode(dc, oldMode);
  if (oldPalette) SelectPalette(dc, oldPalette, false);
}

void TDIB::Assign(const TPicture* source) {
  if (!source || !source->Graphic())
    Clear();
  else
    Assign(source->Graphic());
}

void TDIB::Assign(const TGraphic* source) {
  if (!source) {
    Clear();
    return;
  }
  if (source == this) return;
  if (auto dib = dynamic_cast<const TDIB*>(source)) {
    // No pixels are copied; both DIBs hold the same image until one of them is changed.
    SetImage(dib->image_);
    Changed();
    return;
  }
  if (auto bmp = dynamic_cast<const TBitmap*>(source)) {
    if (HPALETTE pal = bmp->Palette()) {
      TPaletteEntries entries{};
      GetPaletteEntries(pal, 0, 256, entries.data());
      ColorTable = PaletteEntriesToRGBQuads(entries);
      UpdatePalette();
    }
    DIBSECTION ds;
    // The answer tells the kind of bitmap: the size of a BITMAP for a device-dependent one, where
    // only dsBm is filled in, or the size of a DIBSECTION, where the channel masks are present
    // too.
    const int answer = GetObject(bmp->Handle(), int(sizeof ds), &ds);
    int32_t bits = 0;
    if (answer == int(sizeof(BITMAP))) {
      bits = ds.dsBm.bmBitsPixel;
      PixelFormat = bits == 16 ? MakePixelFormat(5, 5, 5) : MakePixelFormat(8, 8, 8);
    } else if (answer == int(sizeof(DIBSECTION))) {
      bits = ds.dsBm.bmBitsPixel;
      PixelFormat = bits >= 9 && bits <= 23
                        ? PixelFormatFromMasks(ds.dsBitfields[0], ds.dsBitfields[1], ds.dsBitfields[2])
                        : MakePixelFormat(8, 8, 8);
    } else {
      return;
    }
    SetSize(ds.dsBm.bmWidth, ds.dsBm.bmHeight, bits);
    if (Empty()) return;
    // SetSize returns early when the layout already fits, and the image may then still be shared.
    // Without this call the memset would wipe the picture of other DIBs as well.
    Changing(true);
    std::memset(PBits_, 0, std::size_t(Size_));
    Canvas()->Draw(0, 0, const_cast<TBitmap*>(bmp));
    return;
  }
  // Other graphics offer no pixel layout to take over, so they are drawn onto a zeroed 24-bit
  // picture of their size.
  SetSize(source->Width(), source->Height(), 24);
  if (Empty()) return;
  Changing(true);
  std::memset(PBits_, 0, std::size_t(Size_));
  Canvas()->Draw(0, 0, const_cast<TGraphic*>(source));
}

// ---- Reading and writing ------------------------------------------------------------------

void TDIB::LoadFromStream(TStream& stream) {
  const int64_t start = stream.Position();
  uint8_t fileHeader[14];
  const int64_t got = stream.Read(fileHeader, 14);
  // An empty stream is not an error and leaves the current picture in place.
  if (got == 0) return;
  if (got < 14 || fileHeader[0] != 'B' || fileHeader[1] != 'M') throw EInvalidGraphic(MsgBadDIB);
  // Where the pixels start; 0, as some writers leave it, means right after the colours.
  const uint32_t offBits = TByteReader(std::span<const uint8_t>(fileHeader + 10, 4)).U32();
  // The offset counts from the file header, so a picture inside a longer stream works: start 100
  // and offset 1078 give position 1178. The value -1 means the pixels follow the colour table.
  ReadImage(stream, offBits == 0 ? -1 : start + int64_t(offBits));
}

void TDIB::ReadData(TStream& stream) { ReadImage(stream, -1); }

// The file is read into a separate image that is taken over only on success, so a damaged one
// leaves the current picture untouched.
void TDIB::ReadImage(TStream& stream, int64_t pixelsAt) {
  auto* image = new TDIBSharedImage;
  try {
    ReadBody(stream, *image, pixelsAt);
  } catch (...) {
    delete image;
    throw;
  }
  SetImage(image);
  Changed();
}

namespace {

// The fields of an info header of any of the sizes the format has had.
struct TInfoHeader {
  int32_t Width = 0, Height = 0, BitCount = 0;
  uint32_t Compression = BI_RGB, ColorsUsed = 0, SizeImage = 0;
  int32_t EntryBytes = 4;  // of a colour table entry
  bool Masks = false;      // the three channel masks below were given
  uint32_t ChannelMasks[3] = {};
};

// 12 (core), 40 (info, masks after it), 52 and 56 (masks inside), 108 and 124
// (masks, colour space and profile inside; only the masks are used).
bool KnownHeaderSize(uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Expects the stream just after the 4-byte size field and leaves it at the colour table, having
// also read masks that follow a 40-byte header.
TInfoHeader ReadInfoHeader(TStream& stream, uint32_t headerSize) {
  auto fail = [] { throw EInvalidGraphic(MsgBadDIB); };
  TInfoHeader h;
  if (!KnownHeaderSize(headerSize)) fail();
  // The largest accepted header has 124 bytes, of which 4 are already read.
  uint8_t b[120] = {};
  if (!stream.ReadBuffer(b, headerSize - 4)) fail();
  TByteReader r(b);
  // The oldest header has 16-bit sides, 3-byte colours and no compression field, so the remaining
  // members keep their defaults.
  if (headerSize == 12) {
    h.Width = r.U16();
    h.Height = r.U16();
    r.U16();  // planes
    h.BitCount = r.U16();
    h.EntryBytes = 3;
    return h;
  }
  h.Width = r.I32();
  h.Height = r.I32();
  r.U16();  // planes
  h.BitCount = r.U16();
  h.Compression = r.U32();
  h.SizeImage = r.U32();
  r.I32(), r.I32();  // resolution
  h.ColorsUsed = r.U32();
  r.U32();  // important colours
  if (h.Compression != BI_BITFIELDS) return h;
  h.Masks = true;
  if (headerSize > 40) {
    for (uint32_t& m : h.ChannelMasks) m = r.U32();
    return h;
  }
  uint8_t m[12];
  if (!stream.ReadBuffer(m, 12)) fail();
  TByteReader mr(m);
  for (uint32_t& mask : h.ChannelMasks) mask = mr.U32();
  return h;
}

// The channels of a bit-field picture moved from where its masks put them to where
// `format` has them (same widths): a blue-green-red 5-6-5 or an XBGR file then
// keeps its colours.
void MoveChannelsIntoPlace(TDIBSharedImage& image, const uint32_t (&masks)[3], const TDIBPixelFormat& format) {
  const uint32_t target[3] = {format.RedMask, format.GreenMask, format.BlueMask};
  if (std::equal(masks, masks + 3, target)) return;
  int32_t shift[3], targetShift[3];
  uint32_t width[3];
  for (int c = 0; c < 3; ++c) {
    // An empty mask would count 32 zero bits, and shifting a 32-bit value by 32 is undefined.
    shift[c] = masks[c] == 0 ? 0 : std::countr_zero(masks[c]);
    // No such test is needed here, because NewImage has accepted the format and its three masks
    // all have bits.
    targetShift[c] = std::countr_zero(target[c]);
    width[c] = target[c] >> targetShift[c];
  }
  const int32_t bytes = image.BitCount / 8;
  for (int32_t y = 0; y < image.Height; ++y) {
    uint8_t* row = image.PBits + std::ptrdiff_t(y) * image.WidthBytes;
    for (int32_t x = 0; x < image.Width; ++x) {
      uint8_t* at = row + std::ptrdiff_t(x) * bytes;
      uint32_t pixel = 0;
      for (int32_t i = 0; i < bytes; ++i) pixel |= uint32_t(at[i]) << (8 * i);
      uint32_t moved = 0;
      // In a 5-6-5 file with red lowest, pixel 0x001F has red 31. It is cut out with shift 0 and
      // put back at bit 11, giving 0xF800.
      for (int c = 0; c < 3; ++c) moved |= (((pixel & masks[c]) >> shift[c]) & width[c]) << targetShift[c];
      for (int32_t i = 0; i < bytes; ++i) at[i] = uint8_t(moved >> (8 * i));
    }
  }
}

// A size the reader takes: a damaged file may carry any, refused before anything
// is allocated or decoded.
bool SizeReadable(const TInfoHeader& h) {
  // A negative height marks a top-down picture and is allowed. INT32_MIN has no positive
  // counterpart, so it is refused before std::abs sees it.
  return h.Width > 0 && h.Height != 0 && h.Height != INT32_MIN && PictureSizeAllowed(h.Width, std::abs(h.Height));
}

}  // namespace

// Reads only the headers, without colours or pixels, and reports a top-down picture with a
// positive height. The 18 bytes are the 14-byte file header and the size field that ReadInfoHeader
// expects to be consumed.
platform::SIZE ReadDIBFileSize(TStream& stream) {
  uint8_t headers[18];
  if (!stream.ReadBuffer(headers, 18) || headers[0] != 'B' || headers[1] != 'M') throw EInvalidGraphic(MsgBadDIB);
  const TInfoHeader h = ReadInfoHeader(stream, TByteReader(std::span<const uint8_t>(headers + 14, 4)).U32());
  if (!SizeReadable(h)) throw EInvalidGraphic(MsgBadDIB);
  return {h.Width, std::abs(h.Height)};
}

// Fills a fresh image in file order: header, checks, colours, then pixels. The new image keeps the
// storage kind of the current one unless RLE forces plain memory.
void TDIB::ReadBody(TStream& stream, TDIBSharedImage& image, int64_t pixelsAt) const {
  const bool memoryImage = image_->MemoryImage;
  auto fail = [] { throw EInvalidGraphic(MsgBadDIB); };
  uint8_t sizeBytes[4];
  const int64_t got = stream.Read(sizeBytes, 4);
  if (got == 0) {
    image.MemoryImage = memoryImage;
    return;  // the empty image
  }
  if (got < 4) fail();
  const TInfoHeader h = ReadInfoHeader(stream, TByteReader(sizeBytes).U32());
  const int32_t width = h.Width, height = h.Height, bitCount = h.BitCount;
  const uint32_t compression = h.Compression;
  if (!SizeReadable(h)) fail();
  if ((compression == BI_RLE8 && bitCount != 8) || (compression == BI_RLE4 && bitCount != 4)) fail();
  // Higher values stand for contents such as embedded JPEG or PNG, which are not decoded here.
  if (compression > BI_BITFIELDS) fail();
  // The pixels may not start inside the headers.
  const int64_t headersEnd = stream.Position();
  if (pixelsAt >= 0 && (pixelsAt < headersEnd || pixelsAt > stream.Size())) fail();

  const TDIBPixelFormat format = h.Masks ? PixelFormatFromMasks(h.ChannelMasks[0], h.ChannelMasks[1], h.ChannelMasks[2])
                                 : bitCount == 16 ? MakePixelFormat(5, 5, 5)
                                                  : MakePixelFormat(8, 8, 8);

  uint32_t colors = h.ColorsUsed;
  // Zero means a full table for the depth, so 16 entries at 4 bits. Above 8 bits it means no
  // table, though a file may still carry one that has to be read past.
  if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
  const uint32_t kept = std::min<uint32_t>(colors, 256);
  TRGBQuads table{};
  for (uint32_t i = 0; i < kept; ++i) {
    uint8_t e[4] = {};
    if (!stream.ReadBuffer(e, h.EntryBytes)) fail();
    table[i] = h.EntryBytes == 3 ? MakeRGBQuad(e[2], e[1], e[0]) : RGBQUAD{e[0], e[1], e[2], e[3]};
  }
  // Entries beyond 256 are skipped, so that the pixels are not read from the table.
  const int64_t excess = int64_t(colors - kept) * h.EntryBytes;
  if (excess > stream.Remaining()) fail();
  stream.SetPosition(stream.Position() + excess);
  // The file header tells where the pixels are: after a gap, or after a longer
  // table than the colours in use.
  if (pixelsAt >= 0) stream.SetPosition(pixelsAt);

  const bool compressed = compression == BI_RLE8 || compression == BI_RLE4;
  image.NewImage(width, std::abs(height), bitCount, format, table, memoryImage, compressed);

  if (compressed) {
    // The length comes from the file, so it is checked against the limit and the bytes left before
    // memory is reserved for it.
    if (h.SizeImage > kMaxRleBytes || int64_t(h.SizeImage) > stream.Remaining()) fail();
    image.Memory.assign(h.SizeImage, 0);
    if (!stream.ReadBuffer(image.Memory.data(), h.SizeImage)) fail();
    image.PBits = image.Memory.data();
    reinterpret_cast<BITMAPINFOHEADER*>(image.BitmapInfoBlock.data())->biSizeImage = h.SizeImage;
    return;
  }
  if (image.Size > stream.Remaining()) fail();
  // A positive height means bottom-up rows, the same order as in memory, so one read is enough.
  // Top-down rows are placed singly from TopPBits backwards: of three rows, the first in the file
  // goes last in memory.
  if (height > 0) {
    if (!stream.ReadBuffer(image.PBits, image.Size)) fail();
  } else {
    for (int32_t y = 0; y < image.Height; ++y)
      if (!stream.ReadBuffer(image.TopPBits + std::ptrdiff_t(y) * image.NextLine, image.WidthBytes)) fail();
  }
  if (h.Masks) MoveChannelsIntoPlace(image, h.ChannelMasks, format);
}

void TDIB::SaveToStream(TStream& stream) const {
  if (Empty()) return;
  // This field is the number of bytes WriteBody puts after the info block, the RLE length for a
  // compressed image.
  const uint32_t imageSize = image_->Header().biSizeImage;
  TByteWriter w;
  w.U8('B');
  w.U8('M');
  w.U32(uint32_t(image_->BitmapInfoSize) + 14 + imageSize);
  w.U16(0);
  w.U16(0);
  // The pixels start after the 14-byte file header and the info block: at 8 bits that is 14 + 1064
  // = 1078.
  w.U32(uint32_t(image_->BitmapInfoSize) + 14);
  stream.WriteBuffer(w.Data().data(), int64_t(w.Data().size()));
  WriteBody(stream);
}

void TDIB::WriteData(TStream& stream) const { WriteBody(stream); }

void TDIB::LoadFromClipboardFormat(uint16_t, HGLOBAL data, HPALETTE) {
  // Clipboard data has no file header and thus no pixel offset, so the pixels are taken to follow
  // the colours directly.
  TGlobalMemoryStream s(data);
  ReadData(s);
}

void TDIB::SaveToClipboardFormat(uint16_t& format, HGLOBAL& data, HPALETTE& palette) const {
  // The body is written to a stream first because its length is needed to allocate the global
  // block. That block is handed to the caller through data and is not freed here.
  TMemoryStream body;
  WriteBody(body);
  format = CF_DIB;
  palette = nullptr;
  data = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t(body.Size()));
  if (!data) throw Exception("Out of memory");
  TGlobalMemoryStream s(data);
  s.WriteBuffer(body.Bytes().data(), body.Size());
}

void TDIB::WriteBody(TStream& stream) const {
  if (Empty()) return;
  stream.WriteBuffer(image_->BitmapInfoBlock.data(), image_->BitmapInfoSize);
  const int64_t bytes = image_->Compressed ? int64_t(image_->Memory.size()) : image_->Size;
  stream.WriteBuffer(image_->PBits, bytes);
}

// ---- Paint box ------------------------------------------------------------------------------

TCustomDXPaintBox::TCustomDXPaintBox() = default;

void TCustomDXPaintBox::SetFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  if (OnInvalidate) OnInvalidate();
}

RECT TCustomDXPaintBox::DrawRect() {
  const int32_t dw = dib_.Width(), dh = dib_.Height();
  int32_t w = dw, h = dh;
  auto scaled = [&] {
    // The smaller ratio makes both sides fit: 200 x 100 in a 100 x 100 area scales by 0.5 to 100 x
    // 50, and centring then puts it at y = 25. Both picture sides must be above 0, which Paint
    // ensures by returning early for an empty DIB.
    const double s = std::min(double(ClientWidth) / dw, double(ClientHeight) / dh);
    w = int32_t(std::lround(dw * s));
    h = int32_t(std::lround(dh * s));
  };
  // Automatic stretching takes precedence over the other mode and only shrinks, so a picture that
  // already fits keeps its size.
  if (autoStretch_) {
    if (dw > ClientWidth || dh > ClientHeight) scaled();
  } else if (stretch_) {
    if (keepAspect_)
      scaled();
    else
      w = ClientWidth, h = ClientHeight;
  }
  // Signed halving: a picture larger than the client area is centred with a
  // negative offset rather than pushed far away.
  const int32_t x = center_ ? (ClientWidth - w) / 2 : 0;
  const int32_t y = center_ ? (ClientHeight - h) / 2 : 0;
  return Bounds(x, y, w, h);
}

void TCustomDXPaintBox::Paint(TCanvas* canvas) {
  if (!canvas) return;
  // The dashed outline is drawn before the test for an empty picture, so a box without one can
  // still be seen at design time.
  if (Designing) {
    canvas->Pen.Style = TPenStyle::psDash;
    canvas->Brush.Style = TBrushStyle::bsClear;
    canvas->Rectangle(0, 0, ClientWidth, ClientHeight);
  }
  if (dib_.Empty()) return;
  canvas->StretchDraw(DrawRect(), &dib_);
}
