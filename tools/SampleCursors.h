#pragma once
// The game's two mouse cursors for the sample data set, drawn here: "Normal", a
// gilded arrow, and "Angriff", a sword with a red guard, both pointing up and to
// the left with the hot spot at the point. Written as CURSOR\Normal.cur and
// CURSOR\Angriff.cur beside the program.
#include "tools/CursorWriter.h"
#include "tools/SampleOutput.h"

namespace tools {

CursorImage NormalCursorImage();
CursorImage AttackCursorImage();
void WriteSampleCursors(TSampleOutput& out);

}  // namespace tools
