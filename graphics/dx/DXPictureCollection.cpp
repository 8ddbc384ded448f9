/*
 * Loads picture collections and turns their pictures into display surfaces. LoadFromStream parses
 * the bytes with ReadPictureStream and adds one item per entry, decoding and checking each picture
 * on the way. Initialize only marks items ready; Restore cuts the picture with
 * ComputePatternLayout and fills the surfaces, so it has to follow. Patterns point into surfaces
 * their item owns, and both are dropped together. The collection does not own its display
 * component and forgets it in Finalize.
 */
#include "graphics/dx/DXPictureCollection.h"

#include <algorithm>
#include <memory>

#include "graphics/dx/DIB.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXPictureStream.h"
#include "platform/Paths.h"

using platform::RECT;

// ---- TPictureCollectionItem -------------------------------------------------------------------

TPictureCollectionItem::TPictureCollectionItem(TPictureCollection* collection) : THashCollectionItem(collection) {}

TPictureCollectionItem::~TPictureCollectionItem() { Finalize(); }

TPictureCollection* TPictureCollectionItem::PictureCollection() const {
  return static_cast<TPictureCollection*>(Collection());
}

// Stores a TDIB made from the graphic. Surfaces already built go on showing the former picture
// until the next Restore.
void TPictureCollectionItem::SetPicture(const TGraphic* graphic) {
  if (!graphic) {
    picture_.SetGraphic(nullptr);
    return;
  }
  auto copy = std::make_unique<TDIB>();
  copy->Assign(graphic);
  picture_.SetGraphic(std::move(copy));
}

int32_t TPictureCollectionItem::PatternWidth() const { return patternWidth_ < 1 ? picture_.Width() : patternWidth_; }
int32_t TPictureCollectionItem::PatternHeight() const {
  return patternHeight_ < 1 ? picture_.Height() : patternHeight_;
}

void TPictureCollectionItem::SetTransparentColor(TColor value) {
  if (value == transparentColor_) return;
  for (TDirectDrawSurface* s : surfaces_) {
    try {
      s->SetTransparentColor(s->ColorMatch(value));
    } catch (const std::exception&) {
      // a surface that cannot take the key keeps its old one
    }
  }
  // Stored even if a surface refused the key, because MakeSurface applies it to the surfaces made
  // later.
  transparentColor_ = value;
}

void TPictureCollectionItem::Initialize() {
  Finalize();
  initialized_ = PictureCollection()->Initialized();
}

void TPictureCollectionItem::Finalize() {
  if (!initialized_) return;
  initialized_ = false;
  ClearSurfaces();
}

// Runs on every rebuild as well as on Finalize, so a surface pointer or pattern that a caller kept
// from before a Restore no longer points to a live surface.
void TPictureCollectionItem::ClearSurfaces() {
  patterns_.clear();
  for (TDirectDrawSurface* s : surfaces_) delete s;
  surfaces_.clear();
  layout_ = {};
}

TDirectDrawSurface* TPictureCollectionItem::MakeSurface(const TLayoutRect& r) {
  auto* s = new TDirectDrawSurface(PictureCollection()->DXDraw()->DDraw());
  // Listed before it is loaded: if a call below throws, the item already owns the surface and
  // ClearSurfaces frees it.
  surfaces_.push_back(s);
  s->SystemMemory = SystemMemory;
  s->LoadFromGraphicRect(picture_.Graphic(), 0, 0, RECT{r.Left, r.Top, r.Right, r.Bottom});
  s->SetTransparentColor(s->ColorMatch(transparentColor_));
  return s;
}

void TPictureCollectionItem::Restore() {
  if (!initialized_) {
    // An item added after the collection was initialised catches up here.
    if (PictureCollection()->Initialized()) Initialize();
    if (!initialized_) return;
  }
  if (!picture_.Graphic() || picture_.Graphic()->Empty()) return;
  ClearSurfaces();
  // A geometry that cannot be cut (the stream reader refuses such items) makes
  // no surfaces instead of dividing by zero.
  layout_ = ComputePatternLayout(
      {picture_.Width(), picture_.Height(), patternWidth_, patternHeight_, SkipWidth, SkipHeight, SystemMemory});
  // Surfaces are made in block order, so a pattern's Block is also its index into surfaces_.
  // DrawAlphaRect relies on the same match.
  for (const TLayoutRect& block : layout_.Blocks) MakeSurface(block);
  for (const TPatternPlace& p : layout_.Patterns)
    patterns_.push_back({RECT{p.Rect.Left, p.Rect.Top, p.Rect.Right, p.Rect.Bottom}, surfaces_[size_t(p.Block)]});
}

void TPictureCollectionItem::DrawAlphaRect(TDirectDrawSurface* dest, const RECT& destRect, const RECT& sourceRect,
                                           int32_t alpha) {
  if (!initialized_ || surfaces_.empty() || layout_.BlockWidth < 1 || layout_.BlockHeight < 1) return;
  // Integer division rounds toward zero, so a left edge of -5 would otherwise pass as block column
  // 0.
  if (sourceRect.left < 0 || sourceRect.top < 0) return;
  const int32_t i = sourceRect.left / layout_.BlockWidth, j = sourceRect.top / layout_.BlockHeight;
  // Without this test a column past the right edge would pick a block from the next row.
  if (i >= layout_.BlocksAcross) return;
  const size_t block = size_t(i + j * layout_.BlocksAcross);
  if (block >= surfaces_.size()) return;
  const TLayoutRect& b = layout_.Blocks[block];
  RECT src{sourceRect.left - b.Left, sourceRect.top - b.Top, std::min(sourceRect.right, b.Right) - b.Left,
           std::min(sourceRect.bottom, b.Bottom) - b.Top};
  RECT dst = destRect;
  // Shrinks the destination by the share of the source that was cut off, which keeps the scale.
  // With blocks 600 wide, a source from 550 to 650 is cut to 50 pixels, and a destination 200 wide
  // becomes 50 * 200 / 100 = 100. The max avoids dividing by zero on an empty source.
  dst.right = dst.left + src.Width() * destRect.Width() / std::max(sourceRect.Width(), 1);
  dst.bottom = dst.top + src.Height() * destRect.Height() / std::max(sourceRect.Height(), 1);
  dest->DrawAlpha(dst, src, surfaces_[block], Transparent, alpha);
}

// ---- TPictureCollection ---------------------------------------------------------------------------

TPictureCollection::~TPictureCollection() {
  Finalize();
  Clear();
}

bool TPictureCollection::Initialized() const { return dxDraw_ != nullptr && dxDraw_->Initialized(); }

void TPictureCollection::Initialize(TCustomDXDraw* dxDraw) {
  Finalize();
  dxDraw_ = dxDraw;
  if (!Initialized()) throw EPictureCollectionError("TPictureCollection cannot be initialized");
  for (int32_t i = 0; i < Count(); ++i) Items(i)->Initialize();
}

// The items keep their pictures and lose surfaces and patterns. With dxDraw_ null, a later Restore
// builds nothing until Initialize links a component again.
void TPictureCollection::Finalize() {
  for (int32_t i = 0; i < Count(); ++i) Items(i)->Finalize();
  dxDraw_ = nullptr;
}

void TPictureCollection::Restore() {
  for (int32_t i = 0; i < Count(); ++i) Items(i)->Restore();
}

void TPictureCollection::LoadFromFile(const std::string& fileName) {
  std::unique_ptr<TFileStream> file;
  try {
    file = std::make_unique<TFileStream>(platform::ResolvePath(fileName), TFileStream::fmOpenRead);
  } catch (const std::exception& e) {
    // Failing to open the file raises the same type as a refused stream, so callers need one
    // handler.
    throw EReadError(e.what());
  }
  LoadFromStream(*file, fileName);
}

namespace {

std::unique_ptr<TGraphic> DecodePicture(const TPictureStreamItem& item) {
  auto dib = std::make_unique<TDIB>();
  TMemoryStream data(item.GraphicData);
  // The parser lets only TDIB and TBitmap through, and entries without a class are skipped before
  // this call, so the else branch serves TBitmap.
  if (item.GraphicClass == "TDIB")
    dib->ReadData(data);
  else
    dib->LoadFromStream(data);
  return dib;
}

}  // namespace

void TPictureCollection::LoadFromStream(TStream& stream, const std::string& name) {
  Clear();
  const int64_t size = stream.Remaining();
  // Bounds the allocation below to 1 GiB.
  if (size < 0 || size > (int64_t(1) << 30)) throw EReadError(name + ": zu groß");
  std::vector<uint8_t> bytes(size_t(size), 0);
  if (size > 0 && !stream.ReadBuffer(bytes.data(), size)) throw EReadError(name + ": nicht lesbar");
  const TPictureStreamContents contents = ReadPictureStream(bytes, name);
  int64_t pixels = 0;
  for (size_t i = 0; i < contents.Items.size(); ++i) {
    const TPictureStreamItem& s = contents.Items[i];
    const std::string where = name + ": Eintrag " + std::to_string(i);
    TPictureCollectionItem* item = Add();
    item->SetName(s.Name);
    item->SetPatternWidth(s.PatternWidth);
    item->SetPatternHeight(s.PatternHeight);
    item->SkipWidth = s.SkipWidth;
    item->SkipHeight = s.SkipHeight;
    item->SystemMemory = s.SystemMemory;
    item->Transparent = s.Transparent;
    item->SetTransparentColor(s.TransparentColor);
    // An entry without a picture still takes its place, so item indexes match the stream's order.
    if (s.GraphicClass.empty()) continue;
    try {
      item->Picture().SetGraphic(DecodePicture(s));
    } catch (const std::exception& e) {
      Clear();
      throw EReadError(where + ": " + e.what());
    }
    // Run-length pictures of a few bytes each could otherwise ask for gigabytes of surfaces.
    pixels += int64_t(item->Picture().Width()) * item->Picture().Height();
    if (pixels > MaxCollectionPixels) {
      Clear();
      throw EReadError(where + ": die Bilder haben mehr als " + std::to_string(MaxCollectionPixels) + " Bildpunkte");
    }
    const std::string bad = CheckPatternGeometry({item->Picture().Width(), item->Picture().Height(), s.PatternWidth,
                                                  s.PatternHeight, s.SkipWidth, s.SkipHeight, s.SystemMemory});
    // Refusing here names the entry at fault, where Restore would just make no surfaces for it.
    if (!bad.empty()) {
      Clear();
      throw EReadError(where + ": " + bad);
    }
  }
  // Reached only when every entry passed, so a refused stream leaves the former table in place.
  ColorTable = contents.ColorTable;
  if (Initialized()) {
    // The pointer is passed by value, so it survives the Finalize inside Initialize that sets
    // dxDraw_ to null. Restore must follow, as the new items have no surfaces yet.
    Initialize(dxDraw_);
    Restore();
  }
}
