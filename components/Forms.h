#pragma once
// The screen: the stack of shown forms (the main form at the bottom, modal forms
// over it), painted over the display's picture at every presentation, parents
// first and windowed controls above light ones; the mouse routed to the deepest
// visible, enabled control under the pointer (or the one that captured it from
// press to release), with click, double click, enter and leave; keys to the top
// form (key preview) and its focused control; cursors by number and the hint that
// pops up over a resting pointer.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "components/Controls.h"
#include "platform/WndProc.h"

namespace platform {
class Window;
struct CursorHandle;
}  // namespace platform

// The game's cursors (crNone hides the pointer).
inline constexpr TCursor crNormal = 1, crAngriff = 2;

class TScreen {
 public:
  TScreen();
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // ---- Forms
  const std::vector<TForm*>& Forms() const { return forms_; }
  TForm* TopForm() const { return forms_.empty() ? nullptr : forms_.back(); }
  void ShowForm(TForm* form);
  void HideForm(TForm* form);
  // Pumps messages until the form's ModalResult is set or the form is gone.
  void RunModal(TForm* form);

  // ---- Painting
  // Paints every shown form over a picture of the display's format (rows `pitch`
  // pixels apart).
  void Compose(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch);
  // Count of compositions (tests and the bench read it).
  int32_t Compositions() const { return compositions_; }
  // What one composition painted, for the screen tests: each control in paint order
  // with its screen rectangle and the pixels its own paint changed; the texts drawn
  // name the control by its index here (platform/TextLog.h).
  struct TPainted {
    TControl* Control;
    platform::RECT Bounds;  // on the screen
    int64_t Changed;        // pixels whose colour its paint changed (-1: not counted)
    platform::RECT ChangedBox;  // the smallest rectangle around them
  };
  std::vector<TPainted> ComposeRecorded(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch);

  // ---- Input
  // The control the mouse would reach at a screen point: the deepest visible,
  // enabled control of the top form that takes input; null when none.
  TControl* ControlAt(platform::POINT p) const;
  // Runs a window message through the forms; true when a control took it (the
  // window's own handling then leaves it alone).
  bool HandleMessage(const platform::TMessage& m);
  TControl* Capture() const { return capture_; }
  TControl* MouseControl() const { return hover_; }

  // ---- Cursors
  // A cursor by number; crDefault and unknown numbers give the arrow.
  platform::CursorHandle* Cursors(TCursor index) const;
  void SetCursors(TCursor index, platform::CursorHandle* cursor);
  // The game's own cursors by name ("Normal", "Angriff"): registered under a number
  // (crNormal, crAngriff, then new ones upward) that controls take as Cursor.
  TCursor CursorNumber(const std::string& name);
  platform::CursorHandle* NamedCursor(const std::string& name) const;
  void SetNamedCursor(const std::string& name, platform::CursorHandle* cursor);
  // Forces a cursor over every control (crHourGlass while loading); crDefault gives
  // each control its own again.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // The cursor shown now (what the pointer's control or the forced one asks for).
  TCursor ShownCursor() const { return shownCursor_; }
  // Shows what the controls ask for now; for code that changed a control's Cursor
  // outside the mouse's own messages (those show it when their handlers return).
  void RefreshCursor() { UpdateCursor(); }

  // ---- Hints
  bool ShowHints = true;
  uint32_t HintPause = 500;           // ms the pointer rests before a hint shows
  uint32_t HintHidePause = 2500 * 2;  // ms a hint stays
  // Advances the hint timer; the message pump calls it with the time in ms.
  void Idle(uint32_t nowMs);
  const std::string& HintText() const { return hintText_; }
  bool HintShowing() const { return hintShowing_; }
  platform::RECT HintRect() const { return hintRect_; }

  // ---- Hooks
  // Routes the window's input through the forms and paints them over its picture.
  void Attach(platform::Window& window);
  void Detach();

  // ---- Called by the controls
  void Invalidated(TControl* control);
  void ControlHidden(TControl* control);
  void ControlGone(TControl* control);
  void FormGone(TForm* form);

 private:
  bool Mouse(const platform::TMessage& m);
  bool RouteMouse(const platform::TMessage& m);
  bool Key(const platform::TMessage& m);
  void SetHover(TControl* control);
  void UpdateCursor();
  void HideHint();
  void PaintHint(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch);

  std::vector<TForm*> forms_;
  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* releasing_ = nullptr;
  bool clickPending_ = false;
  int32_t compositions_ = 0;
  std::vector<TPainted>* recording_ = nullptr;
  std::map<TCursor, platform::CursorHandle*> cursors_;
  std::map<std::string, TCursor> cursorNumbers_{{"Normal", crNormal}, {"Angriff", crAngriff}};
  TCursor cursor_ = crDefault;
  TCursor shownCursor_ = crDefault;
  bool pictureChanged_ = false;
  std::string hintText_;
  TControl* hintControl_ = nullptr;
  bool hintShowing_ = false;
  uint32_t hoverSince_ = 0, hintSince_ = 0, now_ = 0;
  platform::POINT mouse_{};
  platform::RECT hintRect_{};
  std::optional<platform::POINT> hintBeside_;  // where a hint shown beside its control starts
  platform::Window* window_ = nullptr;
  platform::TWndMethod previousProc_;
};

// The one screen of the program.
TScreen& Screen();
