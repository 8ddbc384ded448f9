// The main window's event handlers, by the names its description binds them with.
#include "shell/MainForm.h"

THandlerTable MainFormHandlers() { return {}; }
