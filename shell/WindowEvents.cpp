#include "shell/WindowEvents.h"

#include "graphics/DSSTREAM.h"
#include "shell/MainForm.h"

namespace {
// The music this window held when it lost the activation.
bool heldByDeactivation = false;
}  // namespace

void DXSoundFinalize() {
  for (int32_t channel = 0; channel <= 3; ++channel) FreeSoundChannel(channel);
}

void FormDeactivate(TMainForm& form) {
  form.Invalidate();
  // Without an open music device there is nothing to hold; and the music keeps its
  // place rather than starting its track over at every task switch or dialog.
  if (form.MP == nullptr || !form.MP->IsOpen() || !form.MP->Playing() || MusicPaused) return;
  PauseMusic();
  heldByDeactivation = true;
}

void FormActivate() {
  if (!heldByDeactivation) return;
  heldByDeactivation = false;
  ResumeMusic();
}
