#include "world/PanelLinks.h"

#include "shell/MainForm.h"

uint8_t Weather = 0;
int32_t GameResult = 0;
int32_t RememberedPanelPage = 0;

namespace {

// The rules may run before the start-up has shown the window (tools, tests): the
// window is then made on first use, without a display.
TMainForm& Form() { return CreateMainForm(); }

}  // namespace

int32_t GetImageCell(std::string_view image) {
  const TUiImage* control = Form().FindImage(image);
  return control != nullptr ? control->Cell() : 0;
}

void SetImageCell(std::string_view image, int32_t cell) {
  if (TUiImage* control = Form().FindImage(image)) control->SetCell(static_cast<uint16_t>(cell));
}

bool IsControlVisible(std::string_view name) {
  const TControl* control = Form().FindControl(name);
  return control != nullptr && control->Visible();
}

void SetControlVisible(std::string_view name, bool visible) {
  if (TControl* control = Form().FindControl(name)) control->SetVisible(visible);
}

std::string GetLabelText(std::string_view label) {
  const TUiBaseLabel* control = Form().FindLabel(label);
  return control != nullptr ? control->Caption() : std::string();
}

void SetLabelText(std::string_view label, std::string_view text) {
  if (TUiBaseLabel* control = Form().FindLabel(label)) control->SetCaption(text);
}

int32_t GetNotebookPage(std::string_view notebook) {
  const TNotebook* control = Form().FindNotebook(notebook);
  return control != nullptr ? control->PageIndex() : 0;
}

void SetNotebookPage(std::string_view notebook, int32_t page) {
  if (TNotebook* control = Form().FindNotebook(notebook)) control->SetPageIndex(page);
}

int32_t GetControlWidth(std::string_view name) {
  const TControl* control = Form().FindControl(name);
  return control != nullptr ? control->Width() : 0;
}

void SetControlWidth(std::string_view name, int32_t width) {
  if (TControl* control = Form().FindControl(name)) control->SetWidth(width);
}

std::string GetStatusText() { return StatusText; }
void SetStatusText(std::string_view text) { StatusText = std::string(text); }

void ResetPanelLinks() {
  FreeMainForm();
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
