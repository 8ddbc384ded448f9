#pragma once
// Text labels: the base with alignment, autosize, accelerator and multi-line
// settings; the simple label, which can open a link with the system's shell; the
// label with a bevel and caption effects. Numbers are shown as decimal text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "components/uictrl.h"

class TUiBaseLabel : public TUiGraphicControl {
 public:
  explicit TUiBaseLabel(TComponent* owner = nullptr);
  const std::string& Caption() const { return caption_; }
  // A changed text re-measures and repaints; the same text again does nothing.
  void SetCaption(std::string_view text);
  void SetCaption(int32_t number);

  TUiAlignment Alignment() const { return alignment_; }
  void SetAlignment(TUiAlignment value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  // The caption's accelerator key (upper case), 0 when it has none.
  char AccelChar() const;
  // An accelerator key: focuses FocusControl when it is this label's; true then.
  bool DialogChar(char key);

  // Re-measure, then repaint.
  virtual void Changed();
  virtual void AdjustSize() {}
  // The font or caption effects changed.
  virtual void FontChanged(TObject* sender);
  void Loaded() override;

  // The DrawText flags the label paints its caption with.
  uint32_t TextFlags() const;
  // A see-through label without a caption draws nothing.
  bool ShowsNothing() const override;

 protected:
  void Notification(TComponent* component, bool removing) override;
  // The rectangle the caption is drawn in, `r` with the placement rules applied.
  platform::RECT PlacedTextRect(const platform::RECT& r, TUi3DCaption* caption, uint16_t angle);
  bool painting_ = false;

 private:
  std::string caption_;
  TUiAlignment alignment_ = agTopLeft;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  bool multiLine_ = false;
  TWinControl* focusControl_ = nullptr;
};

// Opens a link target with the system's shell; true when it could be started.
using TShellOpen = std::function<bool(const std::string& target)>;
// The opener the links use (xdg-open with the target as its one argument); tests
// put a recorder in its place.
TShellOpen& LinkOpener();

class TUiCustomSimpleLabel : public TUiBaseLabel {
 public:
  explicit TUiCustomSimpleLabel(TComponent* owner = nullptr);
  ~TUiCustomSimpleLabel() override;
  TUi3DCaption Font3D;
  std::string Jump;
  TColor ActiveColor = clRed;
  TColor InActiveColor() const { return inActiveColor_; }
  void SetInActiveColor(TColor value);
  bool UseAsJump() const { return useAsJump_; }
  void SetUseAsJump(bool value);
  bool JumpUnderline() const { return jumpUnderline_; }
  void SetJumpUnderline(bool value);
  // Where a click on the link goes: Jump, else the caption ("mailto:" before one
  // with "@").
  std::string LinkTarget() const;

  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
  void Click() override;
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  void ApplyLinkLook();
  TColor inActiveColor_ = clBlue;
  bool useAsJump_ = false;
  bool jumpUnderline_ = false;
};

class TUiSimpleLabel : public TUiCustomSimpleLabel {
 public:
  using TUiCustomSimpleLabel::TUiCustomSimpleLabel;
};

class TUiCustomLabel : public TUiBaseLabel {
 public:
  explicit TUiCustomLabel(TComponent* owner = nullptr);
  ~TUiCustomLabel() override;
  TUiFxCaption FontFx;
  void AdjustSize() override;
  void FontChanged(TObject* sender) override;

 protected:
  void Paint() override;
  // Paints the caption as a plain label does (the filled label falls back on it).
  void PaintPlain();
};

class TUiLabel : public TUiCustomLabel {
 public:
  using TUiCustomLabel::TUiCustomLabel;
};
