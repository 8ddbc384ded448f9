#pragma once
// The main window's controls as an input leaves them, put back without making the
// window anew (making it is most of the time of a short input). The panel's
// setters are wrapped: the first change of a control notes its value before it,
// and Undo sets the noted values again, the last noted first, so that a change
// with side effects (a notebook page shows and hides pages) is undone as well. A
// change that cannot be read back (a control's bounds) or one made other than
// through the panel's calls (Lost) makes the window anew instead.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "world/PanelLinks.h"

class TPanelChanges {
 public:
  // Wraps the setters of the table as bound now (once; later calls keep the wrap).
  static void Watch() {
    if (PanelLinks.SetImageCell == Watched().SetImageCell) return;
    Bound() = PanelLinks;
    PanelLinks = Watched();
  }

  // Puts back what changed since the last call: the noted values, or a fresh
  // window (the first call always makes one, so that every input starts alike).
  static void Undo() {
    TState& s = State();
    if (s.Lost) {
      Bound().ResetWindow();
    } else {
      s.Undoing = true;
      for (auto c = s.Changes.rbegin(); c != s.Changes.rend(); ++c) Put(*c);
      s.Undoing = false;
    }
    s.Changes.clear();
    s.Noted.clear();
    s.Lost = false;
  }

  // The next Undo makes the window anew: it was changed other than through the panel.
  static void Lost() { State().Lost = true; }

  // How many changes are noted (tests).
  static size_t Count() { return State().Changes.size(); }

 private:
  enum class TKind : uint8_t { Cell, Visible, Text, Page, Width };
  struct TChange {
    TKind Kind;
    std::string Control;
    int32_t Value;
    std::string Text;
  };
  struct TState {
    std::vector<TChange> Changes;
    std::set<std::pair<TKind, std::string>> Noted;
    bool Lost = true;
    bool Undoing = false;
  };
  static TState& State() {
    static TState state;
    return state;
  }
  static TPanelLinks& Bound() {
    static TPanelLinks bound;
    return bound;
  }
  // Notes the value `read` gives, on the control's first change since the last Undo
  // (a step sets the same labels over and over: each is read once).
  template <typename Read>
  static void Note(TKind kind, std::string_view control, Read read) {
    TState& s = State();
    if (s.Undoing || s.Lost || !s.Noted.emplace(kind, std::string(control)).second) return;
    TChange change{kind, std::string(control), 0, {}};
    if constexpr (std::is_same_v<decltype(read()), std::string>) {
      change.Text = read();
    } else {
      change.Value = static_cast<int32_t>(read());
    }
    s.Changes.push_back(std::move(change));
  }
  static void Put(const TChange& c) {
    switch (c.Kind) {
      case TKind::Cell: return Bound().SetImageCell(c.Control, c.Value);
      case TKind::Visible: return Bound().SetControlVisible(c.Control, c.Value != 0);
      case TKind::Text: return Bound().SetLabelText(c.Control, c.Text);
      case TKind::Page: return Bound().SetNotebookPage(c.Control, c.Value);
      case TKind::Width: return Bound().SetControlWidth(c.Control, c.Value);
    }
  }
  static TPanelLinks Watched() {
    TPanelLinks w = Bound();
    w.SetImageCell = [](std::string_view c, int32_t v) {
      Note(TKind::Cell, c, [c] { return Bound().GetImageCell(c); });
      Bound().SetImageCell(c, v);
    };
    w.SetControlVisible = [](std::string_view c, bool v) {
      Note(TKind::Visible, c, [c] { return Bound().IsControlVisible(c); });
      Bound().SetControlVisible(c, v);
    };
    w.SetLabelText = [](std::string_view c, std::string_view v) {
      Note(TKind::Text, c, [c] { return Bound().GetLabelText(c); });
      Bound().SetLabelText(c, v);
    };
    w.SetNotebookPage = [](std::string_view c, int32_t v) {
      Note(TKind::Page, c, [c] { return Bound().GetNotebookPage(c); });
      Bound().SetNotebookPage(c, v);
    };
    w.SetControlWidth = [](std::string_view c, int32_t v) {
      Note(TKind::Width, c, [c] { return Bound().GetControlWidth(c); });
      Bound().SetControlWidth(c, v);
    };
    w.SetControlBounds = [](std::string_view c, int32_t l, int32_t t, int32_t wd, int32_t h) {
      Lost();
      Bound().SetControlBounds(c, l, t, wd, h);
    };
    return w;
  }
};
