#include "components/Controls.h"

#include <algorithm>

#include "platform/TextCase.h"

TControl::TControl(TComponent* owner) : TUiComponent(owner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) std::erase(parent_->controls_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->controls_.push_back(this);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Invalidate();
}

void TControl::Invalidate() {
  ++repaintRequests_;
  Change();
}

TWinControl::~TWinControl() {
  // Children owned elsewhere outlive their parent link only.
  for (TControl* child : std::vector<TControl*>(controls_)) child->SetParent(nullptr);
}

void TNotebook::SetPages(std::vector<std::string> names) {
  pages_ = std::move(names);
  if (pageIndex_ >= PageCount()) pageIndex_ = 0;
  Invalidate();
}

void TNotebook::SetPageIndex(int32_t index) {
  if (index < 0 || index >= PageCount() || index == pageIndex_) return;
  pageIndex_ = index;
  Invalidate();
  if (OnPageChanged) OnPageChanged(this);
}

int32_t TNotebook::FindPage(const std::string& name) const {
  // Page names, like component names, compare without regard to case.
  const auto it = std::find_if(pages_.begin(), pages_.end(),
                               [&](const std::string& page) { return platform::SameTextIgnoringCase(page, name); });
  return it == pages_.end() ? -1 : static_cast<int32_t>(it - pages_.begin());
}
