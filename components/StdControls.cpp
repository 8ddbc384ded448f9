/*
 * Paint box, list box and edit field keep their own state and draw it on the control's canvas.
 * Input handlers go through the same setters as program code where they move the selection or
 * caret, so range checks and repainting happen in one place. In the key handlers the base class
 * sees a key first, and a key the control uses is set to 0 afterwards.
 */
#include "components/StdControls.h"

#include <algorithm>

namespace {

// Virtual keys the controls answer.
constexpr uint16_t kBack = 0x08, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
                   kDelete = 0x2E;

// Leaves the brush solid in the given colour; callers that draw text next set it back to bsClear.
void FillClient(TCanvas* c, const platform::RECT& r, TColor color) {
  c->Brush.Style = TBrushStyle::bsSolid;
  c->Brush.Color = color;
  c->FillRect(r);
}

}  // namespace

// ---- TPaintBox ----------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- TListBox -----------------------------------------------------------------------

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 97);
  Color = clWindow;
  TabStop = true;
}

// Scrolls back to the top but keeps the selected index if it still exists: index 4 becomes -1 when
// only three items remain.
void TListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (itemIndex_ >= static_cast<int32_t>(items_.size())) itemIndex_ = -1;
  topIndex_ = 0;
  Invalidate();
}

void TListBox::AddItem(const std::string& text) {
  items_.push_back(text);
  Invalidate();
}

void TListBox::Clear() { SetItems({}); }

// An index out of range clears the selection. An unchanged index returns early, so it neither
// scrolls nor repaints.
void TListBox::SetItemIndex(int32_t index) {
  if (index < -1 || index >= static_cast<int32_t>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  MakeVisible(index);
  Invalidate();
}

void TListBox::MakeVisible(int32_t index) {
  if (index < 0 || ItemHeight <= 0) return;
  // Counts whole rows only, and at least one, so that a very low list still scrolls to the item.
  // With 6 rows and the top at 0, index 10 moves the top to 5 and rows 5 to 10 show.
  const int32_t rows = std::max(1, Height() / ItemHeight);
  if (index < topIndex_) topIndex_ = index;
  if (index >= topIndex_ + rows) topIndex_ = index - rows + 1;
}

// With rows 16 high and the top at 3, y = 40 gives 3 + 2 = 5. Space below the last item gives -1,
// which MouseDown ignores, keeping the selection.
int32_t TListBox::ItemAtPos(int32_t x, int32_t y) const {
  if (x < 0 || x >= Width() || y < 0 || ItemHeight <= 0) return -1;
  const int32_t index = topIndex_ + y / ItemHeight;
  return index < static_cast<int32_t>(items_.size()) ? index : -1;
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (button == mbLeft) {
    const int32_t index = ItemAtPos(x, y);
    if (index >= 0) SetItemIndex(index);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TListBox::KeyDown(uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  const int32_t last = static_cast<int32_t>(items_.size()) - 1;
  if (last < 0) return;
  // With nothing selected this is -1, and both Up and Down then lead to item 0.
  int32_t index = itemIndex_;
  switch (key) {
    case kUp:
      index = std::max(0, index - 1);
      break;
    case kDown:
      index = std::min(last, index + 1);
      break;
    case kHome:
      index = 0;
      break;
    case kEnd:
      index = last;
      break;
    default:
      return;
  }
  // The key counts as used even when the selection cannot move, as with Down on the last item;
  // Click runs only for a real change.
  key = 0;
  if (index != itemIndex_) {
    SetItemIndex(index);
    Click();
  }
}

void TListBox::Paint() {
  TCanvas* c = Canvas();
  FillClient(c, ClientRect(), Color);
  c->Font = Font;
  c->Brush.Style = TBrushStyle::bsClear;
  for (int32_t i = topIndex_, y = 0; i < static_cast<int32_t>(items_.size()) && y < Height(); ++i, y += ItemHeight) {
    if (i == itemIndex_) {
      FillClient(c, platform::RECT{0, y, Width(), y + ItemHeight}, clHighlight);
      // The highlight fill made the brush solid, so it is cleared again before the text is drawn.
      c->Brush.Style = TBrushStyle::bsClear;
      c->Font.Color = clWhite;
    } else {
      // Undoes the white left by a selected row above.
      c->Font.Color = Font.Color;
    }
    c->TextOut(2, y + 1, items_[static_cast<size_t>(i)]);
  }
  c->Brush.Color = clBlack;
  c->FrameRect(ClientRect());
}

// ---- TEdit --------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  Color = clWindow;
  TabStop = true;
  Cursor = crIBeam;
}

void TEdit::Changed() {
  Invalidate();
  if (OnChange) OnChange(this);
}

// MaxLength counts bytes, and 0 means no limit. Text equal to the current one after cutting leaves
// the caret alone and does not run OnChange.
void TEdit::SetText(const std::string& text) {
  std::string cut = MaxLength > 0 && static_cast<int32_t>(text.size()) > MaxLength ? text.substr(0, MaxLength) : text;
  if (cut == text_) return;
  text_ = std::move(cut);
  caret_ = static_cast<int32_t>(text_.size());
  Changed();
}

void TEdit::SetSelStart(int32_t value) {
  // Clamping here lets Left at the start and Right at the end pass positions one step outside the
  // text.
  caret_ = std::clamp(value, 0, static_cast<int32_t>(text_.size()));
  Invalidate();
}

void TEdit::KeyDown(uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  const int32_t end = static_cast<int32_t>(text_.size());
  switch (key) {
    case kLeft:
      SetSelStart(caret_ - 1);
      break;
    case kRight:
      SetSelStart(caret_ + 1);
      break;
    case kHome:
      SetSelStart(0);
      break;
    case kEnd:
      SetSelStart(end);
      break;
    case kDelete:
      if (!ReadOnly && caret_ < end) {
        text_.erase(static_cast<size_t>(caret_), 1);
        Changed();
      }
      break;
    case kBack:
      if (!ReadOnly && caret_ > 0) {
        // The caret steps back first, then the byte there goes: "abc" with the caret at 2 becomes
        // "ac" with the caret at 1.
        text_.erase(static_cast<size_t>(--caret_), 1);
        Changed();
      }
      break;
    default:
      return;
  }
  key = 0;
}

void TEdit::KeyPress(char& key) {
  TWinControl::KeyPress(key);
  // Control characters (Enter, Escape, Backspace) come as keys, not as text.
  if (key == 0 || ReadOnly || static_cast<unsigned char>(key) < 32) return;
  // A full field leaves the key as it is, unlike an inserted character, which is set to 0.
  if (MaxLength > 0 && static_cast<int32_t>(text_.size()) >= MaxLength) return;
  text_.insert(static_cast<size_t>(caret_++), 1, key);
  key = 0;
  Changed();
}

void TEdit::Paint() {
  TCanvas* c = Canvas();
  FillClient(c, ClientRect(), Enabled() ? Color : clBtnFace);
  c->Brush.Color = clGray;
  c->FrameRect(ClientRect());
  c->Font = Font;
  c->Brush.Style = TBrushStyle::bsClear;
  // Centres the line but keeps it below the frame: height 21 and text height 13 give y = 4.
  const int32_t y = std::max(1, (Height() - c->TextHeight("Ag")) / 2);
  c->TextOut(3, y, text_);
  if (Focused()) {
    // Measures the text before the caret and adds the same margin of 3 that the text is drawn
    // with.
    const int32_t x = 3 + c->TextWidth(text_.substr(0, static_cast<size_t>(caret_)));
    c->Pen.Color = clBlack;
    c->MoveTo(x, y);
    c->LineTo(x, y + c->TextHeight("Ag"));
  }
}
