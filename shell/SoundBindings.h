#pragma once
// Binds the sound layer to the shell: the program folder, the data disc, the
// speech setting and the message pump; the main window's media player with its
// end-of-track handler; the main window's sound component on the program window.
#include "platform/WndProc.h"

class TMainForm;
class TDXSound;

void BindSoundLayer(TMainForm& form, platform::WndProcHost* window);
// The main window's sound component (AutoInitialize off, global focus, exclusive).
TDXSound& MainDXSound();
// The media player's end-of-track handler: the track has ended.
void MPNotify();
