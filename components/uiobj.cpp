/*
 * Cuts one picture into a grid of cells and paints a chosen cell, or fills a panel behind its
 * caption. A change to a strip runs from its bitmap through BitmapChanged to OnChange; a
 * TUiPicClip passes it on as CM_STRIPCHANGED to the controls of its owner, and a TUiImage then
 * picks its active strip again and refreshes. Painting goes the other way: Paint asks CellToDraw
 * for a bitmap and DrawBitmap places it. Replacing a picture resets the grid, so rows and columns
 * are set after the picture. OnChange handlers capture this, so destructors clear them first.
 */
#include "components/uiobj.h"

#include <cstring>

#include "components/uiprocsGradient.h"
#include "components/uiprocsPicture.h"
#include "graphics/dx/DIB.h"
#include "platform/PixelFormat.h"

using platform::RECT;

namespace {

RECT At(int32_t x, int32_t y, int32_t w, int32_t h) { return RECT{x, y, x + w, y + h}; }

constexpr uint8_t kSignature11[6] = {5, 'P', 'C', 'P', '1', '1'};
constexpr uint8_t kSignature10[6] = {5, 'P', 'C', 'P', '1', '0'};
constexpr int64_t kOldHeaderOffset = 256;

}  // namespace

// ---- TUiClip ------------------------------------------------------------------------

TUiClip::TUiClip() : cellBitmap_(std::make_unique<TBitmap>()) { NewBitmap(); }

TUiClip::~TUiClip() { bitmap_->OnChange = nullptr; }

// Replaces the bitmap object, so a reference taken from Bitmap() ends here. It tells nobody;
// callers reset the grid and notify.
void TUiClip::NewBitmap() {
  if (bitmap_) bitmap_->OnChange = nullptr;
  bitmap_ = std::make_unique<TBitmap>();
  // Every picture the strip holds tells it of changes, also one made by Clear.
  bitmap_->OnChange = [this] { BitmapChanged(); };
}

// The declared size is cleared before ResetGrid reads BitmapWidth, or an emptied picture would
// fall back to it and keep a 1 x 1 grid.
void TUiClip::BitmapChanged() {
  declaredWidth_ = declaredHeight_ = 0;
  ResetGrid();
  Change();
}

void TUiClip::SetBitmap(const TBitmap* value) {
  if (value == bitmap_.get()) return;
  bitmap_->Assign(value);  // tells BitmapChanged
  ResetGrid();
  Change();
}

// Also frees the work bitmap, so a pointer from an earlier GetCell is dead afterwards.
void TUiClip::ResetGrid() {
  const uint16_t n = BitmapWidth() > 0 && BitmapHeight() > 0 ? 1 : 0;
  rows_ = columns_ = n;
  cellBitmap_ = std::make_unique<TBitmap>();
}

void TUiClip::Clear() {
  NewBitmap();
  declaredWidth_ = declaredHeight_ = 0;
  ResetGrid();
  Change();
}

// The field is rows_ with the height or columns_ with the width. With a height of 96, 4 rows give
// cells 24 high; 5 leaves a remainder of 1 and throws before the field is touched. Empty looks at
// the grid, so a strip with only a declared size can be regridded too.
void TUiClip::SetGrid(uint16_t& field, uint16_t value, int32_t size, const char* name) {
  if (Empty() || value == 0 || value == field) return;
  if (size % value != 0)
    throw EUiClipError(std::to_string(value) + " " + name + " teilen die " +
                       std::to_string(size) + " Bildpunkte des Bildes nicht");
  field = value;
  Change();
}

void TUiClip::SetRows(uint16_t value) { SetGrid(rows_, value, BitmapHeight(), "Zeilen"); }

void TUiClip::SetColumns(uint16_t value) { SetGrid(columns_, value, BitmapWidth(), "Spalten"); }

bool TUiClip::SetStrip(int32_t width, int32_t height, uint16_t rows, uint16_t columns) {
  // The tests for at least 1 stand before the remainders, so a zero grid never divides. 128 x 32
  // with 2 rows and 8 columns gives 16 x 16 cells.
  const bool fits = width > 0 && height > 0 && rows >= 1 && columns >= 1 && width % columns == 0 && height % rows == 0;
  // A loaded picture survives only when the size is the same and the grid fits; then just the grid
  // changes and the declared size stays unused.
  if (HasPicture() && (!fits || width != bitmap_->Width() || height != bitmap_->Height())) NewBitmap();
  if (!HasPicture()) {
    declaredWidth_ = fits ? width : 0;
    declaredHeight_ = fits ? height : 0;
  }
  rows_ = fits ? rows : 0;
  columns_ = fits ? columns : 0;
  cellBitmap_ = std::make_unique<TBitmap>();
  Change();
  return fits;
}

// Asks for pixels, not for a grid: a strip with only a declared size throws here as well.
void TUiClip::CheckNotEmpty() const {
  if (!HasPicture()) throw EUiClipError("der Bildstreifen hat kein Bild");
}

TBitmap* TUiClip::CopyRectToCell(const RECT& rect) {
  CheckNotEmpty();
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (rect.left < 0 || rect.top < 0 || rect.right > bitmap_->Width() || rect.bottom > bitmap_->Height() || w <= 0 ||
      h <= 0)
    throw EUiClipError("das Rechteck liegt außerhalb des Streifenbildes");
  // The work picture keeps its size from cell to cell; only a new size makes a new one.
  if (cellBitmap_->Empty() || cellBitmap_->Width() != w || cellBitmap_->Height() != h) cellBitmap_->SetSize(w, h);
  platform::BitBlt(cellBitmap_->Canvas()->Handle(), 0, 0, w, h, bitmap_->Canvas()->Handle(), rect.left, rect.top,
                   platform::SRCCOPY);
  return cellBitmap_.get();
}

// In a 128 x 32 strip of 2 rows and 8 columns, column 3 of row 1 is the 16 x 16 square at (48,
// 16).
TBitmap* TUiClip::GetCell(int32_t column, int32_t row) {
  CheckNotEmpty();
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
    throw EUiClipError("Feld (" + std::to_string(column) + ", " + std::to_string(row) + ") liegt nicht im Raster " +
                       std::to_string(columns_) + " x " + std::to_string(rows_) + " des Streifens");
  const int32_t w = CellWidth(), h = CellHeight();
  return CopyRectToCell(At(column * w, row * h, w, h));
}

// Cells count along the rows: with 8 columns index 11 is column 3, row 1. An index past the last
// cell gives a row that GetCell refuses. The columns_ test also guards the division.
TBitmap* TUiClip::GetCellByIndex(int32_t index) {
  CheckNotEmpty();
  if (columns_ == 0 || index < 0) throw EUiClipError("Feld " + std::to_string(index) + " liegt nicht im Streifen");
  return GetCell(index % columns_, index / columns_);
}

// A one-cell strip without a palette and in the display's bit depth is handed out as it is, saving
// the copy. The result is then the strip's own bitmap, so callers may only read it, and the work
// bitmap stays as it was.
TBitmap* TUiClip::CellToDraw(int32_t index) {
  if (index == 0 && CellCount() == 1 && HasPicture() && bitmap_->Palette() == nullptr &&
      bitmap_->BitCount() == int32_t(platform::DisplayFormat().bitCount))
    return bitmap_.get();
  return GetCellByIndex(index);
}

TBitmap* TUiClip::CellBitmapOrNil() { return cellBitmap_->Empty() ? nullptr : cellBitmap_.get(); }

void TUiClip::Assign(const TUiClip& source) {
  if (&source == this) return;
  if (!source.HasPicture()) {
    Clear();
    if (source.declaredWidth_ > 0)
      SetStrip(source.declaredWidth_, source.declaredHeight_, source.rows_, source.columns_);
    return;
  }
  bitmap_->Assign(&source.Bitmap());  // resets the grid and notifies
  // After the bitmap, because its change notice has just set the grid to 1 x 1.
  rows_ = source.rows_;
  columns_ = source.columns_;
}

void TUiClip::LoadFromStream(TStream& stream) {
  RegisterDIBFileFormats();
  Clear();
  uint8_t signature[6] = {};
  if (!stream.ReadBuffer(signature, 6)) throw EUiClipError("der Bildstreifen-Datenstrom ist zu kurz");
  if (std::memcmp(signature, kSignature10, 6) == 0)
    stream.SetPosition(kOldHeaderOffset);
  else if (std::memcmp(signature, kSignature11, 6) != 0)
    throw EUiClipError("kein Bildstreifen-Datenstrom");
  uint8_t grid[4] = {};
  if (!stream.ReadBuffer(grid, 4)) throw EUiClipError("der Bildstreifen-Datenstrom ist zu kurz");
  // Low byte first: 02 00 08 00 means 2 rows and 8 columns.
  const uint16_t rows = uint16_t(grid[0] | grid[1] << 8), columns = uint16_t(grid[2] | grid[3] << 8);
  // Loaded into a bitmap of its own, so a picture that does not fit the grid never reaches bitmap_
  // or its listeners.
  auto picture = std::make_unique<TBitmap>();
  picture->LoadFromStream(stream);
  // The grid must cut the picture into whole cells, or every cell would be wrong.
  if (picture->Empty() || rows == 0 || columns == 0 || picture->Height() % rows != 0 || picture->Width() % columns != 0)
    throw EUiClipError("das Raster " + std::to_string(rows) + " x " + std::to_string(columns) +
                       " des Streifens passt nicht zu seinem Bild");
  bitmap_->Assign(picture.get());
  rows_ = rows;
  columns_ = columns;
}

void TUiClip::SaveToStream(TStream& stream) const {
  RegisterDIBFileFormats();
  // Low byte first to match the loader, whatever the machine's byte order: 300 rows go out as 2C
  // 01.
  const uint8_t grid[4] = {uint8_t(rows_), uint8_t(rows_ >> 8), uint8_t(columns_), uint8_t(columns_ >> 8)};
  stream.WriteBuffer(kSignature11, 6);
  stream.WriteBuffer(grid, 4);
  bitmap_->SaveToStream(stream);
}

void TUiClip::LoadFromFile(const std::string& path) {
  TFileStream stream(path, TFileStream::fmOpenRead);
  LoadFromStream(stream);
}

void TUiClip::SaveToFile(const std::string& path) const {
  TFileStream stream(path, TFileStream::fmCreate);
  SaveToStream(stream);
}

// ---- TUiPicClip ---------------------------------------------------------------------

TUiPicClip::TUiPicClip(TComponent* owner) : TUiComponent(owner) {
  Clip.OnChange = [this](TObject*) { Change(); };
}

TUiPicClip::~TUiPicClip() { Clip.OnChange = nullptr; }

void TUiPicClip::SetClip(const TUiClip& value) {
  if (&value == &Clip) return;
  Clip.Assign(value);
  // For a strip with a picture, Assign notifies while the grid is still 1 x 1; this notice is the
  // one that shows listeners the copied grid.
  Change();
}

void TUiPicClip::Change() {
  if (OnClipChange) OnClipChange(this);
  // Only controls hear of it; an owner that is no component list tells nobody.
  TComponent* owner = Owner();
  if (owner == nullptr) return;
  for (int32_t i = 0; i < owner->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(owner->Components(i)))
      control->Perform(CM_STRIPCHANGED, 0, reinterpret_cast<intptr_t>(this));
}

// ---- TUiCustomImage -----------------------------------------------------------------

TUiCustomImage::TUiCustomImage(TComponent* owner) : TUiGraphicControl(owner) {
  Transparent.OnChange = [this](TObject*) { TransparentChanged(); };
}

TUiCustomImage::~TUiCustomImage() { Transparent.OnChange = nullptr; }

void TUiCustomImage::SetStyle(TUiBitmapStyle value) {
  if (value == style_) return;
  style_ = value;
  Refresh(nullptr);
}

// In tpNone and tpTransparentColor the picture covers its pixels completely; the other modes leave
// pixels out, so the parent beneath must be painted.
void TUiCustomImage::SetOpaqueByMode() {
  const TUiTransparentMode mode = Transparent.Mode();
  if (mode == tpNone || mode == tpTransparentColor)
    ControlStyle |= csOpaque;
  else
    ControlStyle &= ~uint32_t(csOpaque);
}

void TUiCustomImage::TransparentChanged() {
  SetOpaqueByMode();
  Refresh(&Transparent);
}

void TUiCustomImage::Loaded() {
  TUiGraphicControl::Loaded();
  SetOpaqueByMode();
}

intptr_t TUiCustomImage::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == CM_STRIPCHANGED) {
    ClipComponentChanged(reinterpret_cast<TComponent*>(lParam));
    return 0;
  }
  return TUiGraphicControl::Perform(msg, wParam, lParam);
}

// The bevel comes first, so a null or empty picture still shows its frame, and r shrinks to the
// area inside.
void TUiCustomImage::DrawBitmap(TBitmap* picture, RECT r) {
  if (Bevel.Extent() > 0) r = Bevel.PaintBevel(Canvas(), r, true);
  if (picture == nullptr || picture->Empty()) return;
  TCanvas* canvas = Canvas();
  canvas->Brush.Style = TBrushStyle::bsSolid;
  const TUiTransparentMode mode = Transparent.Mode();
  const TColor key = Transparent.Color();
  const int32_t pw = picture->Width(), ph = picture->Height();
  // The picture with its own transparent colour painted in the set colour.
  TBitmap recoloured;
  // BrushCopy swaps the picture's own transparent colour for the brush colour. Tiling is left out
  // because its branch below hands pfBrushCopy to DrawBitmapFlags instead.
  if (mode == tpTransparentColor && style_ != sbTile) {
    recoloured.SetSize(pw, ph);
    recoloured.Canvas()->Brush.Color = key;
    recoloured.Canvas()->BrushCopy(At(0, 0, pw, ph), picture, At(0, 0, pw, ph), picture->TransparentColor());
  }
  TBitmap* plain = mode == tpTransparentColor ? &recoloured : picture;
  // The background modes: the parent is painted first, so the picture's pixels of
  // the colour are simply left out.
  const bool restore = mode == tpRestoreBack || mode == tpRBTranspColor;
  const TColor restoreKey = mode == tpRBTranspColor ? key : picture->TransparentColor();
  try {
    RECT target = At(r.left, r.top, pw, ph);
    uint16_t flags = 0;
    switch (style_) {
      case sbCenter:
        // Centred on the whole control rather than inside the bevel. Width 100 and picture 40 give
        // left 30; a picture of 140 starts at -20 and sticks out by 20 on each side.
        target = At((Width() - pw) / 2, (Height() - ph) / 2, pw, ph);
        break;
      case sbStretch:
        target = r;
        break;
      case sbTile:
        flags = pfTile;
        target = r;
        if (mode == tpTransparentColor) {
          canvas->Brush.Color = key;
          DrawBitmapFlags(canvas, r, picture, pfTile | pfBrushCopy, key);
          return;
        }
        break;
      default:
        break;
    }
    // The first branch serves both restoring modes in each style. The second is left with plain
    // tiling in tpNone, since tpTransparentColor tiles have returned above; the last covers the
    // rest.
    if (restore)
      DrawBitmapFlags(canvas, target, picture, uint16_t(flags | (style_ == sbStretch ? pfStretch : 0) | pfTransparent),
                      restoreKey);
    else if (flags != 0)
      DrawBitmapFlags(canvas, target, plain, flags, key);
    else
      canvas->StretchDraw(target, plain);
  } catch (...) {
    // A picture that cannot be drawn leaves the rest of this paint out.
  }
}

// ---- TUiImage -----------------------------------------------------------------------

TUiImage::TUiImage(TComponent* owner) : TUiCustomImage(owner), activeClip_(&Clip) {
  Clip.OnChange = [this](TObject*) { Refresh(&Clip); };
}

TUiImage::~TUiImage() {
  Clip.OnChange = nullptr;
  // The shared strip must forget this image before it goes, or it would later notify a dead
  // object.
  if (clipControl_ != nullptr) clipControl_->RemoveFreeNotification(this);
  clipControl_ = nullptr;
  activeClip_ = nullptr;
}

void TUiImage::UpdateActiveClip() {
  activeClip_ = clipControl_ != nullptr && !clipControl_->Clip.IsEmpty() ? &clipControl_->Clip : &Clip;
}

// Refresh does the range check: with 16 cells, 15 is kept and 16 becomes 0. An empty strip also
// sets 0, so the strip has to be there before the cell is chosen.
void TUiImage::SetCell(uint16_t cell) {
  cell_ = cell;
  Refresh(nullptr);
}

void TUiImage::SetClip(const TUiClip& value) {
  if (&value == &Clip) return;
  Clip.Assign(value);
  UpdateActiveClip();
  Refresh(nullptr);
}

void TUiImage::SetClipControl(TUiPicClip* clip) {
  if (clip == clipControl_) return;
  if (clipControl_ != nullptr) clipControl_->RemoveFreeNotification(this);
  clipControl_ = clip;
  UpdateActiveClip();
  Refresh(nullptr);
  if (clip != nullptr) clip->FreeNotification(this);
}

void TUiImage::Refresh(TObject* sender) {
  // Before IsEmpty, which reads activeClip_: a strip that gained or lost its grid can change which
  // one is active.
  if (dynamic_cast<TUiClip*>(sender) != nullptr) UpdateActiveClip();
  if (IsEmpty()) {
    cell_ = 0;
  } else {
    if (cell_ >= activeClip_->CellCount()) cell_ = 0;
    if (!Loading() && Style() == sbAutosize) {
      // The bevel counts on both sides: a 16 x 16 cell with an extent of 2 makes the control 20 x
      // 20.
      const int32_t e = Bevel.Extent();
      SetBounds(Left(), Top(), activeClip_->CellWidth() + 2 * e, activeClip_->CellHeight() + 2 * e);
    }
  }
  TUiCustomImage::Refresh(sender);
}

void TUiImage::ClipComponentChanged(TComponent* sender) {
  // Messages reach the controls of the owner for each of its shared strips, so one that this image
  // does not use is ignored.
  if (sender == nullptr || sender != clipControl_) return;
  UpdateActiveClip();
  Refresh(nullptr);
}

void TUiImage::Notification(TComponent* component, bool removing) {
  TUiCustomImage::Notification(component, removing);
  if (removing && component != nullptr && component == clipControl_) {
    // The pointer is dropped before UpdateActiveClip, which then falls back to the image's own
    // strip instead of touching the dying one.
    clipControl_ = nullptr;
    UpdateActiveClip();
    Refresh(nullptr);
  }
}

void TUiImage::Loaded() {
  TUiCustomImage::Loaded();
  UpdateActiveClip();
}

void TUiImage::Paint() {
  if (IsEmpty() || !activeClip_->HasPicture()) {
    TUiCustomImage::Paint();
    return;
  }
  // A cell the strip cannot give (it changed under the image) shows nothing.
  TBitmap* cell = nullptr;
  try {
    cell = activeClip_->CellToDraw(cell_);
  } catch (const EUiClipError&) {
    cell = nullptr;
  }
  DrawBitmap(cell, ClientRect());
}

// ---- TUiPanel -----------------------------------------------------------------------

TUiPanel::TUiPanel(TComponent* owner) : TUiCustomExtPanel(owner) {
  Bitmap.OnChange = [this] { Changed(nullptr); };
  Gradient.OnChange = [this](TObject*) { Changed(&Gradient); };
}

TUiPanel::~TUiPanel() {
  Bitmap.OnChange = nullptr;
  Gradient.OnChange = nullptr;
}

void TUiPanel::SetBackground(TUiBackmode value) {
  if (value == background_) return;
  background_ = value;
  Invalidate();
}

void TUiPanel::SetBitmap(const TBitmap* value) {
  if (value == &Bitmap) return;
  Bitmap.Assign(value);
  Invalidate();
}

platform::HPALETTE TUiPanel::GetPalette() const {
  if (background_ == TUiBackmode::tmNone) return nullptr;
  if (background_ == TUiBackmode::tmGradient) return Gradient.Palette();
  return Bitmap.Empty() ? nullptr : Bitmap.Palette();
}

void TUiPanel::Paint() {
  if (background_ == TUiBackmode::tmNone || Transparent) {
    TUiCustomExtPanel::Paint();
    return;
  }
  TCanvas* canvas = Canvas();
  if (background_ != TUiBackmode::tmGradient && Bitmap.Empty()) {
    FillBackground();
    DrawCaption(Bevel.PaintBevel(canvas, ClientRect(), false), Alignment());
    return;
  }
  // PaintBevel returns the inner area, which the gradient, tile and stretch modes fill and the
  // caption uses.
  const RECT r = Bevel.PaintBevel(canvas, ClientRect(), false);
  try {
    TBitmap* picture = &Bitmap;
    switch (background_) {
      case TUiBackmode::tmCenter:
        FillBackground();
        // Centred on the whole panel, not inside the bevel.
        if (!Bitmap.Empty())
          canvas->StretchDraw(
              At((Width() - Bitmap.Width()) / 2, (Height() - Bitmap.Height()) / 2, Bitmap.Width(), Bitmap.Height()),
              picture);
        break;
      case TUiBackmode::tmGradient:
        GradientFill(canvas, r, Gradient.Style(), &Gradient.Colors(), Gradient.Palette(),
                     uint16_t(pfClip | (Gradient.PaletteRealize() ? pfPalette : 0)), 0);
        break;
      case TUiBackmode::tmTile:
        DrawBitmapClipped(canvas, r, picture, 0x1021, 0, clBlack);
        break;
      default:
        canvas->StretchDraw(r, picture);
        break;
    }
  } catch (...) {
    // The caption still shows over a background that could not be drawn.
  }
  DrawCaption(r, Alignment());
}
