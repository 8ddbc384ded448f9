// The main window's event handlers, by the names its description binds them with.
#include <string>

#include "graphics/Overview.h"
#include "shell/BuildMenu.h"
#include "shell/HarbourButtons.h"
#include "shell/MainForm.h"
#include "shell/MapPanelInput.h"
#include "shell/MapSurfaceInput.h"
#include "shell/MarketPages.h"
#include "shell/Navigation.h"
#include "shell/OptionsPage.h"
#include "shell/SavePage.h"
#include "shell/TrainingUnitHandlers.h"
#include "world/BuildingDialogs.h"
#include "world/PanelLinks.h"
#include "world/SidePanel.h"

namespace {

// Dereferences the global window pointer on each call. The handlers below call it inside their
// lambdas, so the pointer is read when an event fires and not while the table is being built; it
// must be set by then.
TMainForm& Form() { return *MainForm; }

// Translates the toolkit's button into the game's own numbers. A button other than left or right,
// such as the middle one, becomes -1, so the receiving functions must accept a value that is
// neither MouseLeft nor MouseRight.
int32_t ButtonNumber(TMouseButton b) { return b == mbRight ? MouseRight : b == mbLeft ? MouseLeft : -1; }

// Any control's hover: its status text and the pointer in form coordinates for
// edge scrolling.
void HoverOf(TObject* sender, int32_t x, int32_t y) {
  // The cast gives null both for a null sender and for one that is not a control, so a single test
  // covers both and the hover is dropped.
  auto* control = dynamic_cast<TControl*>(sender);
  if (control == nullptr) return;
  // Mouse events count from the sender's own corner. Taken raw, (5, 10) over BauImage would look
  // like a point near the window's top left, although that tab sits at (160, 538) in the form.
  const platform::POINT p = control->ClientToScreen(platform::POINT{x, y});
  // The control's name is what tells the hovers apart, which lets one handler, PanelMouseMove,
  // serve every control bound to it. Renaming a control therefore also changes what is looked up
  // here.
  HoverPanelControl(control->Name(), p.x, p.y);
}

// Adapts a function without arguments to a mouse event; button and position are dropped, so a
// press of any button acts. The parameter is a plain function pointer: a lambda without captures
// converts to it, one with captures does not, which is why the handlers made in loops spell out
// TMouseEvent themselves.
TMouseEvent Down(void (*act)()) {
  return [act](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { act(); };
}
TNotifyEvent Click(void (*act)()) {
  return [act](TObject*) { act(); };
}

// The surface handlers share state through the sender: a click sets the surface's Tag to 1, and
// the release handler passes Cursor and Tag on to SurfaceMouseUp. The button goes through in the
// toolkit's own type here, while the map panel handlers convert it with ButtonNumber first.
void AddSurface(THandlerTable& t) {
  t["DXDrawMouseDown"] =
      TMouseEvent([](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) { SurfaceMouseDown(b, x, y); });
  t["DXDrawMouseMove"] = TMouseMoveEvent([](TObject* sender, TShiftState shift, int32_t x, int32_t y) {
    auto* surface = dynamic_cast<TControl*>(sender);
    if (surface != nullptr) SurfaceMouseMove(shift, x, y, surface->Cursor);
  });
  t["DXDrawMouseUp"] = TMouseEvent([](TObject* sender, TMouseButton b, TShiftState, int32_t x, int32_t y) {
    auto* surface = dynamic_cast<TControl*>(sender);
    if (surface != nullptr) SurfaceMouseUp(b, x, y, surface->Cursor, surface->Tag);
  });
  t["DXDrawClick"] = TNotifyEvent([](TObject* sender) {
    // Only Tag is needed, so the cast stops at TComponent and does not ask for a control.
    if (auto* surface = dynamic_cast<TComponent*>(sender)) surface->Tag = 1;
  });
}

void AddMapPanel(THandlerTable& t) {
  t["MapPanelMouseDown"] = TMouseEvent(
      [](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) { MapPanelMouseDown(ButtonNumber(b), x, y); });
  t["MapPanelMouseMove"] =
      TMouseMoveEvent([](TObject*, TShiftState, int32_t x, int32_t y) { MapPanelMouseMove(x, y); });
  // The release passes on just the button; whatever needs the position has to take it from the
  // presses and moves before it.
  t["MapPanelMouseUp"] =
      TMouseEvent([](TObject*, TMouseButton b, TShiftState, int32_t, int32_t) { MapPanelMouseUp(ButtonNumber(b)); });
  t["BigMapImageClick"] = Click(BigMapImageClick);
  t["SEKImageClick"] = Click(SEKImageClick);
  t["GeoImageClick"] = Click(GeoImageClick);
  t["BigMapPanelMouseDown"] = TMouseEvent(
      [](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) { BigMapPanelMouseDown(ButtonNumber(b), x, y); });
  // Runs on every move over the big map, whether or not a button is held, because the shift state
  // is not passed on.
  t["BigMapPanelMouseMove"] =
      TMouseMoveEvent([](TObject*, TShiftState, int32_t x, int32_t y) { TrackOverviewFrame(x, y); });
  t["BigMapPanelClick"] = Click(BigMapPanelClick);
}

void AddNavigation(THandlerTable& t) {
  t["PanelMouseMove"] =
      TMouseMoveEvent([](TObject* sender, TShiftState, int32_t x, int32_t y) { HoverOf(sender, x, y); });
  // The form is fetched inside the lambda, at the press. Capturing it here would read the window
  // pointer too early and would also stop the lambda from converting to the plain pointer that
  // Down takes.
  t["OptionsImageMouseDown"] = Down([] { ClickOptionsTab(Form()); });
  t["InfoImageMouseDown"] = Down(ClickInfoTab);
  t["StatistikImageMouseDown"] = Down(ClickStatisticsTab);
  t["BauImageMouseDown"] = Down(ClickBuildTab);
  // Unlike the other bottom tabs, this one passes on which button was pressed, so it cannot go
  // through Down.
  t["HandelsImageMouseDown"] = TMouseEvent(
      [](TObject*, TMouseButton b, TShiftState, int32_t, int32_t) { ClickTradeTab(Form(), ButtonNumber(b)); });
  // The four tabs differ only in the index they pass, 0 to 3 in the order of their images from
  // left to right.
  t["OptionsSpeedImageMouseDown"] = Down([] { ClickOptionsPageTab(Form(), 0); });
  t["OptionsVolumeImageMouseDown"] = Down([] { ClickOptionsPageTab(Form(), 1); });
  t["OptionsDetailImageMouseDown"] = Down([] { ClickOptionsPageTab(Form(), 2); });
  t["OptionsLoadSaveImageMouseDown"] = Down([] { ClickOptionsPageTab(Form(), 3); });
  t["SpielbeendenClick"] = Click([] { ClickLeaveGame(Form()); });
  t["GameExitNoClick"] = Click([] { ClickLeaveGameNo(Form()); });
  t["GameExitOkClick"] = Click([] { ClickLeaveGameOk(Form()); });
  // Push buttons show their pressed cell while held; the click acts.
  t["PushButtonMouseDown"] = TMouseEvent([](TObject* sender, TMouseButton, TShiftState, int32_t, int32_t) {
    if (auto* button = dynamic_cast<TUiImage*>(sender)) PressPushButton(*button);
  });
  t["PushButtonMouseUp"] = TMouseEvent([](TObject* sender, TMouseButton, TShiftState, int32_t, int32_t) {
    // Cell 0 is the released picture, so letting go restores it whatever cell the press had set.
    if (auto* button = dynamic_cast<TUiImage*>(sender)) button->SetCell(0);
  });
}

void AddBuildMenu(THandlerTable& t) {
  // Slots count from 1 and the last one is included: n = 1 gives BauObj1ImageMouseDown and
  // BauObj1ImageMouseMove. The event list binds slots 1 to 7, so BuildSlotCount has to reach 7 for
  // each bound name to have a handler. The lambdas copy n, since they outlive the loop.
  for (int32_t n = 1; n <= BuildSlotCount; ++n) {
    const std::string name = "BauObj" + std::to_string(n) + "Image";
    t[name + "MouseDown"] =
        TMouseEvent([n](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ChooseBuildSlot(n); });
    t[name + "MouseMove"] = TMouseMoveEvent([n](TObject*, TShiftState, int32_t, int32_t) { ShowBuildSlotHint(n); });
  }
  // The group bar is a single image, so the position decides which group is meant: a press passes
  // both coordinates, the hover only x.
  t["BauGrImageMouseDown"] =
      TMouseEvent([](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y) { ClickBuildGroupBar(Form(), x, y); });
  t["BauGrImageMouseMove"] =
      TMouseMoveEvent([](TObject*, TShiftState, int32_t x, int32_t) { ShowBuildingGroupHint(x); });
}

// The option bars: the pressed image's Tag is the value it stands for.
TMouseEvent BarPress(void (*act)(bool rightButton, int32_t tag)) {
  // Tag is read at the press, not when the handler is made, so one handler can serve a whole row
  // of images and follows later changes of their tags. A sender that is not a component is
  // ignored.
  return [act](TObject* sender, TMouseButton b, TShiftState, int32_t, int32_t) {
    if (auto* image = dynamic_cast<TComponent*>(sender)) act(b == mbRight, image->Tag);
  };
}

void AddOptionBars(THandlerTable& t) {
  // The speed and detail bars ignore which button was pressed; the two volume bars also receive
  // whether it was the right one, and so pass their functions directly.
  t["GameSpeedImage0MouseDown"] = BarPress([](bool, int32_t tag) { ClickGameSpeed(tag); });
  t["ScrollSpeedImage0MouseDown"] = BarPress([](bool, int32_t tag) { ClickScrollSpeed(tag); });
  t["MusicVolumeImage0MouseDown"] = BarPress(ClickMusicVolume);
  t["SoundVolumeImage0MouseDown"] = BarPress(ClickSoundVolume);
  t["GfxDetailImage0MouseDown"] = BarPress([](bool, int32_t tag) { ClickDetail(tag); });
}

// The top bar and the info pages' tabs.
void AddTopBar(THandlerTable& t) {
  t["topstdbuttonMouseDown"] = Down(ShowTopBarMoneyPage);
  t["topgeldbuttonMouseDown"] = Down(ShowTopBarStandardPage);
  // Matches the nine pictures that the layout declares as toph#image: n = 3 gives
  // toph3imageMouseDown. The house type is looked up at each press, not stored with the handler.
  for (int32_t n = 1; n <= 9; ++n)
    t["toph" + std::to_string(n) + "imageMouseDown"] = TMouseEvent(
        [n](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ShowHouseOfType(HouseTypeOfTopBarPicture(n)); });
  // One handler is entered under six names, so a press on any of these controls reaches the same
  // tab test with the coordinates of its event.
  const TMouseEvent infoTabs = [](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y) {
    ClickStatisticsTabs(x, y);
  };
  for (const char* name : {"infomenue1", "infomenue2", "infomenue3", "infoimage4", "infoimage5", "AABauObjPanel"})
    t[std::string(name) + "MouseDown"] = infoTabs;
}

}  // namespace

// Builds a new table on each call. The keys must equal, letter for letter, the handler names in
// the third column of MainFormEvents, since the text is the only link between the two. Each helper
// fills the same table by name, so names must stay distinct across them: a second assignment to a
// name would replace the first. The last four helpers come from the save, harbour, training and
// market headers.
THandlerTable MainFormHandlers() {
  THandlerTable t;
  AddSurface(t);
  AddMapPanel(t);
  AddNavigation(t);
  AddBuildMenu(t);
  AddOptionBars(t);
  AddTopBar(t);
  AddSavePage(t);
  AddHarbourButtons(t);
  AddTrainingAndUnitHandlers(t);
  AddMarketPageHandlers(t);
  return t;
}
