#pragma once
// Non-visual containers of resources: bitmap lists, image lists, string lists and
// wave lists of items, TUiContainer with one list of each, change links through
// which any object observes a container, the list files (a signature, an index of
// item positions, the items) and the one process-wide default container.
//
// A list file: the signature as a length byte 8 and eight characters, the item
// count (32-bit), the absolute position of every item (32-bit each), the items.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/uicontItems.h"
#include "components/uiutils.h"

// The kinds of list, in the order of their file signatures; lkUnknown for a file
// whose signature is none of them.
enum TUiListKind : uint8_t {
  lkImageList = 0,
  lkBitmapList = 1,
  lkWaveList = 2,
  lkStringList = 3,
  lkRichTextList = 4,
  lkUnknown = 5
};
const char* ListSignature(TUiListKind kind);  // "UICIML30" ..., "" for lkUnknown
// The file-name extension of a kind ("iml", "bmp", "wav", "txt", "rtf").
std::string ListExtension(TUiListKind kind, bool withDot);

class TUiBaseContainer;

// Observes one container: OnChange fires with the link as sender whenever the
// container changes.
class TUiChangeLink : public TObject {
 public:
  TUiChangeLink() = default;
  ~TUiChangeLink() override;
  TUiChangeLink(const TUiChangeLink&) = delete;
  TUiChangeLink& operator=(const TUiChangeLink&) = delete;
  TUiBaseContainer* Container() const { return container_; }
  TNotifyEvent OnChange;

 private:
  friend class TUiBaseContainer;
  TUiBaseContainer* container_ = nullptr;
};

class TUiBaseContainer : public TUiComponent {
 public:
  ~TUiBaseContainer() override;
  void Attach(TUiChangeLink& link);
  void Detach(TUiChangeLink& link);
  // Fires every attached link, then the container's own OnChange.
  void Change() override;

 private:
  std::vector<TUiChangeLink*> links_;
};

// Where a bitmap item that is empty fetches its picture (see FetchBitmap).
enum TUiLoadMode : uint8_t {
  lmOwnData = 0,      // the item's own data only
  lmListFile = 1,     // picture number Ident of the container's list file
  lmResource = 2,     // a program resource: there are none here, refused
  lmLibrary = 3,      // a code library named by a data file: refused, never loaded
  lmNumberedFile = 4  // <prefix folder><first 3 characters of FileName><Ident>.bmp
};

// The header of a list file as opening reads it.
struct TUiListFileHeader {
  TUiListKind Kind = lkUnknown;
  int32_t Count = 0;
  std::vector<uint32_t> Index;  // absolute item positions, when asked for
};

class TUiCustomContainer : public TUiBaseContainer {
 public:
  ~TUiCustomContainer() override;

  TUiListKind Kind() const { return kind_; }
  bool DefaultCompressed = false;
  TUiPathPrefix PathPrefix = ppProgram;
  TUiLoadMode LoadMode = lmOwnData;
  std::string FileName;  // the list file (or name stem) of the load modes

  int32_t Count() const { return int32_t(items_.size()); }
  TUiListItem* Item(int32_t index) const;  // nullptr outside the list
  // A new item of the list's class, or `item` (which the list then owns).
  TUiListItem* Add(std::unique_ptr<TUiListItem> item = nullptr);
  // New items taking Assign from every item of another list of the same kind.
  void AddItems(const TUiCustomContainer& source);
  void Clear();
  // Same kind only: the other list's settings and copies of its items, one change.
  void Assign(const TUiCustomContainer& source);

  // The item count, an index of positions when asked, the items. The reader must
  // be told whether the stream carries an index. A stream that cannot be read
  // raises and leaves the list as it was.
  void SaveToStream(TStream& stream, bool withIndex) const;
  void LoadFromStream(TStream& stream, bool withIndex);
  // A whole list file (paths the Windows way, resolved on opening). Loading a
  // file of another kind raises "Datei %s kann nicht geöffnet werden".
  void SaveToFile(const std::string& path) const;
  void LoadFromFile(const std::string& path);

  // Reads the signature, count and (when asked) index at the stream's position;
  // raises for a count or position that the stream cannot hold.
  static TUiListFileHeader OpenListFile(TStream& stream, bool readIndex);
  // Item `number` of a list file of this list's kind into `item`.
  void LoadItemFromFile(const std::string& path, int32_t number, TUiListItem& item) const;

  // The picture of an empty bitmap item from the load mode's source; raises
  // EUiContainerError for a mode that has no source here (2, 3) and the file
  // errors of the modes that read one.
  void FetchBitmap(TUiBitmapListItem& item) const;
  void ItemChanged(TUiListItem* item);

 protected:
  explicit TUiCustomContainer(TUiListKind kind) : kind_(kind) {}
  virtual std::unique_ptr<TUiListItem> NewItem() const = 0;

 private:
  std::string ListFilePath() const;
  TUiListKind kind_;
  std::vector<std::unique_ptr<TUiListItem>> items_;
};

// Lists of pictures, read entry by entry.
class TUiCustomImageList : public TUiCustomContainer {
 public:
  TUiSavePixelFormat DefaultPixelFormat = spfDefault;

  int32_t EntryWidth(int32_t index) const;   // 0 past the end
  int32_t EntryHeight(int32_t index) const;  // 0 past the end
  bool HasData(int32_t index) const;
  bool ValidIndex(int32_t index) const;  // inside the list and filled
  // Bitmap list: the entry's picture; image list: image `sub` of the entry's strip.
  bool CopyEntry(int32_t index, TBitmap& target, int32_t sub = 0) const;
  int32_t SubImageCount(int32_t index) const;                     // bitmap list: 0
  TColor TransparentColor(int32_t index, int32_t sub = 0) const;  // 0xFFFFFF past the end
  TColor PixelColor(int32_t index, int32_t x, int32_t y, int32_t sub = 0) const;
  void Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t index, int32_t sub = 0) const;
  void DrawRect(TCanvas& canvas, const platform::RECT& rect, int32_t index, int32_t sub = 0) const;

 protected:
  using TUiCustomContainer::TUiCustomContainer;
};

class TUiBitmapList : public TUiCustomImageList {
 public:
  TUiBitmapList() : TUiCustomImageList(lkBitmapList) {}
  TUiBitmapListItem* Bitmaps(int32_t index) const { return dynamic_cast<TUiBitmapListItem*>(Item(index)); }

 protected:
  std::unique_ptr<TUiListItem> NewItem() const override { return std::make_unique<TUiBitmapListItem>(); }
};

class TUiImageList : public TUiCustomImageList {
 public:
  TUiImageList() : TUiCustomImageList(lkImageList) {}
  TUiImageListItem* Images(int32_t index) const { return dynamic_cast<TUiImageListItem*>(Item(index)); }

 protected:
  std::unique_ptr<TUiListItem> NewItem() const override { return std::make_unique<TUiImageListItem>(); }
};

class TUiStringList : public TUiCustomContainer {
 public:
  TUiStringList() : TUiCustomContainer(lkStringList) {}
  TUiStringListItem* Strings(int32_t index) const { return dynamic_cast<TUiStringListItem*>(Item(index)); }

 protected:
  std::unique_ptr<TUiListItem> NewItem() const override { return std::make_unique<TUiStringListItem>(); }
};

class TUiWaveList : public TUiCustomContainer {
 public:
  TUiWaveList() : TUiCustomContainer(lkWaveList) {}
  TUiWaveListItem* Waves(int32_t index) const { return dynamic_cast<TUiWaveListItem*>(Item(index)); }

 protected:
  std::unique_ptr<TUiListItem> NewItem() const override { return std::make_unique<TUiWaveListItem>(); }
};

// One list of each kind; a change of any of them is a change of the container.
class TUiContainer : public TUiBaseContainer {
 public:
  TUiContainer();
  TUiBitmapList BitmapList;
  TUiImageList ImageList;
  TUiWaveList WaveList;
  TUiStringList StringList;
};

// The process-wide default container, made on first use.
TUiContainer& DefaultContainer();
// Form data name the default container's bitmap and image list by their signature.
std::string DefaultListMarker(const TUiCustomImageList* list);  // "" for any other list
TUiCustomImageList* ListFromMarker(const std::string& marker);  // nullptr for other text
bool IsDefaultList(const TUiCustomImageList* list);
