#include "shell/GameBindings.h"

#include "graphics/GraphicsBindings.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/MainForm.h"
#include "shell/NetworkGame.h"
#include "shell/PanelBindings.h"
#include "shell/SeasonBindings.h"
#include "shell/SoundBindings.h"
#include "shell/Support.h"
#include "simulation/GameTimerOutcalls.h"

void BindGameOutcalls() {
  BindGraphicsOutcalls();
  BindPanelLinks();
  BindSoundServices();
  BindSeasonSheets();
  BindNetworkOutcalls();
  MapViewOutcalls.PumpMessages = PumpMessages;
  GameTimerOutcalls.IsEnabled = [] { return MainForm != nullptr && MainForm->UiGameTimer->Enabled(); };
  GameTimerOutcalls.SetEnabled = [](bool enabled) {
    if (MainForm != nullptr) MainForm->UiGameTimer->SetEnabled(enabled);
  };
}
