#include "world/PanelLinks.h"

#include <map>

#include "shell/MainForm.h"

uint8_t Weather = 0;
int32_t GameResult = 0;
int32_t RememberedPanelPage = 0;

namespace {

struct TControlState {
  int32_t Cell = 0;
  bool Visible = true;
  std::string Text;
  int32_t Page = 0;
  int32_t Width = 0;
};

std::map<std::string, TControlState, std::less<>>& Controls() {
  static std::map<std::string, TControlState, std::less<>> controls;
  return controls;
}

TControlState& Control(std::string_view name) {
  auto& controls = Controls();
  auto it = controls.find(name);
  if (it == controls.end()) it = controls.emplace(std::string(name), TControlState{}).first;
  return it->second;
}

}  // namespace

int32_t GetImageCell(std::string_view image) { return Control(image).Cell; }
void SetImageCell(std::string_view image, int32_t cell) { Control(image).Cell = cell; }

bool IsControlVisible(std::string_view control) { return Control(control).Visible; }
void SetControlVisible(std::string_view control, bool visible) { Control(control).Visible = visible; }

std::string GetLabelText(std::string_view label) { return Control(label).Text; }
void SetLabelText(std::string_view label, std::string_view text) { Control(label).Text = std::string(text); }

int32_t GetNotebookPage(std::string_view notebook) { return Control(notebook).Page; }
void SetNotebookPage(std::string_view notebook, int32_t page) { Control(notebook).Page = page; }

int32_t GetControlWidth(std::string_view control) { return Control(control).Width; }
void SetControlWidth(std::string_view control, int32_t width) { Control(control).Width = width; }

std::string GetStatusText() { return StatusText; }
void SetStatusText(std::string_view text) { StatusText = std::string(text); }

void ResetPanelLinks() {
  Controls().clear();
  StatusText.clear();
  GamePaused = 0;
  NetworkGame = 0;
  IsHost = 0;
  Weather = 0;
  GameResult = 0;
  GameSpeed = 3;
  RememberedPanelPage = 0;
  PlayAgain = 0;
}
