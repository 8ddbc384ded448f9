#pragma once
// The sample pictures of the main window's own-strip controls (shell/ControlPictures.h):
// button faces with their words, one cell per state, in each control's size.
#include "tools/SampleOutput.h"

namespace tools {

void WriteControlPictures(TSampleOutput& out);

}  // namespace tools
