#pragma once
// The library's control bases. Light controls (painted on their parent):
// TUiBaseControl (enter/leave and bounds-change events) <- TUiBaseGraphicControl
// (transparency, 30 x 30) <- TUiGraphicControl (a bevel). Windowed controls:
// TUiCustomControl (100 x 40, background fill) <- TUiCustomPanel (OnResize) <-
// TUiCustomBevelPanel (children aligned inside the bevel) <- TUiCustomExtPanel
// (an aligned caption with effects).
#include <cstdint>
#include <string>

#include "components/Controls.h"
#include "components/uigraphBevel.h"
#include "components/uigraphCaption.h"
#include "components/uigraphTypes.h"

// Which parts of the bounds changed.
enum : uint8_t { bcPosition = 1, bcSize = 2 };
using TUiBoundsChangeEvent = std::function<void(TObject* sender, uint8_t changes)>;

// The DrawText flags of an alignment.
uint32_t AlignmentTextFlags(TUiAlignment alignment);

class TUiBaseControl : public TControl {
 public:
  explicit TUiBaseControl(TComponent* owner = nullptr);
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;
  TUiBoundsChangeEvent OnBoundsChange;
  int32_t ImageIndex() const { return imageIndex_; }
  int32_t ListIndex() const { return listIndex_; }
  // Negative and unchanged values are ignored.
  void SetImageIndex(int32_t value);
  void SetListIndex(int32_t value);

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // A repaint request.
  virtual void Refresh(TObject* sender);
  virtual bool IsEmpty() const { return true; }

 protected:
  virtual void BoundsChanged(uint8_t changes);

 private:
  int32_t imageIndex_ = 0, listIndex_ = 0;
};

class TUiBaseGraphicControl : public TUiBaseControl {
 public:
  explicit TUiBaseGraphicControl(TComponent* owner = nullptr);
  bool Transparent() const { return transparent_; }
  // A transparent control lets its parent paint behind it.
  void SetTransparent(bool value);
  void Refresh(TObject* sender) override;
  intptr_t Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  // Fills the client area with Color (solid brush, no pen).
  void FillBackground();

 private:
  bool transparent_ = true;
};

class TUiGraphicControl : public TUiBaseGraphicControl {
 public:
  explicit TUiGraphicControl(TComponent* owner = nullptr);
  TUiBevel Bevel;

 protected:
  void Paint() override;
};

class TUiCustomControl : public TWinControl {
 public:
  explicit TUiCustomControl(TComponent* owner = nullptr);
  // A repaint request from an owned settings object (or none).
  virtual void Changed(TObject* sender);
  virtual bool ShowDesignFrame() const { return true; }
  bool RepaintOnChange = true;
  // A transparent control paints no background of its own: what lies beneath (the
  // display's picture) shows, and only its frame, caption and children are painted.
  bool Transparent = false;

 protected:
  void FillBackground();
  void Paint() override;
};

class TUiCustomPanel : public TUiCustomControl {
 public:
  explicit TUiCustomPanel(TComponent* owner = nullptr);
  bool Locked = false;
  TNotifyEvent OnResize;

 protected:
  void Resize() override;
};

class TUiCustomBevelPanel : public TUiCustomPanel {
 public:
  explicit TUiCustomBevelPanel(TComponent* owner = nullptr);
  ~TUiCustomBevelPanel() override;
  TUiBevel Bevel;
  void AdjustClientRect(platform::RECT& rect) const override;
  void Changed(TObject* sender) override;
  bool ShowDesignFrame() const override { return Bevel.Extent() == 0; }

 protected:
  void Paint() override;
};

class TUiCustomExtPanel : public TUiCustomBevelPanel {
 public:
  explicit TUiCustomExtPanel(TComponent* owner = nullptr);
  ~TUiCustomExtPanel() override;
  TUiAlignment Alignment() const { return alignment_; }
  void SetAlignment(TUiAlignment value);
  TUiFxCaption FontFx;
  void Changed(TObject* sender) override;
  bool ShowDesignFrame() const override { return Bevel.Extent() == 0 && Caption.empty(); }
  // Tells the panel its font changed: it stops following its parent's font.
  void FontChanged();

 protected:
  void EnabledChanged() override;
  void DrawCaption(platform::RECT r, TUiAlignment alignment);
  void Paint() override;

 private:
  TUiAlignment alignment_ = agCenter;
};
