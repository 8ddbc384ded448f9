#include "shell/PanelBindings.h"

#include "shell/MainForm.h"
#include "world/PanelLinks.h"

namespace {

// The rules may run before the start-up has shown the window (tools, tests): the
// window is then made on first use, without a display.
TMainForm& Form() { return CreateMainForm(); }

int32_t FormImageCell(std::string_view image) {
  const TUiImage* control = Form().FindImage(image);
  return control != nullptr ? control->Cell() : 0;
}

void SetFormImageCell(std::string_view image, int32_t cell) {
  if (TUiImage* control = Form().FindImage(image)) control->SetCell(static_cast<uint16_t>(cell));
}

bool FormControlVisible(std::string_view name) {
  const TControl* control = Form().FindControl(name);
  return control != nullptr && control->Visible();
}

void SetFormControlVisible(std::string_view name, bool visible) {
  if (TControl* control = Form().FindControl(name)) control->SetVisible(visible);
}

std::string FormLabelText(std::string_view label) {
  const TUiBaseLabel* control = Form().FindLabel(label);
  return control != nullptr ? control->Caption() : std::string();
}

void SetFormLabelText(std::string_view label, std::string_view text) {
  if (TUiBaseLabel* control = Form().FindLabel(label)) control->SetCaption(text);
}

int32_t FormNotebookPage(std::string_view notebook) {
  const TNotebook* control = Form().FindNotebook(notebook);
  return control != nullptr ? control->PageIndex() : 0;
}

void SetFormNotebookPage(std::string_view notebook, int32_t page) {
  if (TNotebook* control = Form().FindNotebook(notebook)) control->SetPageIndex(page);
}

int32_t FormControlWidth(std::string_view name) {
  const TControl* control = Form().FindControl(name);
  return control != nullptr ? control->Width() : 0;
}

void SetFormControlWidth(std::string_view name, int32_t width) {
  if (TControl* control = Form().FindControl(name)) control->SetWidth(width);
}

void SetFormControlBounds(std::string_view name, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (TControl* control = Form().FindControl(name)) control->SetBounds(left, top, width, height);
}

}  // namespace

void BindPanelLinks() {
  PanelLinks = TPanelLinks{
      .GetImageCell = FormImageCell,
      .SetImageCell = SetFormImageCell,
      .IsControlVisible = FormControlVisible,
      .SetControlVisible = SetFormControlVisible,
      .GetLabelText = FormLabelText,
      .SetLabelText = SetFormLabelText,
      .GetNotebookPage = FormNotebookPage,
      .SetNotebookPage = SetFormNotebookPage,
      .GetControlWidth = FormControlWidth,
      .SetControlWidth = SetFormControlWidth,
      .SetControlBounds = SetFormControlBounds,
      .ResetWindow = FreeMainForm,
  };
}
