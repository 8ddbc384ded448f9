/*
 * Keeps a collection's pointer list in step with its items' lifetimes: construction appends,
 * destruction removes, and both report through Changed. An item's position is searched for, not
 * stored.
 */
#include "platform/Collection.h"

#include <algorithm>

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {
  if (collection_) {
    collection_->items_.push_back(this);
    // The derived part of the item is not built yet when Changed runs here.
    collection_->Changed();
  }
}

TCollectionItem::~TCollectionItem() {
  if (!collection_) return;
  auto& items = collection_->items_;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
  collection_->Changed();
}

int32_t TCollectionItem::GetIndex() const {
  if (!collection_) return -1;
  const auto& items = collection_->items_;
  const auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : int32_t(it - items.begin());
}

void TCollectionItem::SetIndex(int32_t value) {
  const int32_t current = TCollectionItem::GetIndex();
  if (current < 0) return;
  auto& items = collection_->items_;
  value = std::clamp<int32_t>(value, 0, int32_t(items.size()) - 1);
  if (value == current) return;
  items.erase(items.begin() + current);
  // `value` is the final position: moving A to 2 in A B C D gives B C A D.
  items.insert(items.begin() + value, this);
  collection_->Changed();
}

std::string TCollectionItem::GetDisplayName() const { return "TCollectionItem"; }

void TCollectionItem::Assign(const TCollectionItem&) {}

TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Items(int32_t index) const {
  return index >= 0 && index < Count() ? items_[std::size_t(index)] : nullptr;
}

// Each delete makes the item remove itself from items_, which ends the loop.
void TCollection::Clear() {
  while (!items_.empty()) delete items_.back();
}
