/*
 * Keeps owned lists of resource items, saves and loads them as list files, and reports their
 * changes to observers. A change runs through Change to the attached links and then to OnChange,
 * by which the lists of a TUiContainer pass it on to that container. Loading builds each item with
 * NewItem and lets it read its own data, after the count has been checked against the bytes left.
 * The picture functions find an entry by index and choose their path by the item's class.
 */
#include "components/uicont.h"

#include <algorithm>

#include "components/CompressedStream.h"
#include "graphics/dx/DIB.h"
#include "platform/Paths.h"

namespace {

// Both tables are indexed by TUiListKind, so their order has to follow the enum. LoadFromFile also
// relies on each signature having eight characters.
constexpr const char* kSignatures[] = {"UICIML30", "UICBML30", "UICWVL30", "UICSLL30", "UICRTL30"};
constexpr const char* kExtensions[] = {"iml", "bmp", "wav", "txt", "rtf"};

[[noreturn]] void CannotOpen(const std::string& path) {
  throw EUiContainerError("Datei " + path + " kann nicht geöffnet werden");
}

}  // namespace

const char* ListSignature(TUiListKind kind) { return kind < lkUnknown ? kSignatures[kind] : ""; }

std::string ListExtension(TUiListKind kind, bool withDot) {
  if (kind >= lkUnknown) return "";
  return (withDot ? "." : "") + std::string(kExtensions[kind]);
}

// ---- Change links -----------------------------------------------------------------------

TUiChangeLink::~TUiChangeLink() {
  // Whichever side dies first cuts the tie: a link takes itself out of the container here, and a
  // dying container clears container_ in its links so that they do not call back into it.
  if (container_ != nullptr) container_->Detach(*this);
}

TUiBaseContainer::~TUiBaseContainer() {
  for (TUiChangeLink* link : links_) link->container_ = nullptr;
}

void TUiBaseContainer::Attach(TUiChangeLink& link) {
  if (link.container_ == this) return;
  // A link observes one container at a time, so attaching it elsewhere takes it from the old one.
  if (link.container_ != nullptr) link.container_->Detach(link);
  links_.push_back(&link);
  link.container_ = this;
}

void TUiBaseContainer::Detach(TUiChangeLink& link) {
  if (link.container_ != this) return;
  links_.erase(std::remove(links_.begin(), links_.end(), &link), links_.end());
  link.container_ = nullptr;
}

void TUiBaseContainer::Change() {
  if (Updating == 1) return;
  // A copy: a handler may detach its own link.
  const std::vector<TUiChangeLink*> links = links_;
  // The copy holds bare pointers. A link detached during the round is still called if its turn is
  // to come, and a handler must not destroy such a link.
  for (TUiChangeLink* link : links)
    if (link->OnChange) link->OnChange(link);
  TUiComponent::Change();
}

// ---- TUiCustomContainer -----------------------------------------------------------------

TUiCustomContainer::~TUiCustomContainer() {
  for (auto& item : items_) item->SetContainer(nullptr);
}

TUiListItem* TUiCustomContainer::Item(int32_t index) const {
  return index >= 0 && index < Count() ? items_[size_t(index)].get() : nullptr;
}

TUiListItem* TUiCustomContainer::Add(std::unique_ptr<TUiListItem> item) {
  // DefaultCompressed applies only to an item made here; an item handed in keeps its own setting.
  if (!item) {
    item = NewItem();
    item->SetCompressed(DefaultCompressed);
  }
  item->SetContainer(this);
  items_.push_back(std::move(item));
  Change();
  return items_.back().get();
}

void TUiCustomContainer::AddItems(const TUiCustomContainer& source) {
  // Adding a list to itself is refused because push_back could move items_ while the loop walks
  // over it.
  if (source.kind_ != kind_ || &source == this) return;
  for (const auto& from : source.items_) {
    std::unique_ptr<TUiListItem> item = NewItem();
    // The new item has no container yet while it copies, so the list reports the whole batch with
    // the one Change below.
    item->Assign(*from);
    item->SetContainer(this);
    items_.push_back(std::move(item));
  }
  Change();
}

void TUiCustomContainer::Clear() {
  // Pointers obtained earlier from Item or Add are invalid after this.
  items_.clear();
  Change();
}

void TUiCustomContainer::Assign(const TUiCustomContainer& source) {
  if (source.kind_ != kind_ || &source == this) return;
  // Holds back the Change that AddItems makes. Updates do not nest: the EndUpdate below also ends
  // one the caller had opened.
  BeginUpdate();
  items_.clear();
  // Besides the items only the defaults are taken over; PathPrefix, LoadMode and FileName stay as
  // they are.
  DefaultCompressed = source.DefaultCompressed;
  if (auto* images = dynamic_cast<TUiCustomImageList*>(this))
    images->DefaultPixelFormat = static_cast<const TUiCustomImageList&>(source).DefaultPixelFormat;
  AddItems(source);
  EndUpdate(true);
}

void TUiCustomContainer::ItemChanged(TUiListItem*) { Change(); }

void TUiCustomContainer::SaveToStream(TStream& stream, bool withIndex) const {
  WriteInteger(stream, Count());
  const int64_t indexAt = stream.Position();
  // Zeros reserve the index until the item positions are known. In a list file with two items the
  // index starts at 13 (9 bytes of signature, 4 of count) and the first item at 21.
  if (withIndex)
    for (int32_t i = 0; i < Count(); ++i) WriteInteger(stream, 0);
  std::vector<int64_t> positions;
  for (const auto& item : items_) {
    positions.push_back(stream.Position());
    item->WriteData(stream);
  }
  if (!withIndex) return;
  const int64_t end = stream.Position();
  stream.SetPosition(indexAt);
  for (int64_t position : positions) WriteInteger(stream, int32_t(position));
  // Back to the end, so that whatever the caller writes next follows the items instead of
  // overwriting them.
  stream.SetPosition(end);
}

void TUiCustomContainer::LoadFromStream(TStream& stream, bool withIndex) {
  const int32_t count = ReadInteger(stream);
  // Every item is at least its header byte, and an index 4 bytes an item more.
  if (count < 0 || int64_t(count) * (withIndex ? 5 : 1) > stream.Remaining()) throw EStreamReadError();
  // The items are read one after another, so the index is skipped unread.
  if (withIndex) stream.SetPosition(stream.Position() + int64_t(count) * 4);
  // Read into a local list first: if an item raises, items_ has not been touched.
  std::vector<std::unique_ptr<TUiListItem>> items;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TUiListItem> item = NewItem();
    item->ReadData(stream);
    items.push_back(std::move(item));
  }
  BeginUpdate();
  items_ = std::move(items);
  for (auto& item : items_) item->SetContainer(this);
  EndUpdate(true);
}

void TUiCustomContainer::SaveToFile(const std::string& path) const {
  // The index is always written, as LoadItemFromFile needs it to reach a single item.
  TFileStream stream(platform::ResolvePath(path), TFileStream::fmCreate);
  WriteShortString(stream, ListSignature(kind_));
  SaveToStream(stream, true);
}

void TUiCustomContainer::LoadFromFile(const std::string& path) {
  // Opened outside the try, so an error raised by opening itself reaches the caller unchanged.
  TFileStream stream(platform::ResolvePath(path), TFileStream::fmOpenRead);
  const int64_t start = stream.Position();
  try {
    if (OpenListFile(stream, false).Kind != kind_) CannotOpen(path);
    // OpenListFile has already read past the count, but LoadFromStream reads it again. Nine bytes
    // from the start, after the length byte and eight characters, is where the count lies.
    stream.SetPosition(start + 9);
    LoadFromStream(stream, true);
  } catch (const EStreamReadError&) {
    CannotOpen(path);
  } catch (const EInvalidGraphic&) {
    CannotOpen(path);
  }
}

TUiListFileHeader TUiCustomContainer::OpenListFile(TStream& stream, bool readIndex) {
  TUiListFileHeader header;
  const std::string signature = ReadShortString(stream);
  // An unknown signature does not raise here; Kind stays lkUnknown and the callers compare it with
  // their own kind.
  for (uint8_t kind = 0; kind < lkUnknown && header.Kind == lkUnknown; ++kind)
    if (signature == kSignatures[kind]) header.Kind = TUiListKind(kind);
  header.Count = ReadInteger(stream);
  // Five bytes an item are the least possible, four in the index and one of data: a count of 100
  // needs 500 bytes after it. The 64-bit product cannot overflow.
  if (header.Count < 0 || int64_t(header.Count) * 5 > stream.Remaining()) throw EStreamReadError();
  if (!readIndex) return header;
  const int64_t itemsStart = stream.Position() + int64_t(header.Count) * 4;
  for (int32_t i = 0; i < header.Count; ++i) {
    const uint32_t position = uint32_t(ReadInteger(stream));
    // An item lies after the index and inside the file.
    if (position < itemsStart || position >= stream.Size()) throw EStreamReadError();
    header.Index.push_back(position);
  }
  return header;
}

void TUiCustomContainer::LoadItemFromFile(const std::string& path, int32_t number, TUiListItem& item) const {
  TFileStream stream(platform::ResolvePath(path), TFileStream::fmOpenRead);
  try {
    const TUiListFileHeader header = OpenListFile(stream, true);
    // The range check has to come before number is used as a subscript of Index.
    if (header.Kind != kind_ || number < 0 || number >= header.Count) CannotOpen(path);
    stream.SetPosition(header.Index[size_t(number)]);
    item.ReadData(stream);
  } catch (const EStreamReadError&) {
    CannotOpen(path);
  } catch (const EInvalidGraphic&) {
    CannotOpen(path);
  }
}

std::string TUiCustomContainer::ListFilePath() const {
  return PathPrefix == ppFixed ? FileName : PrefixFolder(PathPrefix, true) + FileName;
}

void TUiCustomContainer::FetchBitmap(TUiBitmapListItem& item) const {
  switch (LoadMode) {
    case lmOwnData:
      return;
    case lmListFile: {
      TUiBitmapListItem source;
      // The temporary list lends its kind, so the file has to be a bitmap list. Loading into a
      // separate item leaves the caller's bitmap alone if the file cannot be read.
      TUiBitmapList().LoadItemFromFile(ListFilePath(), item.Ident(), source);
      item.OwnBitmap().Assign(&source.OwnBitmap());
      return;
    }
    case lmNumberedFile: {
      // FileName "picture" with Ident 12 gives pic12.bmp in the prefix folder; a name shorter than
      // three characters is used whole.
      const std::string name = (PathPrefix == ppFixed ? "" : PrefixFolder(PathPrefix, true)) + FileName.substr(0, 3) +
                               std::to_string(item.Ident()) + ".bmp";
      RegisterDIBFileFormats();
      item.OwnBitmap().LoadFromFile(platform::ResolvePath(name));
      return;
    }
    case lmResource:
      throw EUiContainerError("Bitmap " + std::to_string(item.Ident()) + ": Programmressourcen gibt es nicht");
    default:
      // The old way loaded a data file as a code library: never followed.
      throw EUiContainerError("Bitmap " + std::to_string(item.Ident()) +
                              ": Laden aus einer Bibliothek wird nicht unterstützt");
  }
}

// ---- TUiCustomImageList -----------------------------------------------------------------

namespace {

// The casts give nullptr both for a missing item and for one of another class, so one test in the
// callers covers an index outside the list too.
TUiBitmapListItem* AsBitmap(TUiListItem* item) { return dynamic_cast<TUiBitmapListItem*>(item); }
TUiImageListItem* AsImages(TUiListItem* item) { return dynamic_cast<TUiImageListItem*>(item); }

}  // namespace

int32_t TUiCustomImageList::EntryWidth(int32_t index) const {
  if (auto* b = AsBitmap(Item(index))) return b->Bitmap().Width();
  if (auto* i = AsImages(Item(index))) return i->Width();
  return 0;
}

int32_t TUiCustomImageList::EntryHeight(int32_t index) const {
  if (auto* b = AsBitmap(Item(index))) return b->Bitmap().Height();
  if (auto* i = AsImages(Item(index))) return i->Height();
  return 0;
}

bool TUiCustomImageList::HasData(int32_t index) const {
  TUiListItem* item = Item(index);
  return item != nullptr && !item->IsEmpty();
}

bool TUiCustomImageList::ValidIndex(int32_t index) const { return HasData(index); }

bool TUiCustomImageList::CopyEntry(int32_t index, TBitmap& target, int32_t sub) const {
  if (auto* b = AsBitmap(Item(index))) {
    // On false the target keeps its old picture. For a bitmap entry sub is ignored.
    if (b->Bitmap().Empty()) return false;
    target.Assign(&b->Bitmap());
    return true;
  }
  if (auto* i = AsImages(Item(index))) return i->CopyImage(sub, target);
  return false;
}

int32_t TUiCustomImageList::SubImageCount(int32_t index) const {
  auto* i = AsImages(Item(index));
  return i != nullptr ? i->Count() : 0;
}

TColor TUiCustomImageList::TransparentColor(int32_t index, int32_t sub) const {
  if (auto* i = AsImages(Item(index))) return i->TransparentColor(sub);
  // A bitmap's bottom left pixel sets the color: (0, 15) at height 16. Past the end the height is
  // 0, so y becomes -1 and PixelColor answers clWhite.
  return PixelColor(index, 0, EntryHeight(index) - 1, sub);
}

TColor TUiCustomImageList::PixelColor(int32_t index, int32_t x, int32_t y, int32_t sub) const {
  if (auto* i = AsImages(Item(index))) return i->PixelColor(sub, x, y);
  if (auto* b = AsBitmap(Item(index))) {
    TBitmap& bitmap = b->Bitmap();
    if (x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height()) return TColor(bitmap.Canvas()->Pixel(x, y));
  }
  return clWhite;
}

void TUiCustomImageList::Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, int32_t sub) const {
  // The entry is drawn at its own size: 16 by 16 at (10, 20) fills the rectangle from (10, 20) to
  // (26, 36).
  DrawRect(canvas, platform::RECT{x, y, x + EntryWidth(index), y + EntryHeight(index)}, index, sub);
}

void TUiCustomImageList::DrawRect(TCanvas& canvas, const platform::RECT& rect, int32_t index, int32_t sub) const {
  if (auto* i = AsImages(Item(index))) return i->Draw(canvas, rect, sub);
  if (auto* b = AsBitmap(Item(index))) {
    TBitmap& bitmap = b->Bitmap();
    if (!bitmap.Empty()) DrawKeyedPart(canvas, rect, *bitmap.Canvas(), 0, bitmap.Width(), bitmap.Height(), nullptr);
  }
}

// ---- TUiContainer and the default container ----------------------------------------------

TUiContainer::TUiContainer() {
  // The container takes the OnChange of its four lists for itself. Setting another handler on one
  // of them cuts the forwarding, so observers should attach a TUiChangeLink instead.
  for (TUiCustomContainer* list :
       {static_cast<TUiCustomContainer*>(&BitmapList), static_cast<TUiCustomContainer*>(&ImageList),
        static_cast<TUiCustomContainer*>(&WaveList), static_cast<TUiCustomContainer*>(&StringList)})
    list->OnChange = [this](TObject*) { Change(); };
}

TUiContainer& DefaultContainer() {
  static TUiContainer container;
  return container;
}

std::string DefaultListMarker(const TUiCustomImageList* list) {
  if (list == nullptr) return "";
  // Lists are told apart by address, not by content: a copy of the default bitmap list gets no
  // marker.
  if (list == &DefaultContainer().BitmapList) return ListSignature(lkBitmapList);
  if (list == &DefaultContainer().ImageList) return ListSignature(lkImageList);
  return "";
}

TUiCustomImageList* ListFromMarker(const std::string& marker) {
  if (marker == ListSignature(lkBitmapList)) return &DefaultContainer().BitmapList;
  if (marker == ListSignature(lkImageList)) return &DefaultContainer().ImageList;
  return nullptr;
}

// Makes the default container if it does not exist yet, unless list is null, which gives false.
bool IsDefaultList(const TUiCustomImageList* list) { return !DefaultListMarker(list).empty(); }
