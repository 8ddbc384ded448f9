#pragma once
// The one binding the game program runs at start, before the first rule: every
// layer's outcall tables get the real operations (the layers below first, then
// the main window's panel links and the message pump). An entry no unit provides
// yet keeps its unbound default.
void BindGameOutcalls();
