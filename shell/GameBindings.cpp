#include "shell/GameBindings.h"

#include "graphics/GraphicsBindings.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/PanelBindings.h"
#include "shell/Support.h"

void BindGameOutcalls() {
  BindGraphicsOutcalls();
  BindPanelLinks();
  MapViewOutcalls.PumpMessages = PumpMessages;
}
