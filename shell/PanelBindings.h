#pragma once
// Binds the rules' panel links to the main window: every read and change by a
// control's name goes to MainForm (made on first use, without a display when the
// start-up has not shown it yet).
#include <string_view>

class TControl;

void BindPanelLinks();

// The rules' texts are UTF-8; the window's controls hold single-byte text, as the
// drawing reads it (labels, captions, hints): every text crosses once, here or in
// the panel links' label texts.
void SetControlHint(TControl& control, std::string_view text);
