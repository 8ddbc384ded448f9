#pragma once
// Controls: the tree of a window (parents in creation order), bounds with child
// alignment, visibility, the enabled state, a canvas that is valid while the control
// paints, mouse and key events, hints and cursors. Light controls paint on their
// parent; windowed ones (panels, notebooks, forms) hold light children and, above
// those, windowed children. The screen (Forms.h) paints, hit-tests and routes input.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/uiclass.h"
#include "platform/Graphics.h"

class TWinControl;
class TForm;

enum TControlStyleFlag : uint32_t {
  csAcceptsControls = 0x01,
  csCaptureMouse = 0x02,
  csClickEvents = 0x04,
  csOpaque = 0x08,
  csDoubleClicks = 0x10,
  csReplicatable = 0x20,
  csSetCaption = 0x40,
};

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
// Shift state bits.
enum : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = uint8_t;
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Cursor numbers of the screen's registry (Forms.h).
using TCursor = int32_t;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crHourGlass = -11,
                         crHandPoint = -21, crUiHand = -255;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int32_t x, int32_t y)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Private control messages of the library.
inline constexpr uint32_t CM_STRIPCHANGED = 45155, CM_TRANSPARENTCHANGED = 45261;

class TControl : public TUiComponent {
 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form the control sits on (through its parents), or null.
  TForm* ParentForm() const;

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
  platform::RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  platform::RECT ClientRect() const { return {0, 0, width_, height_}; }
  // Client co-ordinates to the screen's and back.
  platform::POINT ClientToScreen(platform::POINT p) const;
  platform::POINT ScreenToClient(platform::POINT p) const;
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Visible, and so are all its parents.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  uint32_t ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  bool Opaque() const { return (ControlStyle & csOpaque) != 0; }
  TColor Color = clBtnFace;
  bool ParentColor = false;
  bool ParentFont = true;
  TFont Font;
  std::string Hint;
  bool ShowHint = false;
  bool HintBeside = false;  // the hint shows at the control's right edge, not below the pointer
  TCursor Cursor = crDefault;

  // Controls with a window of their own (panels, notebooks, the form).
  virtual bool Windowed() const { return false; }
  // Has nothing to show now (a text line without text): the screen tests do not
  // look for it on the page.
  virtual bool ShowsNothing() const { return false; }

  // Asks for a repaint: counts it, notifies through OnChange and asks the screen to
  // show the window again.
  virtual void Invalidate();
  void Repaint() { Invalidate(); }
  int32_t RepaintRequests() const { return repaintRequests_; }

  // The drawing surface; it draws only while the screen paints the control.
  TCanvas* Canvas() { return &canvas_; }
  // Paints the control on a device context whose origin is the control's top-left;
  // errors inside Paint end that paint only.
  void PaintOn(platform::HDC dc);

  // A control message (45155 and the like); 0 when not handled.
  virtual intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam);

  // Mouse input as the screen delivers it (client co-ordinates).
  virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  void Loaded() override;

 protected:
  virtual void Paint() {}
  // After a change of size (not while loading).
  virtual void Resize() {}
  // Before the bounds change; the screen drops capture and hover of hidden controls.
  virtual void VisibleChanged();
  virtual void EnabledChanged() { Invalidate(); }
  void Notification(TComponent* component, bool removing) override;

 private:
  TWinControl* parent_ = nullptr;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  int32_t repaintRequests_ = 0;
  TCanvas canvas_;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner = nullptr);
  ~TWinControl() override;
  bool Windowed() const override { return true; }
  // Children in creation order: the later ones lie above.
  const std::vector<TControl*>& Controls() const { return controls_; }
  std::string Caption;
  void SetCaption(const std::string& text);

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  // The area aligned children share (the client rectangle less any frame).
  virtual void AdjustClientRect(platform::RECT& rect) const { (void)rect; }
  // Lays out the children with an alignment.
  void Realign();

  // Keyboard focus.
  bool TabStop = false;
  virtual bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// A control that paints its background with Color.
class TCustomControl : public TWinControl {
 public:
  using TWinControl::TWinControl;

 protected:
  void Paint() override;
};

// A notebook's page: a plain container, shown while it is the current page.
class TPage : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // Its controls show, not the page itself.
  bool ShowsNothing() const override { return true; }
};

// A container that shows one of its pages at a time.
class TNotebook : public TWinControl {
 public:
  explicit TNotebook(TComponent* owner = nullptr);
  ~TNotebook() override;
  // Its current page shows, not the notebook itself.
  bool ShowsNothing() const override { return true; }
  int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
  // Pages by name; pages that stay keep their controls, the rest go with theirs.
  void SetPages(std::vector<std::string> names);
  const std::vector<std::string>& Pages() const { return names_; }
  // The page container of that index, null when there is none.
  TPage* Page(int32_t index) const;
  int32_t PageIndex() const { return pageIndex_; }
  // A page that does not exist is ignored.
  void SetPageIndex(int32_t index);
  // The page of that name (without regard to case), -1 when there is none.
  int32_t FindPage(const std::string& name) const;
  TNotifyEvent OnPageChanged;

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 private:
  std::vector<std::string> names_;
  std::vector<std::unique_ptr<TPage>> pages_;
  int32_t pageIndex_ = 0;
};

enum TModalResult : int32_t { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A top-level window holding its controls. Shown forms stack on the screen: the
// newest lies on top and takes the input while it is modal.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;

  // The form sees keys before the focused control.
  bool KeyPreview = false;
  TWinControl* ActiveControl() const { return activeControl_; }
  // Moves the focus (OnExit of the old control, OnEnter of the new); a control that
  // cannot take it is refused (false).
  bool SetActiveControl(TWinControl* control);

  // Puts the form on the screen's stack (on top) / takes it off.
  void Show();
  void Hide();
  // Shows the form on top and takes the input until ModalResult is set, pumping
  // messages meanwhile; returns ModalResult.
  int32_t ShowModal();
  int32_t ModalResult = mrNone;
  bool Modal() const { return modal_; }
  // A modal form keeps the mouse and keys from the forms beneath it (ShowModal sets
  // it around its loop).
  void SetModal(bool value) { modal_ = value; }
  // The form's own area shows the display's picture (the game's main window over its
  // map view); otherwise the form fills itself with Color.
  bool ShowsDisplay = false;

 protected:
  void Paint() override;
  void Notification(TComponent* component, bool removing) override;

 private:
  TWinControl* activeControl_ = nullptr;
  bool modal_ = false;
};
