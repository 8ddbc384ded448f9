/*
 * Sets a named main-form image's cell, cut to 16 bits; an unknown name changes no cell.
 */
#include "FormCells.h"

#include "shell/MainForm.h"

void SetFormImageCell(const char* image, int32_t cell) {
  CreateMainForm();
  if (TUiImage* found = MainForm->FindImage(image)) found->SetCell(static_cast<uint16_t>(cell));
}
