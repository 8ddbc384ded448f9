#include "shell/GameBindings.h"

#include "graphics/GraphicsBindings.h"
#include "graphics/MapViewOutcalls.h"
#include "shell/MainForm.h"
#include "shell/PanelBindings.h"
#include "shell/SeasonBindings.h"
#include "shell/ShellOutcalls.h"
#include "shell/SoundBindings.h"
#include "shell/Support.h"
#include "simulation/GameTimerOutcalls.h"
#include "world/BuildingDialogs.h"

void BindGameOutcalls() {
  BindGraphicsOutcalls();
  BindPanelLinks();
  BindSoundServices();
  BindSeasonSheets();
  MapViewOutcalls.PumpMessages = PumpMessages;
  ShellOutcalls.ShowStartView = ShowStartView;
  GameTimerOutcalls.IsEnabled = [] { return MainForm != nullptr && MainForm->UiGameTimer->Enabled(); };
  GameTimerOutcalls.SetEnabled = [](bool enabled) {
    if (MainForm != nullptr) MainForm->UiGameTimer->SetEnabled(enabled);
  };
}
