#pragma once
// Binds the sound layer to the shell. The services (program folder, data disc,
// speech setting, message pump) are bound with the game's outcalls; the main
// window's sound component and media player once the window exists.
#include "platform/WndProc.h"

class TMainForm;
class TDXSound;

void BindSoundServices();
// The sound component on the program window, the media player of the main window
// with its end-of-track handler.
void AttachSoundDevices(TMainForm& form, platform::WndProcHost* window);
// The main window's sound component (AutoInitialize off, global focus, exclusive).
TDXSound& MainDXSound();
// The media player's end-of-track handler: the track has ended.
void MPNotify();
