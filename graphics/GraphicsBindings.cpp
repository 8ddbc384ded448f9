#include "graphics/GraphicsBindings.h"

#include "multiplayer/MultiplayerBindings.h"

void BindGraphicsOutcalls() {
  BindMultiplayerOutcalls();
  // The mini map's area redraw binds into ViewOutcalls here when it lands.
}
