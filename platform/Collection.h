#pragma once
// An owned, ordered list of items that know their collection and their position.
// Items add themselves on creation and leave on destruction.
#include <cstdint>
#include <string>
#include <vector>

class TCollection;

class TCollectionItem {
 public:
  explicit TCollectionItem(TCollection* collection);
  virtual ~TCollectionItem();
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return collection_; }
  // The position in the collection (-1 without one).
  virtual int32_t GetIndex() const;
  // Moves the item to `value` (clamped to the collection).
  virtual void SetIndex(int32_t value);
  virtual std::string GetDisplayName() const;
  // Copies what the item holds from another item; the base copies nothing.
  virtual void Assign(const TCollectionItem& source);

 private:
  TCollection* collection_;
};

class TCollection {
 public:
  TCollection() = default;
  virtual ~TCollection();
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int32_t Count() const { return int32_t(items_.size()); }
  TCollectionItem* Items(int32_t index) const;
  // Frees every item, last first.
  void Clear();
  // Called after the order or the set of items changed.
  virtual void Changed() {}

 private:
  friend class TCollectionItem;
  std::vector<TCollectionItem*> items_;
};
