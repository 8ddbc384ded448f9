#include "shell/TrainingUnitHandlers.h"

#include <string>

#include "shell/BuildMenu.h"
#include "shell/MainForm.h"
#include "shell/Navigation.h"
#include "shell/TrainingPanel.h"
#include "shell/UnitPage.h"
#include "simulation/Unlocks.h"
#include "world/SidePanel.h"

namespace {

// The pointer in form coordinates: the edge scrolling reads screen points.
int32_t FormX(TObject* sender, int32_t x, int32_t y) {
  auto* control = dynamic_cast<TControl*>(sender);
  return control != nullptr ? control->ClientToScreen(platform::POINT{x, y}).x : x;
}

}  // namespace

void AddTrainingAndUnitHandlers(THandlerTable& t) {
  for (const TTrainingButton& b : TrainingButtonTable) {
    const std::string name = TrainingButtonName(b.Type);
    const int32_t type = b.Type;
    t[name + "MouseDown"] = TMouseEvent(
        [type](TObject*, TMouseButton button, TShiftState, int32_t, int32_t) { PressTrainingButton(type, button); });
    t[name + "MouseMove"] = TMouseMoveEvent(
        [type](TObject* sender, TShiftState, int32_t x, int32_t y) { HoverTrainingButton(type, FormX(sender, x, y)); });
  }
  t["mvbaubuttonMouseDown"] =
      TMouseEvent([](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y) { UnitButtonMouseDown(x, y); });
  t["mvbaubuttonMouseMove"] = TMouseMoveEvent(
      [](TObject* sender, TShiftState, int32_t x, int32_t y) { UnitButtonMouseMove(x, y, FormX(sender, x, y)); });
  t["UiImage1MouseDown"] =
      TMouseEvent([](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { DismissButtonMouseDown(); });
  t["AABauObjPanelPageChanged"] = TNotifyEvent([](TObject* sender) {
    auto* panel = dynamic_cast<TNotebook*>(sender);
    if (panel == nullptr) return;
    UnitPagePanelChanged(panel->PageIndex());
    if (MainForm) LightTabOfSidePage(*MainForm, panel->PageIndex());
    // What the player may build changed while another page showed (a placement
    // that came back from the host): the menu shows it as it is now.
    if (MainForm && panel->PageIndex() == BuildMenuPage && BuildMenuGroup != NoBuildGroup) RefillBuildMenu(*MainForm);
  });
}
