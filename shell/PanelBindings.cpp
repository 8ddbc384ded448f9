#include "shell/PanelBindings.h"

#include "platform/Text1252.h"
#include "shell/MainForm.h"
#include "world/PanelLinks.h"

namespace {

// The rules may run before the start-up has shown the window (tools, tests): the
// window is then made on first use, without a display.
TMainForm& Form() { return CreateMainForm(); }

// The rules name controls in their code: a name the window has not is a fault of
// the program and raises EUnknownControl.
int32_t FormImageCell(std::string_view image) { return Form().Image(image).Cell(); }

void SetFormImageCell(std::string_view image, int32_t cell) {
  Form().Image(image).SetCell(static_cast<uint16_t>(cell));
}

bool FormControlVisible(std::string_view name) { return Form().Control(name).Visible(); }

void SetFormControlVisible(std::string_view name, bool visible) { Form().Control(name).SetVisible(visible); }

std::string FormLabelText(std::string_view label) { return platform::FromCp1252(Form().Label(label).Caption()); }
void SetFormLabelText(std::string_view label, std::string_view text) {
  Form().Label(label).SetCaption(platform::ToCp1252(text));
}

int32_t FormNotebookPage(std::string_view notebook) { return Form().Notebook(notebook).PageIndex(); }

void SetFormNotebookPage(std::string_view notebook, int32_t page) { Form().Notebook(notebook).SetPageIndex(page); }

int32_t FormControlWidth(std::string_view name) { return Form().Control(name).Width(); }

void SetFormControlWidth(std::string_view name, int32_t width) { Form().Control(name).SetWidth(width); }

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

void SetControlHint(TControl& control, std::string_view text) { control.Hint = platform::ToCp1252(text); }
