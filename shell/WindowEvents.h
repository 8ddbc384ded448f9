#pragma once
// Events of the main window as a whole and of its devices: the sound channels
// freed with the sound device, and the music held while the window is not the
// active one.
class TMainForm;

// The sound device is finalised: channels 0..3 are freed in this order (without a
// device, each frees nothing).
void DXSoundFinalize();

// The window lost or regained the activation. The lost one repaints the window
// and holds the music where it is, if it plays; the regained one lets music held
// that way go on. Music the player stopped stays stopped.
void FormDeactivate(TMainForm& form);
void FormActivate();
