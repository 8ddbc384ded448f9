/*
 * Keeps the control tree, lays it out and passes input on to handlers. Setters such as SetBounds
 * and SetVisible return early when nothing changes; otherwise they store the value, realign the
 * parent where the layout depends on it and ask the screen for a repaint. Parents hold plain
 * pointers to their children, and SetParent alone keeps both sides of that link in step, also
 * during destruction. A notebook shows one page by switching visibility, while a form tracks the
 * focused control and leaves stacking and the modal loop to the screen.
 */
#include "components/Controls.h"

#include <algorithm>
#include <cstdio>

#include "components/Forms.h"
#include "platform/TextCase.h"

// ---- TControl -----------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TUiComponent(owner) {}

TControl::~TControl() {
  Screen().ControlGone(this);
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) {
    std::erase(parent_->controls_, this);
    parent_->Invalidate();
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->controls_.push_back(this);
    if (align_ != alNone) parent_->Realign();
  }
  Invalidate();
}

// The topmost parent decides: a form returns itself, and a tree whose root is no form gives null.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // The new bounds must be stored before this call. Realign calls SetBounds on this control again,
  // and the equality test at the top ends that recursion once the layout has settled.
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
  Invalidate();
  if (resized && !Loading()) Resize();
}

// Adds the offsets up to and including the root's own. A button at (10, 5) on a panel at (20, 30)
// of a form at (100, 50) has its origin at (130, 85).
platform::POINT TControl::ClientToScreen(platform::POINT p) const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    p.x += c->left_;
    p.y += c->top_;
  }
  return p;
}

platform::POINT TControl::ScreenToClient(platform::POINT p) const {
  const platform::POINT origin = ClientToScreen({0, 0});
  return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  // Also needed for a change to alNone: the control keeps its last bounds, but its aligned
  // siblings take over the space.
  if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  // visible_ already has its new value here, so overrides of VisibleChanged can ask Visible().
  // Hidden children take no room in Realign, hence the new layout afterwards.
  VisibleChanged();
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
}

void TControl::VisibleChanged() {
  Invalidate();
  Screen().ControlHidden(this);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  EnabledChanged();
}

void TControl::Invalidate() {
  ++repaintRequests_;
  Change();
  Screen().Invalidated(this);
}

void TControl::PaintOn(platform::HDC dc) {
  canvas_.SetHandle(dc);
  try {
    Paint();
  } catch (const std::exception& e) {
    // One broken control must not stop the window from showing.
#ifndef NDEBUG
    std::fprintf(stderr, "paint of %s: %s\n", Name().c_str(), e.what());
#else
    (void)e;
#endif
  } catch (...) {}
  while (canvas_.ClipDepth() > 0) canvas_.PopClip();
  // Clips that Paint left open are popped above while the device context is still attached. After
  // this the canvas has none until the next paint.
  canvas_.SetHandle(nullptr);
}

intptr_t TControl::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  (void)wParam;
  (void)lParam;
  if (msg == CM_TRANSPARENTCHANGED) Invalidate();
  return 0;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Loaded() {
  TUiComponent::Loaded();
  // SetBounds holds Resize back while the control is loading; from here on size changes report
  // again.
  SetLoading(false);
}

void TControl::Notification(TComponent* component, bool removing) { TUiComponent::Notification(component, removing); }

// ---- TWinControl --------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Goes through a copy of the list, because SetParent(nullptr) erases the child from controls_ and
// would upset a loop over it.
TWinControl::~TWinControl() {
  // Children owned elsewhere outlive their parent link only.
  for (TControl* child : std::vector<TControl*>(controls_)) child->SetParent(nullptr);
}

void TWinControl::SetCaption(const std::string& text) {
  if (text == Caption) return;
  Caption = text;
  Invalidate();
}

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Has to be worked out first, since the base call overwrites the old size. Resize runs inside
  // that call, before the children are realigned.
  const bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) Realign();
}

// Each child cuts its strip from what earlier ones left, so creation order matters. In 200 x 100,
// a top child 20 high leaves 80 rows, a left child 50 wide then gets (0, 20) at 50 x 80, and a
// client child gets (50, 20) at 150 x 80. A client child does not shrink the rest.
void TWinControl::Realign() {
  platform::RECT r = ClientRect();
  AdjustClientRect(r);
  for (TControl* c : controls_) {
    if (c->Align() == alNone || !c->Visible()) continue;
    const int32_t w = c->Width(), h = c->Height();
    switch (c->Align()) {
      case alTop:
        c->SetBounds(r.left, r.top, r.right - r.left, h);
        r.top += h;
        break;
      case alBottom:
        c->SetBounds(r.left, r.bottom - h, r.right - r.left, h);
        r.bottom -= h;
        break;
      case alLeft:
        c->SetBounds(r.left, r.top, w, r.bottom - r.top);
        r.left += w;
        break;
      case alRight:
        c->SetBounds(r.right - w, r.top, w, r.bottom - r.top);
        r.right -= w;
        break;
      default:
        c->SetBounds(r.left, r.top, std::max(0, int32_t(r.right - r.left)), std::max(0, int32_t(r.bottom - r.top)));
        break;
    }
  }
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return ParentForm() != nullptr;
}

bool TWinControl::Focused() const {
  const TForm* form = ParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  // A refusal by the form is dropped here; callers that need to know use SetActiveControl or
  // Focused.
  if (TForm* form = ParentForm()) form->SetActiveControl(this);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TCustomControl::Paint() {
  TCanvas* c = Canvas();
  c->Brush.Color = Color;
  c->Brush.Style = TBrushStyle::bsSolid;
  c->FillRect(ClientRect());
}

// ---- TNotebook ----------------------------------------------------------------------

TNotebook::TNotebook(TComponent* owner) : TWinControl(owner) { ControlStyle |= csAcceptsControls; }

// A page's destructor detaches it through SetParent, which changes this notebook's child list, so
// the pages must go while the TWinControl part still exists.
TNotebook::~TNotebook() {
  // The pages' controls belong to the form; they only lose their parent here.
  pages_.clear();
}

// Pages are kept by position, not by name: going from A, B to just B keeps the first page with its
// controls and renames it.
void TNotebook::SetPages(std::vector<std::string> names) {
  names_ = std::move(names);
  while (pages_.size() > names_.size()) pages_.pop_back();
  while (pages_.size() < names_.size()) {
    auto page = std::make_unique<TPage>();
    page->SetBounds(0, 0, Width(), Height());
    page->SetParent(this);
    pages_.push_back(std::move(page));
  }
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->Caption = names_[i];
  if (pageIndex_ >= PageCount()) pageIndex_ = 0;
  // New pages start visible, so each one is set, not just the current one. OnPageChanged is not
  // raised here, even if the index fell back to 0.
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(static_cast<int32_t>(i) == pageIndex_);
  Invalidate();
}

TPage* TNotebook::Page(int32_t index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

void TNotebook::SetPageIndex(int32_t index) {
  if (index < 0 || index >= PageCount() || index == pageIndex_) return;
  if (TPage* old = Page(pageIndex_)) old->SetVisible(false);
  pageIndex_ = index;
  Page(pageIndex_)->SetVisible(true);
  Invalidate();
  // Raised last, so the handler finds the new index and page in place.
  if (OnPageChanged) OnPageChanged(this);
}

int32_t TNotebook::FindPage(const std::string& name) const {
  // Page names, like component names, compare without regard to case.
  const auto it = std::find_if(names_.begin(), names_.end(),
                               [&](const std::string& page) { return platform::SameTextIgnoringCase(page, name); });
  return it == names_.end() ? -1 : static_cast<int32_t>(it - names_.begin());
}

void TNotebook::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TWinControl::SetBounds(left, top, width, height);
  for (auto& page : pages_) page->SetBounds(0, 0, width, height);
}

// ---- TForm --------------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TWinControl(owner) { ControlStyle |= csAcceptsControls | csOpaque; }

TForm::~TForm() { Screen().FormGone(this); }

bool TForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return true;
  if (control != nullptr && (control->ParentForm() != this || !control->CanFocus())) return false;
  TWinControl* old = activeControl_;
  // Set before the events, so OnExit and OnEnter handlers already see the new control as focused.
  activeControl_ = control;
  if (old != nullptr) {
    old->RemoveFreeNotification(this);
    if (old->OnExit) old->OnExit(old);
    old->Invalidate();
  }
  if (control != nullptr) {
    // Makes the form hear of the control's destruction; Notification then clears activeControl_
    // before it can dangle.
    control->FreeNotification(this);
    if (control->OnEnter) control->OnEnter(control);
    control->Invalidate();
  }
  return true;
}

void TForm::Notification(TComponent* component, bool removing) {
  TWinControl::Notification(component, removing);
  if (removing && component == activeControl_) activeControl_ = nullptr;
}

void TForm::Show() {
  SetVisible(true);
  Screen().ShowForm(this);
}

void TForm::Hide() { Screen().HideForm(this); }

int32_t TForm::ShowModal() {
  // Cleared first, so that a result left from an earlier showing cannot end the new loop.
  ModalResult = mrNone;
  modal_ = true;
  Show();
  Screen().RunModal(this);
  modal_ = false;
  Hide();
  return ModalResult;
}

void TForm::Paint() {
  if (ShowsDisplay) return;
  TCanvas* c = Canvas();
  c->Brush.Color = Color;
  c->Brush.Style = TBrushStyle::bsSolid;
  c->FillRect(ClientRect());
}
