#include "world/GameStartOutcalls.h"

TGameStartOutcalls UnboundGameStartOutcalls() {
  return TGameStartOutcalls{
      .FixPage7ImageSizes = [] {},
      .LoadViewSurfaces = [] {},
      .LoadPanelBitmaps = [] {},
      .LoadBuildingIconSurfaces = [] {},
      .ChooseWaterEntryPoints = [] {},
      .ForgetLastGame = [] {},
      .LoadGameFile =
          [](const std::string& path, std::string* error) {
            // The reason is optional; path "a" gives a message ending in "a.gam".
            if (error != nullptr) *error = "Spielstand nicht lesbar: " + path + ".gam";
            return false;
          },
  };
}

TGameStartOutcalls GameStartOutcalls = UnboundGameStartOutcalls();
