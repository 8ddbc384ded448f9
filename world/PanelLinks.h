#pragma once
// What the world and simulation rules read and set on the main window: image
// cells, label texts, visibility, notebook pages, gauge widths and the status
// text, each by the control's name. The rules only touch controls through these
// calls, so a headless world (tests, benchmarks) runs the same rules with nothing
// drawn.
//
// The shell binds the table to its main window at start (BindPanelLinks). Unbound,
// a read gives 0 (or empty) and a change is dropped; bound, a name the window does
// not have is a fault of the program and raises.
#include <cstdint>
#include <string>
#include <string_view>

#include "world/GameFlags.h"

struct TPanelLinks {
  int32_t (*GetImageCell)(std::string_view image);
  void (*SetImageCell)(std::string_view image, int32_t cell);
  bool (*IsControlVisible)(std::string_view control);
  void (*SetControlVisible)(std::string_view control, bool visible);
  std::string (*GetLabelText)(std::string_view label);
  void (*SetLabelText)(std::string_view label, std::string_view text);
  int32_t (*GetNotebookPage)(std::string_view notebook);
  void (*SetNotebookPage)(std::string_view notebook, int32_t page);
  int32_t (*GetControlWidth)(std::string_view control);
  void (*SetControlWidth)(std::string_view control, int32_t width);
  void (*SetControlBounds)(std::string_view control, int32_t left, int32_t top, int32_t width, int32_t height);
  // Frees the window; the next use makes it again.
  void (*ResetWindow)();
};

extern TPanelLinks PanelLinks;

// The entries as they stand before any binding.
TPanelLinks UnboundPanelLinks();

inline int32_t GetImageCell(std::string_view image) { return PanelLinks.GetImageCell(image); }
inline void SetImageCell(std::string_view image, int32_t cell) { PanelLinks.SetImageCell(image, cell); }

inline bool IsControlVisible(std::string_view control) { return PanelLinks.IsControlVisible(control); }
inline void SetControlVisible(std::string_view control, bool visible) {
  PanelLinks.SetControlVisible(control, visible);
}

inline std::string GetLabelText(std::string_view label) { return PanelLinks.GetLabelText(label); }
inline void SetLabelText(std::string_view label, std::string_view text) { PanelLinks.SetLabelText(label, text); }

inline int32_t GetNotebookPage(std::string_view notebook) { return PanelLinks.GetNotebookPage(notebook); }
inline void SetNotebookPage(std::string_view notebook, int32_t page) { PanelLinks.SetNotebookPage(notebook, page); }

inline int32_t GetControlWidth(std::string_view control) { return PanelLinks.GetControlWidth(control); }
inline void SetControlWidth(std::string_view control, int32_t width) { PanelLinks.SetControlWidth(control, width); }
inline void SetControlBounds(std::string_view control, int32_t left, int32_t top, int32_t width, int32_t height) {
  PanelLinks.SetControlBounds(control, left, top, width, height);
}

// The status line. A message (a refusal, a result) stands for StatusTextSteps game
// steps unless something replaces it, so that it is not taken for news minutes
// later; a hover text stands while the pointer is on its control.
std::string GetStatusText();
void SetStatusText(std::string_view text);
void SetHoverText(std::string_view text);
constexpr int32_t StatusTextSteps = 125;  // 5 s of game time in steps of 40 ms
// Once per game step: ends a message that has stood its time.
void AgeStatusText();

// Frees the window (it is made again on next use) and resets the flags (tests).
void ResetPanelLinks();
