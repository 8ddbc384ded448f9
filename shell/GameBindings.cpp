#include "shell/GameBindings.h"

#include "graphics/GraphicsBindings.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/PanelBindings.h"
#include "shell/SoundBindings.h"
#include "shell/Support.h"

void BindGameOutcalls() {
  BindGraphicsOutcalls();
  BindPanelLinks();
  BindSoundServices();
  MapViewOutcalls.PumpMessages = PumpMessages;
}
