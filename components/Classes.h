#pragma once
// The roots of every component: ownership, names and the notify event. An owner
// frees the components it owns (last first) when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/NameIndex.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler taking the object that raised it.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TPersistent : public TObject {};

enum TComponentStateFlag : uint8_t { csLoading = 1, csDesigning = 2, csDestroying = 4 };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);
  int32_t Tag = 0;

  uint8_t ComponentState() const { return state_; }
  void SetLoading(bool on);
  bool Loading() const { return (state_ & csLoading) != 0; }
  bool Designing() const { return (state_ & csDesigning) != 0; }

  int32_t ComponentCount() const { return static_cast<int32_t>(owned_.size()); }
  TComponent* Components(int32_t index) const;
  // The owned component of that name, compared without regard to case.
  TComponent* FindComponent(std::string_view name) const;

  // Called after the owner has finished setting up a component (form loading).
  virtual void Loaded() {}

  // Each of the two is told (Notification with removing) when the other goes.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

 protected:
  // A component this one owns or asked to hear of is inserted or goes away.
  virtual void Notification(TComponent* component, bool removing) {
    (void)component;
    (void)removing;
  }

 private:
  void Insert(TComponent* child);
  void Remove(TComponent* child);

  TComponent* owner_ = nullptr;
  std::string name_;
  uint8_t state_ = 0;
  std::vector<TComponent*> owned_;
  mutable TNameIndex found_;  // FindComponent's answers
  std::vector<TComponent*> freeNotifies_;
};
