/*
 * Keeps the shown forms as a stack, paints them into a picture of 16-bit pixels and sends mouse
 * and key messages to their controls. forms_ runs from bottom to top: Compose walks it forwards
 * and ControlAt backwards, so what is painted last is hit first. Attach puts HandleMessage in
 * front of the window's procedure and Compose into the screen overlay; Detach undoes both. Hover,
 * capture and hint are plain pointers to controls, so ControlHidden and ControlGone have to be
 * told when a control is hidden or freed. Idle must be called regularly, since hints appear and
 * vanish by its clock.
 */
#include "components/Forms.h"

#include <algorithm>
#include <optional>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Messages.h"
#include "platform/PixelFormat.h"
#include "platform/Present.h"
#include "platform/TextLog.h"
#include "platform/Window.h"

using platform::POINT;
using platform::RECT;

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Excludes the right and bottom edges, so of two controls side by side only one claims a point on
// the border.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Where a composition paints: the picture and one device context over all of it for
// the controls that stick out past its top or left edge.
struct Target {
  uint16_t* pixels;
  // The pitch counts pixels, not bytes; device contexts want bytes, hence the factor of 2 where
  // they are made.
  int32_t width, height, pitch;
  platform::HDC whole = nullptr;
  std::vector<TScreen::TPainted>* record = nullptr;

  // Made on the first request and shared for the rest of the composition; Compose deletes it at
  // the end.
  platform::HDC Whole() {
    if (whole == nullptr)
      whole = platform::CreateDCOverPixels(pixels, width, height, pitch * 2, platform::DisplayFormat());
    return whole;
  }
};

// The pixels of `r` on the picture, row by row.
std::vector<uint16_t> Block(const Target& t, const RECT& r) {
  std::vector<uint16_t> out;
  for (int32_t y = r.top; y < r.bottom; ++y)
    out.insert(out.end(), t.pixels + y * t.pitch + r.left, t.pixels + y * t.pitch + r.right);
  return out;
}

void PaintOne(TControl& c, Target& t, const RECT& r, const RECT& clip);

// PaintOne, noting what the control changed and naming it as the painter of its texts.
void PaintRecorded(TControl& c, Target& t, const RECT& r, const RECT& clip) {
  // Block reads the picture's memory directly, so a clip reaching outside it is not compared and
  // the entry keeps -1 as its count of changes.
  const bool inside = clip.left >= 0 && clip.top >= 0 && clip.right <= t.width && clip.bottom <= t.height;
  const std::vector<uint16_t> before = inside ? Block(t, clip) : std::vector<uint16_t>();
  // The text source is the position the new entry is about to take, so logged texts can be matched
  // to their painter. It has to be set before push_back raises the size.
  platform::SetTextLogSource(int32_t(t.record->size()));
  const size_t index = t.record->size();
  t.record->push_back(TScreen::TPainted{&c, r, -1, RECT{0, 0, 0, 0}});
  PaintOne(c, t, r, clip);
  platform::SetTextLogSource(platform::TextByComposition);
  if (!inside) return;
  const std::vector<uint16_t> after = Block(t, clip);
  const int32_t w = clip.right - clip.left;
  int64_t changed = 0;
  // Starts inside out, with left at the clip's right edge and so on, so the first changed pixel
  // sets all four sides through min and max.
  RECT box{clip.right, clip.bottom, clip.left, clip.top};
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    ++changed;
    // The copies hold rows of w pixels. With clip.left 10 and w 4, pixel 6 lies at x = 10 + 2 = 12
    // in the second row.
    const int32_t x = clip.left + int32_t(i) % w, y = clip.top + int32_t(i) / w;
    box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  }
  (*t.record)[index].Changed = changed;
  // With no change the box is still inside out, so the zero rectangle stays. A pixel repainted in
  // its old colour counts as unchanged.
  if (changed > 0) (*t.record)[index].ChangedBox = box;
}

// Paints one control whose screen rectangle is `r`, visible inside `clip`.
void PaintOne(TControl& c, Target& t, const RECT& r, const RECT& clip) {
  // The clip in the control's own co-ordinates, where its top left corner is 0,0. Controls paint
  // in these co-ordinates on both paths below.
  const RECT local{clip.left - r.left, clip.top - r.top, clip.right - r.left, clip.bottom - r.top};
  if (r.left >= 0 && r.top >= 0) {
    // Straight onto the picture: a context over the control's block of pixels.
    const int32_t w = std::min(r.right, t.width) - r.left, h = std::min(r.bottom, t.height) - r.top;
    platform::HDC dc =
        platform::CreateDCOverPixels(t.pixels + r.top * t.pitch + r.left, w, h, t.pitch * 2, platform::DisplayFormat());
    platform::IntersectClipRect(dc, local.left, local.top, local.right, local.bottom);
    c.PaintOn(dc);
    platform::DeleteDC(dc);
    return;
  }
  // Past the top or left edge: paint on a copy of what lies behind, then copy back
  // the visible part.
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  platform::HBITMAP bitmap = platform::CreateCompatibleBitmap(nullptr, w, h);
  // Without a bitmap the control is left out of this composition; its children are still painted.
  if (bitmap == nullptr) return;
  platform::HGDIOBJ previous = nullptr;
  platform::HDC dc = platform::OpenBitmapDC(bitmap, previous);
  // What lies behind goes in first, so parts the control leaves unpainted still show it after the
  // copy back.
  platform::BitBlt(dc, local.left, local.top, local.right - local.left, local.bottom - local.top, t.Whole(), clip.left,
                   clip.top, platform::SRCCOPY);
  platform::IntersectClipRect(dc, local.left, local.top, local.right, local.bottom);
  c.PaintOn(dc);
  platform::SelectClipRgn(dc, nullptr);
  platform::BitBlt(t.Whole(), clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, dc, local.left,
                   local.top, platform::SRCCOPY);
  platform::CloseBitmapDC(dc, previous, bitmap);
}

// A control and (for a windowed one) its children: light ones first, windowed ones
// above them, each in creation order.
void PaintTree(TControl& c, Target& t, POINT origin, const RECT& clip) {
  // Hiding a control hides everything inside it, as the walk stops here. The same holds below for
  // a control entirely outside the clip.
  if (!c.Visible()) return;
  const RECT r{origin.x + c.Left(), origin.y + c.Top(), origin.x + c.Left() + c.Width(),
               origin.y + c.Top() + c.Height()};
  // Children receive this narrowed rectangle as their clip, so none paints outside any of its
  // ancestors.
  const RECT visible = Intersect(r, clip);
  if (IsEmpty(visible)) return;
  if (t.record)
    PaintRecorded(c, t, r, visible);
  else
    PaintOne(c, t, r, visible);
  auto* w = dynamic_cast<TWinControl*>(&c);
  if (w == nullptr) return;
  // Children are placed from the parent's top left corner, so a child at 5,5 in a parent at 100,50
  // paints at 105,55.
  const POINT inner{r.left, r.top};
  for (TControl* child : w->Controls())
    if (!child->Windowed()) PaintTree(*child, t, inner, visible);
  for (TControl* child : w->Controls())
    if (child->Windowed()) PaintTree(*child, t, inner, visible);
}

// The deepest visible, enabled control at `p` (the parent's client co-ordinates)
// among `w`'s children, else `w` itself. Windowed children lie above light ones and
// later ones above earlier; disabled ones let the mouse through.
TControl* Deepest(TWinControl& w, POINT p) {
  const auto& children = w.Controls();
  // The reverse of PaintTree's order: windowed children in the first pass, light ones in the
  // second, each from the last created. The two must change together, or clicks would reach a
  // control other than the one seen.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windowed = pass == 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      TControl* c = *it;
      if (c->Windowed() != windowed || !c->Visible() || !c->Enabled()) continue;
      if (!Contains(c->BoundsRect(), p)) continue;
      const POINT inner{p.x - c->Left(), p.y - c->Top()};
      // The search does not return to siblings beneath once a windowed child contains the point;
      // that child answers for its whole area.
      if (auto* child = dynamic_cast<TWinControl*>(c)) return Deepest(*child, inner);
      return c;
    }
  }
  return &w;
}

// Reads the modifiers and buttons from the message itself, so they match the moment of the event.
// Alt is not among them.
TShiftState MouseShift(uintptr_t keys) {
  TShiftState s = 0;
  if (keys & platform::MK_SHIFT) s |= ssShift;
  if (keys & platform::MK_CONTROL) s |= ssCtrl;
  if (keys & platform::MK_LBUTTON) s |= ssLeft;
  if (keys & platform::MK_RBUTTON) s |= ssRight;
  if (keys & platform::MK_MBUTTON) s |= ssMiddle;
  return s;
}

// Key messages do not carry these modifiers in WParam, so the keyboard is asked. A negative state
// means the key is down now.
TShiftState KeyShift() {
  TShiftState s = 0;
  if (platform::GetAsyncKeyState(0x10) < 0) s |= ssShift;
  if (platform::GetAsyncKeyState(0x11) < 0) s |= ssCtrl;
  if (platform::GetAsyncKeyState(0x12) < 0) s |= ssAlt;
  return s;
}

// The form's own area takes no input when it shows the display: the window's own
// handling (the map view under it) gets it.
bool TakesInput(const TControl* c) {
  // Only the form itself is held back; its child controls are no TForm and still take input.
  const auto* form = dynamic_cast<const TForm*>(c);
  return form == nullptr || !form->ShowsDisplay;
}

}  // namespace

TScreen::TScreen() = default;

// The window procedure and the overlay both hold this object's address, so they must be taken out
// before it goes.
TScreen::~TScreen() { Detach(); }

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

// ---- Forms --------------------------------------------------------------------------

void TScreen::ShowForm(TForm* form) {
  // Removed and added again, so showing a form that is already shown brings it to the top without
  // a second entry.
  std::erase(forms_, form);
  forms_.push_back(form);
  platform::RequestPresent();
}

void TScreen::HideForm(TForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) return;
  std::erase(forms_, form);
  // Capture and hover inside the form are dropped, or the next mouse message could still go to a
  // form no longer on screen.
  ControlHidden(form);
  platform::RequestPresent();
}

// Handles messages until a result is set or the form leaves the stack, so a form not shown
// beforehand returns at once. The form must stay alive meanwhile, as its result is read on each
// turn. Idle is called here because the caller's own loop stands still. Waiting is limited to
// turns that handled no message, so a burst of input is worked off without delay.
void TScreen::RunModal(TForm* form) {
  while (form->ModalResult == mrNone && std::find(forms_.begin(), forms_.end(), form) != forms_.end()) {
    const bool ran = platform::ProcessMessages();
    Idle(platform::GetTickCount());
    if (!ran && form->ModalResult == mrNone) platform::WaitMessage(10);
  }
}

void TScreen::FormGone(TForm* form) {
  std::erase(forms_, form);
  // ControlGone only compares addresses, which suits a form being destroyed; ControlHidden would
  // walk up through parents.
  ControlGone(form);
}

// ---- Painting -----------------------------------------------------------------------

void TScreen::Compose(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  ++compositions_;
  Target t{pixels, width, height, pitch};
  // Null except during ComposeRecorded, which makes PaintTree choose the plain path.
  t.record = recording_;
  if (platform::TextLogRunning()) platform::SetTextLogTarget(pixels, width, height, pitch);
  const RECT screen{0, 0, width, height};
  // Bottom form first, so later ones cover it; the hint follows after all of them and lies on top.
  for (TForm* form : forms_) PaintTree(*form, t, POINT{0, 0}, screen);
  if (hintShowing_) PaintHint(pixels, width, height, pitch);
  if (t.whole != nullptr) platform::DeleteDC(t.whole);
  if (platform::TextLogRunning()) platform::SetTextLogTarget(nullptr, 0, 0, 0);
}

std::vector<TScreen::TPainted> TScreen::ComposeRecorded(uint16_t* pixels, int32_t width, int32_t height,
                                                        int32_t pitch) {
  std::vector<TPainted> record;
  recording_ = &record;
  Compose(pixels, width, height, pitch);
  // The record is a local of this call, so the pointer must not outlast the composition.
  recording_ = nullptr;
  return record;
}

void TScreen::Invalidated(TControl* control) {
  (void)control;
  // No changed area is kept: one changed control leads to a new composition of all shown forms.
  platform::RequestPresent();
}

// ---- Input --------------------------------------------------------------------------

TControl* TScreen::ControlAt(POINT p) const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    TForm* form = *it;
    // A disabled form lets the point fall through to the forms beneath, unless it is modal, in
    // which case the search ends below.
    if (form->Visible() && form->Enabled() && Contains(form->BoundsRect(), p)) {
      TControl* c = Deepest(*form, POINT{p.x - form->Left(), p.y - form->Top()});
      // A form showing the display ends the search as well: the result is null rather than a
      // control of a form further down.
      return TakesInput(c) ? c : nullptr;
    }
    if (form->Modal()) return nullptr;  // nothing beneath a modal form takes the mouse
  }
  return nullptr;
}

// True means the message is used up; on false the procedure installed by Attach passes it to the
// window's earlier one.
bool TScreen::HandleMessage(const platform::TMessage& m) {
  switch (m.Msg) {
    case platform::WM_MOUSEMOVE:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONUP:
    case platform::WM_RBUTTONDBLCLK:
    case platform::WM_MBUTTONDOWN:
    case platform::WM_MBUTTONUP:
      return Mouse(m);
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
    case platform::WM_SYSKEYDOWN:
    case platform::WM_SYSKEYUP:
    case platform::WM_CHAR:
      return Key(m);
    default:
      return false;
  }
}

// A handler may change its control's cursor (the map surface does on every move):
// the pointer shows it at once, not only when it enters the next control.
bool TScreen::Mouse(const platform::TMessage& m) {
  const bool taken = RouteMouse(m);
  UpdateCursor();
  return taken;
}

bool TScreen::RouteMouse(const platform::TMessage& m) {
  // The words are signed because a captured drag can leave the window to the left or above, giving
  // negative co-ordinates.
  const POINT p{platform::LoWordSigned(m.LParam), platform::HiWordSigned(m.LParam)};
  mouse_ = p;
  const TShiftState shift = MouseShift(m.WParam);
  TControl* under = ControlAt(p);
  SetHover(under);
  // A captured control gets the messages wherever the pointer is, while hover goes on following
  // what lies under it.
  TControl* target = capture_ != nullptr ? capture_ : under;
  const bool modalAbove = TopForm() != nullptr && TopForm()->Modal();
  if (m.Msg != platform::WM_MOUSEMOVE) HideHint();
  // With no control to take it, the message goes on to the window, unless a modal form is on top.
  if (target == nullptr) return modalAbove;  // a modal form keeps the mouse from what lies beneath
  const POINT local = target->ScreenToClient(p);
  TMouseButton button = mbLeft;
  switch (m.Msg) {
    case platform::WM_MOUSEMOVE:
      target->MouseMove(shift, local.x, local.y);
      return true;
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONDBLCLK:
    case platform::WM_RBUTTONUP:
      button = mbRight;
      break;
    case platform::WM_MBUTTONDOWN:
    case platform::WM_MBUTTONUP:
      button = mbMiddle;
      break;
    default:
      break;
  }
  switch (m.Msg) {
    case platform::WM_LBUTTONDOWN:
    case platform::WM_RBUTTONDOWN:
    case platform::WM_MBUTTONDOWN:
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_RBUTTONDBLCLK: {
      const bool twice = m.Msg == platform::WM_LBUTTONDBLCLK || m.Msg == platform::WM_RBUTTONDBLCLK;
      if (auto* w = dynamic_cast<TWinControl*>(target); w != nullptr && w->TabStop) w->SetFocus();
      if ((target->ControlStyle & csCaptureMouse) != 0) capture_ = target;
      // Each press sets this anew, so pressing the right button while the left is held cancels the
      // click.
      clickPending_ = button == mbLeft && (target->ControlStyle & csClickEvents) != 0;
      // Where the styles allow both, a double click gives Click, DblClick and Click again, since
      // the second press also leaves a click pending. MouseDown follows DblClick with ssDouble
      // added.
      if (twice && button == mbLeft && (target->ControlStyle & csDoubleClicks) != 0) target->DblClick();
      target->MouseDown(button, TShiftState(shift | (twice ? ssDouble : 0)), local.x, local.y);
      return true;
    }
    default: {
      // A release ends the capture; the click counts only over the pressed control.
      if (capture_ == target) capture_ = nullptr;
      const bool click = clickPending_ && button == mbLeft && Contains(target->ClientRect(), local);
      if (button == mbLeft) clickPending_ = false;
      // ControlGone sets this back to null when the control is freed, which is how the test after
      // Click can tell.
      releasing_ = target;
      if (click) target->Click();
      // The click's handler may have freed the control.
      if (releasing_ != nullptr) releasing_->MouseUp(button, shift, local.x, local.y);
      releasing_ = nullptr;
      return true;
    }
  }
}

bool TScreen::Key(const platform::TMessage& m) {
  TForm* form = TopForm();
  if (form == nullptr) return false;
  TWinControl* active = form->ActiveControl();
  if (m.Msg == platform::WM_CHAR) {
    char c = static_cast<char>(m.WParam);
    // With KeyPreview the form sees the character before the active control and can use it up by
    // setting it to 0.
    if (form->KeyPreview) form->KeyPress(c);
    if (c != 0 && active != nullptr) active->KeyPress(c);
    return c == 0 || active != nullptr;
  }
  uint16_t key = static_cast<uint16_t>(m.WParam);
  const TShiftState shift = KeyShift();
  const bool down = m.Msg == platform::WM_KEYDOWN || m.Msg == platform::WM_SYSKEYDOWN;
  if (form->KeyPreview) down ? form->KeyDown(key, shift) : form->KeyUp(key, shift);
  if (key != 0 && active != nullptr) down ? active->KeyDown(key, shift) : active->KeyUp(key, shift);
  // A key given to an active control counts as taken whatever the control does with it. With no
  // active control, it goes on to the window unless the form has zeroed it.
  return key == 0 || active != nullptr;
}

void TScreen::SetHover(TControl* control) {
  if (control == hover_) return;
  TControl* old = hover_;
  // Changed before MouseLeave runs, so its handler already sees the new state. hover_ is read
  // again afterwards because such a handler may hide the new control, and ControlHidden then
  // clears it.
  hover_ = control;
  if (old != nullptr) old->MouseLeave();
  HideHint();
  // Forgetting the last hinted control lets a hint appear again when the pointer comes back to it.
  // The waiting time starts from the clock of the latest Idle.
  hintControl_ = nullptr;
  hoverSince_ = now_;
  if (hover_ != nullptr) hover_->MouseEnter();
  UpdateCursor();
}

void TScreen::ControlHidden(TControl* control) {
  // A hidden control (or one inside a hidden parent) keeps neither capture nor hover.
  auto inside = [control](TControl* c) {
    for (; c != nullptr; c = c->Parent())
      if (c == control) return true;
    return false;
  };
  if (inside(capture_)) capture_ = nullptr;
  if (inside(hover_)) {
    hover_ = nullptr;
    HideHint();
    UpdateCursor();
  }
  if (inside(hintControl_)) HideHint();
}

// Called for a control being freed, so it is only compared, not used. Its parents and children are
// not considered here.
void TScreen::ControlGone(TControl* control) {
  if (capture_ == control) capture_ = nullptr;
  if (hover_ == control) hover_ = nullptr;
  if (releasing_ == control) releasing_ = nullptr;
  if (hintControl_ == control) {
    hintControl_ = nullptr;
    hintShowing_ = false;
  }
}

// ---- Cursors ------------------------------------------------------------------------

platform::CursorHandle* TScreen::Cursors(TCursor index) const {
  const auto it = cursors_.find(index);
  if (it != cursors_.end()) return it->second;
  const auto arrow = cursors_.find(crArrow);
  return arrow != cursors_.end() ? arrow->second : nullptr;
}

void TScreen::SetCursors(TCursor index, platform::CursorHandle* cursor) {
  // No handle takes the number out again: it shows the arrow.
  if (cursor != nullptr)
    cursors_[index] = cursor;
  else
    cursors_.erase(index);
  // The pointer may show the number whose picture changed.
  pictureChanged_ = pictureChanged_ || index == shownCursor_;
  UpdateCursor();
}

TCursor TScreen::CursorNumber(const std::string& name) {
  const auto it = cursorNumbers_.find(name);
  if (it != cursorNumbers_.end()) return it->second;
  // A new name gets one more than the highest number given so far: the first is crAngriff + 1, the
  // second crAngriff + 2. A known name keeps its number.
  TCursor next = crAngriff + 1;
  for (const auto& [known, number] : cursorNumbers_) next = std::max(next, number + 1);
  cursorNumbers_[name] = next;
  return next;
}

// Gives no number to an unknown name and does not fall back to the arrow, so null tells the caller
// that the name has no picture.
platform::CursorHandle* TScreen::NamedCursor(const std::string& name) const {
  const auto number = cursorNumbers_.find(name);
  if (number == cursorNumbers_.end()) return nullptr;
  const auto it = cursors_.find(number->second);
  return it == cursors_.end() ? nullptr : it->second;
}

void TScreen::SetNamedCursor(const std::string& name, platform::CursorHandle* cursor) {
  SetCursors(CursorNumber(name), cursor);
}

void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  UpdateCursor();
}

void TScreen::UpdateCursor() {
  TCursor want = cursor_;
  // The screen's own cursor wins over all controls unless it is crDefault. Then the hovered
  // control decides, or the nearest parent that sets one; if none does, crDefault remains.
  for (const TControl* c = hover_; want == crDefault && c != nullptr; c = c->Parent()) want = c->Cursor;
  if (want == shownCursor_ && !pictureChanged_) return;
  pictureChanged_ = false;
  const bool wasHidden = shownCursor_ == crNone;
  shownCursor_ = want;
  if (window_ == nullptr) return;  // no pointer to change without a window
  if (want == crNone) {
    // Win32's ShowCursor counts its calls, so hiding again while already hidden would take a
    // further show to undo.
    if (!wasHidden) platform::ShowCursor(false);
    return;
  }
  if (wasHidden) platform::ShowCursor(true);
  if (platform::CursorHandle* handle = Cursors(want)) platform::SetCursor(handle);
}

// ---- Hints --------------------------------------------------------------------------

void TScreen::Idle(uint32_t nowMs) {
  now_ = nowMs;
  if (hintShowing_) {
    if (nowMs - hintSince_ >= HintHidePause) HideHint();
    return;
  }
  // A control whose hint has already been shown is passed over, so the hint does not return while
  // the pointer rests there.
  if (!ShowHints || hover_ == nullptr || hintControl_ == hover_) return;
  const TControl* c = hover_;
  if (!c->ShowHint || c->Hint.empty()) return;
  if (nowMs - hoverSince_ < HintPause) return;
  hintControl_ = hover_;
  // Text and place are fixed when the hint appears; changing the control's Hint later does not
  // alter the one on screen.
  hintText_ = c->Hint;
  // Beside means 4 pixels right of the control's right edge, level with its top; without a value
  // PaintHint goes by the pointer.
  hintBeside_ = c->HintBeside ? std::optional(c->ClientToScreen(platform::POINT{c->Width() + 4, 0})) : std::nullopt;
  hintSince_ = nowMs;
  hintShowing_ = true;
  platform::RequestPresent();
}

// Leaves hintControl_ as it is, which keeps Idle from raising the same hint again before the hover
// changes.
void TScreen::HideHint() {
  if (!hintShowing_) return;
  hintShowing_ = false;
  platform::RequestPresent();
}

void TScreen::PaintHint(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  platform::HDC dc = platform::CreateDCOverPixels(pixels, width, height, pitch * 2, platform::DisplayFormat());
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Font.Color = clBlack;
  const std::string& text = hintText_;
  const int32_t w = canvas.TextWidth(text) + 6, h = canvas.TextHeight(text) + 4;
  // Below the pointer (or beside its control), kept on the screen.
  int32_t x = std::clamp(hintBeside_ ? hintBeside_->x : mouse_.x, 0, std::max(0, width - w));
  int32_t y = hintBeside_ ? std::clamp(hintBeside_->y, 0, std::max(0, height - h)) : mouse_.y + 20;
  // With height 480, h 17 and the pointer at 470, y is 490 and does not fit, so the hint moves
  // above the pointer to 470 - 17 - 2 = 451.
  if (y + h > height) y = std::max(0, mouse_.y - h - 2);
  hintRect_ = RECT{x, y, x + w, y + h};
  canvas.Brush.Color = TColor(0xE1FFFF);  // the pale yellow of hint windows
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(hintRect_.left, hintRect_.top, hintRect_.right, hintRect_.bottom);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(x + 3, y + 2, text);
  // The canvas lets go of the context before it is deleted.
  canvas.SetHandle(nullptr);
  platform::DeleteDC(dc);
}

// ---- Hooks --------------------------------------------------------------------------

void TScreen::Attach(platform::Window& window) {
  // Takes out earlier hooks first; attaching the same window twice would otherwise save this
  // object's own procedure as the previous one, and unhandled messages would call it without end.
  Detach();
  window_ = &window;
  previousProc_ = window.GetWindowProc();
  window.SetWindowProc([this](platform::TMessage& m) {
    if (!HandleMessage(m) && previousProc_) previousProc_(m);
  });
  platform::SetScreenOverlay(
      [this](uint16_t* pixels, int width, int height, int pitch) { Compose(pixels, width, height, pitch); });
  // Only numbers still without a picture are filled, so cursors set before Attach are kept.
  if (cursors_.find(crArrow) == cursors_.end()) cursors_[crArrow] = platform::LoadCursor(platform::IDC_ARROW);
  if (cursors_.find(crHourGlass) == cursors_.end()) cursors_[crHourGlass] = platform::LoadCursor(platform::IDC_WAIT);
  if (cursors_.find(crUiHand) == cursors_.end()) cursors_[crUiHand] = platform::LoadCursor(platform::IDC_HAND);
  if (cursors_.find(crHandPoint) == cursors_.end()) cursors_[crHandPoint] = platform::LoadCursor(platform::IDC_HAND);
  if (cursors_.find(crIBeam) == cursors_.end()) cursors_[crIBeam] = platform::LoadCursor(platform::IDC_IBEAM);
  if (cursors_.find(crCross) == cursors_.end()) cursors_[crCross] = platform::LoadCursor(platform::IDC_CROSS);
}

void TScreen::Detach() {
  if (window_ == nullptr) return;
  // The procedure is put back only if this is still the main window; otherwise the window is not
  // touched and just forgotten.
  if (platform::Window::Main() == window_) window_->SetWindowProc(previousProc_);
  platform::SetScreenOverlay(nullptr);
  window_ = nullptr;
  previousProc_ = nullptr;
}
