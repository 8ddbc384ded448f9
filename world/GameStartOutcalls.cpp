#include "world/GameStartOutcalls.h"

TGameStartOutcalls UnboundGameStartOutcalls() {
  return TGameStartOutcalls{
      .FixPage7ImageSizes = [] {},
      .LoadViewSurfaces = [] {},
      .LoadPanelBitmaps = [] {},
      .LoadBuildingIconSurfaces = [] {},
      .ChooseWaterEntryPoints = [] {},
      .LoadGameFile = [](const std::string&) { return false; },
  };
}

TGameStartOutcalls GameStartOutcalls = UnboundGameStartOutcalls();
