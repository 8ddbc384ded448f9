/*
 * Keeps a label's caption and layout settings, measures and paints the caption and, for the simple
 * label, opens a link on a click. The caption, alignment and multi-line setters end in Changed(),
 * which resizes first and then invalidates, so the repaint uses the new bounds. Paint has
 * PlacedTextRect shift the rectangle where the alignment needs it and hands the result to
 * DrawFxText. Neither autosizing nor painting runs while Loading() is true; Loaded() then catches
 * up on the size.
 */
#include "components/uistdcS.h"

#include <cctype>

#include "components/uiprocsText.h"
#include "platform/Process.h"

using platform::RECT;

// ---- TUiBaseLabel -------------------------------------------------------------------

TUiBaseLabel::TUiBaseLabel(TComponent* owner) : TUiGraphicControl(owner) { ControlStyle |= csReplicatable; }

void TUiBaseLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  // The text is copied before the old caption is overwritten, so the view may point into this
  // label's own caption.
  caption_ = std::string(text);
  Changed();
}

void TUiBaseLabel::SetCaption(int32_t number) { SetCaption(std::to_string(number)); }

void TUiBaseLabel::SetAlignment(TUiAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Changed();
}

void TUiBaseLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustSize();
}

void TUiBaseLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  Invalidate();
}

void TUiBaseLabel::SetMultiLine(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  Changed();
}

void TUiBaseLabel::SetFocusControl(TWinControl* control) {
  if (control == focusControl_) return;
  // The old control is deregistered first, so its destruction no longer reports here once another
  // has taken its place.
  if (focusControl_ != nullptr) focusControl_->RemoveFreeNotification(this);
  focusControl_ = control;
  if (control != nullptr) control->FreeNotification(this);
}

void TUiBaseLabel::Notification(TComponent* component, bool removing) {
  TUiGraphicControl::Notification(component, removing);
  if (removing && component == focusControl_) focusControl_ = nullptr;
}

char TUiBaseLabel::AccelChar() const {
  // Comparing i + 1 with the size keeps a lone final '&' from counting and skips an empty caption,
  // where size() - 1 would wrap around.
  for (size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] != '&') continue;
    // A doubled '&' stands for a literal one, so both are passed over: "A && B &Copy" gives 'C'.
    if (caption_[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
  }
  return 0;
}

bool TUiBaseLabel::DialogChar(char key) {
  if (!showAccelChar_ || focusControl_ == nullptr || !Enabled()) return false;
  const char accel = AccelChar();
  if (accel == 0 || accel != std::toupper(static_cast<unsigned char>(key))) return false;
  if (!focusControl_->CanFocus()) return false;
  focusControl_->SetFocus();
  return true;
}

void TUiBaseLabel::Changed() {
  AdjustSize();
  Invalidate();
}

void TUiBaseLabel::FontChanged(TObject*) { Changed(); }

void TUiBaseLabel::Loaded() {
  TUiGraphicControl::Loaded();
  AdjustSize();
}

uint32_t TUiBaseLabel::TextFlags() const {
  uint32_t flags = AlignmentTextFlags(alignment_) | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
  if (!showAccelChar_) flags |= platform::DT_NOPREFIX;
  if (!multiLine_) flags |= platform::DT_SINGLELINE;
  return flags;
}

RECT TUiBaseLabel::PlacedTextRect(const RECT& r, TUi3DCaption* caption, uint16_t angle) {
  // The text routine places only the first line by vertical alignment; a turned or
  // multi-line caption below the top row is placed as a block beforehand.
  const bool place = angle != 0 ? alignment_ != agTopLeft : (multiLine_ && alignment_ > agTopRight);
  // The test counts on the top-row alignments coming first in TUiAlignment. An unturned
  // single-line caption keeps r, because with DT_SINGLELINE the text routine can align it
  // vertically itself.
  if (!place) return r;
  RECT out{};
  PlaceRotatedCaption(alignment_, caption_, caption, r, Font, multiLine_, showAccelChar_, out);
  return out;
}

// ---- Links --------------------------------------------------------------------------

TShellOpen& LinkOpener() {
  // ShellOpen follows the ShellExecute convention, where results up to 32 are errors. The static
  // is built on the first call and returned by reference, so assigning to it changes the opener
  // for every link.
  static TShellOpen opener = [](const std::string& target) { return platform::ShellOpen(target) > 32; };
  return opener;
}

TUiCustomSimpleLabel::TUiCustomSimpleLabel(TComponent* owner) : TUiBaseLabel(owner) {
  Font3D.OnChange = [this](TObject*) { Changed(); };
}

// Font3D is destroyed after this body, so its callback into the label is cut off first.
TUiCustomSimpleLabel::~TUiCustomSimpleLabel() { Font3D.OnChange = nullptr; }

void TUiCustomSimpleLabel::ApplyLinkLook() {
  if (useAsJump_) {
    Font.Color = inActiveColor_;
    if (jumpUnderline_) Font.Style |= fsUnderline;
    Cursor = crUiHand;
  } else {
    Cursor = crDefault;
    Font.Color = clBlack;
    // The underline is removed only if the link look would have added it; otherwise the label's
    // own underline stays.
    if (jumpUnderline_) Font.Style &= uint8_t(~fsUnderline);
  }
  Invalidate();
}

void TUiCustomSimpleLabel::SetUseAsJump(bool value) {
  if (value == useAsJump_) return;
  useAsJump_ = value;
  // During loading just the flag is stored, and Loaded applies the look.
  if (!Loading()) ApplyLinkLook();
}

void TUiCustomSimpleLabel::SetJumpUnderline(bool value) {
  if (value == jumpUnderline_) return;
  jumpUnderline_ = value;
  if (useAsJump_ && value) {
    Font.Style |= fsUnderline;
    Invalidate();
  }
}

void TUiCustomSimpleLabel::SetInActiveColor(TColor value) {
  if (value == inActiveColor_) return;
  inActiveColor_ = value;
  if (useAsJump_) {
    Font.Color = value;
    Invalidate();
  }
}

void TUiCustomSimpleLabel::Loaded() {
  TUiBaseLabel::Loaded();
  // A plain label is left out, since ApplyLinkLook would overwrite its loaded font colour with
  // black.
  if (useAsJump_) ApplyLinkLook();
}

std::string TUiCustomSimpleLabel::LinkTarget() const {
  const size_t first = Jump.find_first_not_of(" \t\r\n");
  std::string target = first == std::string::npos ? std::string() : Jump.substr(first);
  // If nothing is left, find_last_not_of gives npos, npos + 1 wraps to 0 and the erase does
  // nothing. A Jump of "  x y " becomes "x y".
  target.erase(target.find_last_not_of(" \t\r\n") + 1);
  if (!target.empty()) return target;
  return Caption().find('@') != std::string::npos ? "mailto:" + Caption() : Caption();
}

void TUiCustomSimpleLabel::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (useAsJump_ && button == mbLeft) {
    Font.Color = ActiveColor;
    Invalidate();
  }
  TUiBaseLabel::MouseDown(button, shift, x, y);
}

void TUiCustomSimpleLabel::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (useAsJump_) {
    Font.Color = inActiveColor_;
    Invalidate();
  }
  TUiBaseLabel::MouseUp(button, shift, x, y);
}

void TUiCustomSimpleLabel::Click() {
  if (useAsJump_ && !LinkOpener()(LinkTarget())) {
    // A target that cannot be opened makes the link an ordinary, disabled label.
    SetUseAsJump(false);
    SetEnabled(false);
  }
  TUiBaseLabel::Click();
}

void TUiCustomSimpleLabel::Paint() {
  if (Loading() || painting_) return;
  painting_ = true;
  TCanvas* c = Canvas();
  if (!Transparent()) FillBackground();
  const RECT r = PlacedTextRect(ClientRect(), &Font3D, 0);
  c->Brush.Color = Color;
  c->Font = Font;
  c->Brush.Style = TBrushStyle::bsClear;
  DrawFxText(c, Caption(), &Font3D, r, TextFlags(), Enabled() ? fxEnabled : 0);
  painting_ = false;
}

// ---- TUiCustomLabel -----------------------------------------------------------------

TUiCustomLabel::TUiCustomLabel(TComponent* owner) : TUiBaseLabel(owner) {
  Bevel.OnChange = [this](TObject*) { Changed(); };
  // Passing &FontFx as the sender lets FontChanged tell an effect change from a font change, which
  // alone clears ParentFont.
  FontFx.OnChange = [this](TObject*) { FontChanged(&FontFx); };
}

TUiCustomLabel::~TUiCustomLabel() {
  Bevel.OnChange = nullptr;
  FontFx.OnChange = nullptr;
}

void TUiCustomLabel::AdjustSize() {
  if (!AutoSize() || Loading()) return;
  RECT r = ClientRect();
  MeasureFxTextOn(Canvas(), Caption(), &FontFx, r, Font, MultiLine(), ShowAccelChar(), Bevel.Extent());
  SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

// Every font counts as an outline font here, so a turned caption keeps its face.
void TUiCustomLabel::FontChanged(TObject* sender) {
  if (sender != &FontFx) ParentFont = false;  // the font itself changed
  Changed();
}

void TUiCustomLabel::Paint() {
  if (Loading() || painting_) return;
  painting_ = true;
  PaintPlain();
  painting_ = false;
}

void TUiCustomLabel::PaintPlain() {
  TCanvas* c = Canvas();
  if (Transparent() && Caption().empty() && Bevel.Extent() == 0) {
    TUiGraphicControl::Paint();
    return;
  }
  if (!Transparent()) FillBackground();
  uint8_t state = Enabled() ? fxEnabled : 0;
  RECT r = ClientRect();
  if (Bevel.Extent() > 0) {
    // PaintBevel returns the rectangle left for the text. With fxClip and no separate clip
    // rectangle, the text is cut at the r finally passed on.
    r = Bevel.PaintBevel(c, r, Bevel.BorderColor() == Color || Transparent());
    state |= fxClip;
  }
  uint32_t flags = AlignmentTextFlags(Alignment()) | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
  if (!ShowAccelChar()) flags |= platform::DT_NOPREFIX;
  // An autosized label already fits its text, so only a fixed size needs placing. A turned caption
  // is forced onto one line even with MultiLine set.
  if (!AutoSize()) {
    if (FontFx.Angle() != 0 || !MultiLine()) flags |= platform::DT_SINGLELINE;
    r = PlacedTextRect(r, &FontFx, FontFx.Angle());
  }
  c->Brush.Color = Color;
  c->Font = Font;
  c->Brush.Style = TBrushStyle::bsClear;
  DrawFxText(c, Caption(), &FontFx, r, flags, state);
}

bool TUiBaseLabel::ShowsNothing() const {
  // An empty caption and one of spaces both give npos; a tab would count as content.
  return Transparent() && caption_.find_first_not_of(' ') == std::string::npos;
}
