#pragma once
// Binds the rules' panel links to the main window: every read and change by a
// control's name goes to MainForm (made on first use, without a display when the
// start-up has not shown it yet).
void BindPanelLinks();
