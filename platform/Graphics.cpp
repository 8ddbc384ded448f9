/*
 * Gives drawing code a canvas with font, brush and pen settings on top of device contexts, and a
 * bitmap class that owns its pixels and lends them out through such a canvas. Drawing calls go
 * through Prepare, which announces the change, selects the current settings and returns the
 * context; after drawing, Changed reports the result. Measuring and reading use Handle alone and
 * announce nothing. Bitmaps keep handle, context and canvas in step whenever their size or depth
 * changes. Files are read by classes looked up by extension, and TBitmap streams itself through
 * the one registered as "dib".
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/Exceptions.h"
#include "platform/TextCase.h"

using namespace platform;

// Negative values name a system colour by their low byte: 0x80000005 asks GetSysColor for 5.
// Others are plain colours whose top byte is dropped.
COLORREF ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return COLORREF(color) & 0xFFFFFF;
}

// ---- Font, brush, pen -------------------------------------------------------------------
// Handles are shared by settings and live as long as the program, so a context can
// never hold a deleted one.

int32_t TFont::Size() const { return -(Height * 72 + (Height < 0 ? -48 : 48)) / 96; }

// The inverse of Size for positive points: 8 points give -(768 + 36) / 72 = -11, which Size turns
// back into 8. The height is negative, which in GDI stands for character height without the
// internal leading.
void TFont::SetSize(int32_t points) { Height = -(points * 96 + 36) / 72; }

HFONT TFont::Handle() const {
  using Key = std::tuple<std::string, int32_t, uint8_t, int32_t>;
  static auto& fonts = *new std::map<Key, HFONT>;  // never freed: contexts may still hold them
  // Bold and italic are the styles that make a difference to the font created, so the others are
  // masked out and do not cause duplicate entries.
  HFONT& f = fonts[Key{Name, Height, uint8_t(Style & (fsBold | fsItalic)), Escapement}];
  if (!f) {
    LOGFONT l;
    l.lfHeight = Height;
    l.lfEscapement = l.lfOrientation = Escapement;
    l.lfWeight = (Style & fsBold) ? 700 : 400;
    l.lfItalic = (Style & fsItalic) ? 1 : 0;
    std::strncpy(l.lfFaceName, Name.c_str(), LF_FACESIZE - 1);
    f = CreateFontIndirect(&l);
  }
  return f;
}

// A pattern made from a bitmap belongs to this brush and is valid until the next call replaces it.
// Brushes made from style and colour are shared and stay valid.
HBRUSH TBrush::Handle() const {
  if (Bitmap && !Bitmap->Empty()) {
    // A pattern is a snapshot: made anew each time, since the picture may have changed.
    pattern_.reset(CreatePatternBrush(Bitmap->Handle()));
    if (pattern_) return pattern_.get();
  }
  if (Style == TBrushStyle::bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  static auto& brushes = *new std::map<std::pair<TBrushStyle, COLORREF>, HBRUSH>;
  // The key holds the resolved colour, so a system colour that changes leads to another brush
  // instead of a stale one.
  HBRUSH& b = brushes[{Style, ColorToRGB(Color)}];
  if (!b)
    b = Style == TBrushStyle::bsSolid
            ? CreateSolidBrush(ColorToRGB(Color))
            : CreateHatchBrush(int(Style) - int(TBrushStyle::bsHorizontal) + HS_HORIZONTAL, ColorToRGB(Color));
  return b;
}

// Shares pens by style, width and resolved colour. Styles other than clear, dash and dot are drawn
// solid.
HPEN TPen::Handle() const {
  static auto& pens = *new std::map<std::tuple<int, int32_t, COLORREF>, HPEN>;
  const int style = Style == TPenStyle::psClear  ? PS_NULL
                    : Style == TPenStyle::psDash ? PS_DASH
                    : Style == TPenStyle::psDot  ? PS_DOT
                                                 : PS_SOLID;
  HPEN& p = pens[{style, Width, ColorToRGB(Color)}];
  if (!p) p = CreatePen(style, Width, ColorToRGB(Color));
  return p;
}

// ---- Canvas -----------------------------------------------------------------------------

HDC TCanvas::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

// Selects all settings afresh for each drawing call, so a changed font, brush or pen takes effect
// without further notice to the context. Returns null when there is no context, and callers then
// skip both drawing and Changed.
HDC TCanvas::Prepare() {
  // Comes before the context is fetched, so a handler that gives the canvas another context still
  // has its effect on this drawing.
  if (OnChanging) OnChanging();
  HDC dc = Handle();
  if (!dc) return nullptr;
  SelectObject(dc, Font.Handle());
  SelectObject(dc, Brush.Handle());
  SelectObject(dc, Pen.Handle());
  SetTextColor(dc, ColorToRGB(Font.Color));
  // Text cells take the brush: a clear brush leaves the background as it is. Hatches
  // and patterns keep the context's background colour, which their owner may have set.
  const bool clear = Brush.Style == TBrushStyle::bsClear && !Brush.Bitmap;
  SetBkMode(dc, clear ? TRANSPARENT : OPAQUE);
  if (Brush.Style == TBrushStyle::bsSolid && !Brush.Bitmap) SetBkColor(dc, ColorToRGB(Brush.Color));
  return dc;
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  if (HDC dc = Prepare()) {
    platform::TextOut(dc, x, y, text.data(), int(text.size()));
    Changed();
  }
}

// Selects the font alone and does not go through Prepare: measuring changes no pixels and must not
// raise OnChanging.
int32_t TCanvas::TextWidth(const std::string& text) {
  HDC dc = Handle();
  if (!dc) return 0;
  SelectObject(dc, Font.Handle());
  SIZE s;
  GetTextExtentPoint32(dc, text.data(), int(text.size()), &s);
  return s.cx;
}

int32_t TCanvas::TextHeight(const std::string& text) {
  HDC dc = Handle();
  if (!dc) return 0;
  SelectObject(dc, Font.Handle());
  SIZE s;
  GetTextExtentPoint32(dc, text.data(), int(text.size()), &s);
  return s.cy;
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (HDC dc = Prepare()) {
    platform::Rectangle(dc, left, top, right, bottom);
    Changed();
  }
}

void TCanvas::FillRect(const RECT& rect) {
  if (HDC dc = Prepare()) {
    // Takes the brush that Prepare has just selected. Asking Brush.Handle again would rebuild a
    // bitmap pattern and replace the one in use.
    platform::FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, 2)));
    Changed();
  }
}

void TCanvas::FrameRect(const RECT& rect) {
  if (HDC dc = Prepare()) {
    platform::FrameRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, 2)));
    Changed();
  }
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (HDC dc = Prepare()) {
    platform::Ellipse(dc, left, top, right, bottom);
    Changed();
  }
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
  if (HDC dc = Prepare()) {
    platform::Polygon(dc, points.data(), int(points.size()));
    Changed();
  }
}

void TCanvas::Polyline(const std::vector<POINT>& points) {
  if (HDC dc = Prepare()) {
    platform::Polyline(dc, points.data(), int(points.size()));
    Changed();
  }
}

// Narrows the clip and remembers the former one for PopClip. An entry is stored even without a
// context, so that pushes and pops stay paired.
void TCanvas::PushClip(const RECT& rect) {
  HDC dc = Handle();
  SavedClip saved{false, RECT{}};
  if (dc) {
    saved.clipped = dc->clipped;
    saved.rect = dc->clip;
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  clips_.push_back(saved);
}

void TCanvas::PopClip() {
  if (clips_.empty()) return;
  const SavedClip saved = clips_.back();
  clips_.pop_back();
  HDC dc = Handle();
  if (!dc) return;
  // No clip and an empty clip are different states, so the flag decides whether to lift clipping
  // or to put a rectangle back.
  if (!saved.clipped) {
    SelectClipRgn(dc, nullptr);
    return;
  }
  HRGN region = CreateRectRgnIndirect(&saved.rect);
  SelectClipRgn(dc, region);
  // SelectClipRgn has copied the rectangle, so the region is no longer needed.
  DeleteObject(region);
}

// Moving changes no pixels, so neither OnChanging nor Changed is raised. The position is kept in
// the context, where the next LineTo picks it up.
void TCanvas::MoveTo(int32_t x, int32_t y) {
  if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  if (HDC dc = Prepare()) {
    platform::LineTo(dc, x, y);
    Changed();
  }
}

void TCanvas::Draw(int32_t x, int32_t y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  // Called for its announcement and selections; the graphic fetches the context from the canvas
  // itself.
  if (!Prepare()) return;
  graphic->Draw(this, rect);
  Changed();
}

// The source is just read, so it supplies its handle without an announcement. Source and
// destination sizes may differ, in which case the pixels are stretched.
void TCanvas::CopyRect(const RECT& dest, TCanvas* canvas, const RECT& source) {
  if (!canvas) return;
  HDC dc = Prepare();
  HDC src = canvas->Handle();
  if (!dc || !src) return;
  StretchBlt(dc, dest.left, dest.top, dest.Width(), dest.Height(), src, source.left, source.top, source.Width(),
             source.Height(), CopyMode);
  Changed();
}

namespace {

// A 32-bit work bitmap in a context of its own, freed with the object.
class TWorkBitmap {
 public:
  TWorkBitmap(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from top to bottom.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc_ = OpenBitmapDC(bitmap_, old_);
  }
  ~TWorkBitmap() { CloseBitmapDC(dc_, old_, bitmap_); }
  // A copy would free the same context and bitmap twice.
  TWorkBitmap(const TWorkBitmap&) = delete;
  TWorkBitmap& operator=(const TWorkBitmap&) = delete;
  // Null if the bitmap could not be created, so one check covers both.
  HDC Dc() const { return bitmap_ ? dc_ : nullptr; }
  HBITMAP Bitmap() const { return bitmap_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

// Copies the source area to a work bitmap, replaces the key colour there with the brush colour and
// stretches the result to the canvas. The detour leaves the source picture unchanged and does the
// comparison before stretching.
void TCanvas::BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& source, TColor color) {
  if (!bitmap || bitmap->Empty() || source.Empty()) return;
  HDC dc = Prepare();
  HDC src = bitmap->Canvas()->Handle();
  if (!dc || !src) return;
  TWorkBitmap work(source.Width(), source.Height());
  if (!work.Dc()) return;
  BitBlt(work.Dc(), 0, 0, source.Width(), source.Height(), src, source.left, source.top, SRCCOPY);
  // The key is compared as the picture holds it, so a colour the picture's format
  // rounds still matches.
  const PixelCodec sc = src->bitmap->Codec(), wc = work.Bitmap()->Codec();
  const uint32_t key = wc.Encode(sc.Decode(sc.Encode(ColorToRGB(color))));
  const uint32_t fill = wc.Encode(ColorToRGB(Brush.Color));
  GdiBitmap& w = *work.Bitmap();
  for (int y = 0; y < w.height; ++y)
    for (int x = 0; x < w.width; ++x)
      if (w.GetRaw(x, y) == key) w.SetRaw(x, y, fill);
  StretchBlt(dc, dest.left, dest.top, dest.Width(), dest.Height(), work.Dc(), 0, 0, source.Width(), source.Height(),
             SRCCOPY);
  Changed();
}

// Reading a pixel needs no Prepare. Without a context the result is CLR_INVALID, not a colour.
COLORREF TCanvas::Pixel(int32_t x, int32_t y) {
  HDC dc = Handle();
  return dc ? GetPixel(dc, x, y) : CLR_INVALID;
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (HDC dc = Prepare()) {
    platform::SetPixel(dc, x, y, ColorToRGB(color));
    Changed();
  }
}

// ---- Pictures -----------------------------------------------------------------------------

void TGraphic::Assign(const TGraphic* source) {
  if (source == this) return;
  throw Exception("Ein Bild einer anderen Klasse kann nicht übernommen werden");
}

void TGraphic::LoadFromFile(const std::string& path) {
  TFileStream s(path, TFileStream::fmOpenRead);
  LoadFromStream(s);
}

void TGraphic::SaveToFile(const std::string& path) const {
  TFileStream s(path, TFileStream::fmCreate);
  SaveToStream(s);
}

namespace {

struct TFileFormat {
  std::string description;
  TPicture::Factory factory;
};

// The table is built on first use, so formats can be registered during static initialisation
// whatever the order of the source files.
std::map<std::string, TFileFormat>& Formats() {
  static std::map<std::string, TFileFormat> formats;
  return formats;
}

// Case is ignored because names are stored in lower case as well. An unknown or empty extension
// throws unless it was registered.
std::unique_ptr<TGraphic> MakeFor(const std::string& extension) {
  auto it = Formats().find(AsciiLowerCase(extension));
  if (it == Formats().end()) throw EInvalidGraphic("Unbekannte Endung einer Bilddatei (." + extension + ")");
  return it->second.factory();
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, Factory factory) {
  // Registering an extension again replaces its earlier entry.
  Formats()[AsciiLowerCase(extension)] = TFileFormat{description, std::move(factory)};
}

bool TPicture::FileFormatKnown(const std::string& extension) { return Formats().count(AsciiLowerCase(extension)) != 0; }

void TPicture::LoadFromFile(const std::string& path) {
  // A dot counts only after the last slash: "pics.old/logo" has no extension, "pics.old/logo.png"
  // has "png".
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  const std::string ext =
      dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string() : path.substr(dot + 1);
  // Loaded into a new object first: if the extension is unknown or reading throws, the present
  // picture stays.
  std::unique_ptr<TGraphic> g = MakeFor(ext);
  g->LoadFromFile(path);
  graphic_ = std::move(g);
}

// ---- TBitmap ------------------------------------------------------------------------------

TBitmap::~TBitmap() {
  // The canvas goes first, so Release no longer has one to detach.
  canvas_.reset();
  Release();
  if (palette_) DeleteObject(palette_);
}

void TBitmap::Release() {
  // The canvas must let go of the context before it is closed, or it would keep a dead handle.
  if (canvas_) canvas_->SetHandle(nullptr);
  CloseBitmapDC(dc_, oldBitmap_, handle_);
  width_ = height_ = 0;
}

// Gives the bitmap a new size and depth; the old picture is lost. A depth of 0 means the display's
// format for a new bitmap, but accepts any present depth if the size is unchanged, and the pixels
// are then kept. A size without extent leaves the bitmap empty.
void TBitmap::SetSize(int32_t width, int32_t height, int32_t bitCount) {
  if (width == width_ && height == height_ && (bitCount == 0 || bitCount == bitCount_) && handle_) return;
  Release();
  if (width > 0 && height > 0) {
    if (bitCount == 0) {
      handle_ = CreateCompatibleBitmap(nullptr, width, height);
      bitCount_ = int32_t(DisplayFormat().bitCount);
    } else {
      // BITMAPINFO alone has no room for a full colour table, so header and 256 entries are laid
      // out one after the other and passed under its type.
      struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
      } info{};
      info.h.biWidth = width;
      info.h.biHeight = height;
      info.h.biBitCount = uint16_t(bitCount);
      // Indexed depths start with a grey ramp, entry i having level i.
      for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      handle_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr, nullptr, 0);
      bitCount_ = bitCount;
    }
    if (handle_) {
      width_ = width;
      height_ = height;
      dc_ = OpenBitmapDC(handle_, oldBitmap_);
    }
  }
  // An existing canvas stays valid for its users and is moved to the new context, or to null if
  // none was made.
  if (canvas_) canvas_->SetHandle(dc_);
  Changed();
}

bool TBitmap::Monochrome() const { return handle_ && handle_->Monochrome(); }

// Converts by copying into a bitmap of the other kind, then exchanges the bitmaps inside the same
// context. In GDI, a copy from colour to monochrome turns pixels of the source's background colour
// white and the rest black, which Mask relies on.
void TBitmap::SetMonochrome(bool value) {
  if (!handle_ || Monochrome() == value) return;
  HBITMAP target =
      value ? CreateBitmap(width_, height_, 1, 1, nullptr) : CreateCompatibleBitmap(nullptr, width_, height_);
  if (!target) return;
  HGDIOBJ old = nullptr;
  HDC dc = OpenBitmapDC(target, old);
  BitBlt(dc, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
  HBITMAP keep = nullptr;  // the new picture outlives its copying context
  CloseBitmapDC(dc, old, keep);
  // Take the new picture in place of the old one, keeping the canvas.
  SelectObject(dc_, oldBitmap_);
  DeleteObject(handle_);
  handle_ = target;
  oldBitmap_ = SelectObject(dc_, handle_);
  bitCount_ = value ? 1 : int32_t(DisplayFormat().bitCount);
  Changed();
}

// Leaves a monochrome picture in which pixels of the given colour are white and the others black.
void TBitmap::Mask(TColor color) {
  if (!handle_) return;
  // A monochrome picture would make the conversion below return at once, so it is turned into a
  // colour one first.
  if (Monochrome()) SetMonochrome(false);
  const COLORREF old = SetBkColor(dc_, ColorToRGB(color));
  SetMonochrome(true);
  // The context survived the conversion, so its former background colour can be put back.
  SetBkColor(dc_, old);
}

TColor TBitmap::TransparentColor() {
  if (!handle_) return clNone;
  // The bottom-left pixel serves as the transparent colour.
  return TColor(Canvas()->Pixel(0, height_ - 1));
}

// The canvas is made on demand and belongs to the bitmap; callers must not keep it longer than
// that.
TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    canvas_->SetHandle(dc_);
  }
  return canvas_.get();
}

void TBitmap::Draw(TCanvas* canvas, const RECT& rect) {
  if (!dc_ || !canvas) return;
  HDC dst = canvas->Handle();
  if (!dst) return;
  // When shrinking, this mode drops rows and columns instead of combining them, so no pixels are
  // merged. The target's own mode is put back after the copy.
  const int old = SetStretchBltMode(dst, COLORONCOLOR);
  StretchBlt(dst, rect.left, rect.top, rect.Width(), rect.Height(), dc_, 0, 0, width_, height_, canvas->CopyMode);
  SetStretchBltMode(dst, old);
}

// Takes ownership of the palette. Setting the same one again must not delete it, hence the
// comparison.
void TBitmap::SetPalette(HPALETTE palette) {
  if (palette_ && palette_ != palette) DeleteObject(palette_);
  palette_ = palette;
}

// Copies by drawing the source onto this bitmap, so other picture classes can be assigned as well.
// A null or empty source empties the bitmap.
void TBitmap::Assign(const TGraphic* source) {
  if (source == this) return;
  if (!source || source->Empty()) {
    Release();
    Changed();
    return;
  }
  const auto* b = dynamic_cast<const TBitmap*>(source);
  // One change for the whole copy, not one for the new size as well.
  std::function<void()> onChange = std::move(OnChange);
  // A moved-from std::function may still hold a target, so it is cleared explicitly to keep
  // SetSize silent.
  OnChange = nullptr;
  // Another bitmap passes on its depth, with the display's own depth given as 0 to get a
  // compatible bitmap. Other pictures are drawn at 24 bits.
  SetSize(source->Width(), source->Height(),
          b ? (b->bitCount_ == int32_t(DisplayFormat().bitCount) ? 0 : b->bitCount_) : 24);
  OnChange = std::move(onChange);
  if (!dc_) return;
  TCanvas* c = Canvas();
  const_cast<TGraphic*>(source)->Draw(c, RECT{0, 0, width_, height_});
  Changed();
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Fails with EInvalidGraphic unless a class is registered for "dib". The stream is read into
  // that object first, so an error while reading leaves this bitmap as it was.
  std::unique_ptr<TGraphic> reader = MakeFor("dib");
  reader->LoadFromStream(stream);
  Assign(reader.get());
}

void TBitmap::SaveToStream(TStream& stream) const {
  std::unique_ptr<TGraphic> writer = MakeFor("dib");
  // The writer takes a copy through its own Assign, which must accept a TBitmap.
  writer->Assign(this);
  writer->SaveToStream(stream);
}
