#pragma once
// Controls: bounds, visibility, a parent, and the repaint request that every
// visible change makes. Painting itself belongs to each control class; until a
// display is attached a repaint request only counts and fires OnChange.
#include <cstdint>
#include <string>
#include <vector>

#include "components/uiclass.h"

class TWinControl;

class TControl : public TUiComponent {
 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Enabled = true;

  // Controls with a window of their own (panels, notebooks, the form).
  virtual bool Windowed() const { return false; }

  // Asks for a repaint: counts it and notifies through OnChange.
  virtual void Invalidate();
  void Repaint() { Invalidate(); }
  int32_t RepaintRequests() const { return repaintRequests_; }

 private:
  TWinControl* parent_ = nullptr;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  int32_t repaintRequests_ = 0;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  bool Windowed() const override { return true; }
  const std::vector<TControl*>& Controls() const { return controls_; }
  std::string Caption;

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// A container that shows one of its pages at a time.
class TNotebook : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
  void SetPages(std::vector<std::string> names);
  const std::vector<std::string>& Pages() const { return pages_; }
  int32_t PageIndex() const { return pageIndex_; }
  // A page that does not exist is ignored.
  void SetPageIndex(int32_t index);
  // The page of that name (without regard to case), -1 when there is none.
  int32_t FindPage(const std::string& name) const;
  TNotifyEvent OnPageChanged;

 private:
  std::vector<std::string> pages_;
  int32_t pageIndex_ = 0;
};

// A top-level window holding its controls.
class TForm : public TWinControl {
 public:
  using TWinControl::TWinControl;
};
