/*
 * Keeps a tree of owned components and the two-way links through which components learn of each
 * other's end. Construction with an owner joins the owner's list; destruction first tells the
 * linked components, then deletes the owned ones and finally leaves the owner's list. Name lookups
 * are cached per owner, and renaming or removing a child drops that cache.
 */
#include "components/Classes.h"

#include <algorithm>

#include "platform/TextCase.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->Insert(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // Both sides drop the link before the call, so the other's own destructor cannot come back to
    // this object once it is gone.
    std::erase(other->freeNotifies_, this);
    other->Notification(this, true);
  }
  while (!owned_.empty()) delete owned_.back();  // each removes itself
  if (owner_ != nullptr) {
    owner_->Remove(this);
    // If the owner is itself in this destructor, the virtual call reaches the empty base version,
    // not an override.
    owner_->Notification(this, true);
  }
}

void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end()) {
    freeNotifies_.push_back(other);
    other->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  std::erase(freeNotifies_, other);
  std::erase(other->freeNotifies_, this);
}

void TComponent::SetLoading(bool on) { state_ = on ? uint8_t(state_ | csLoading) : uint8_t(state_ & ~csLoading); }

TComponent* TComponent::Components(int32_t index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return owned_[static_cast<size_t>(index)];
}

void TComponent::SetName(std::string_view name) {
  name_ = std::string(name);
  if (owner_ != nullptr) owner_->found_.Forget();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (TComponent* known = found_.Find(name)) return known;
  for (TComponent* child : owned_)
    if (platform::SameTextIgnoringCase(child->Name(), name)) {
      found_.Remember(name, child);
      return child;
    }
  // A miss is not remembered, so Insert need not drop the cache for a later match.
  return nullptr;
}

void TComponent::Insert(TComponent* child) { owned_.push_back(child); }

void TComponent::Remove(TComponent* child) {
  found_.Forget();
  const auto it = std::find(owned_.begin(), owned_.end(), child);
  if (it != owned_.end()) owned_.erase(it);
}
