/*
 * Handles presses on the building pages and passes demolitions and level changes on to
 * NetOutcalls. AddBuildingPageHandlers enters each handler under its control's name plus the
 * event, and the layout's events refer to those same strings. A level press goes through the table
 * from LevelButtons, which says where the value lives, while demolishing needs two presses that
 * meet in armedSlot. Tax and levy presses keep their choice in the picture's cell.
 */
#include "shell/BuildingPageButtons.h"

#include <vector>

#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "shell/Navigation.h"
#include "shell/SidePanelActions.h"
#include "simulation/PageButtons.h"
#include "world/MarketOffers.h"
#include "world/NetOutcalls.h"
#include "world/PageLevels.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t SoundLevel = 65;
constexpr int32_t MarketBuyPage = 1;
constexpr int32_t LevyChoices = 3;

// The building the armed demolish button was armed for; 0 = none armed.
int32_t armedSlot = 0;

TUiImage* ImageOf(const std::string& name) { return MainForm ? MainForm->FindImage(name) : nullptr; }

std::string DemolishName(int32_t n) { return "AbrissImage" + std::to_string(n); }

// The selected building when the local player owns it; 0 otherwise.
int32_t OwnSelectedBuilding() {
  // The slot is range-checked before Buildings is indexed; the answer 0 makes callers refuse the
  // press or merely arm.
  const int32_t slot = GameState.SelectedBuilding;
  return IsBuildingSlot(slot) && Buildings[slot].Owner == GameState.LocalPlayer ? slot : 0;
}

// Spellings here are keys: handler names are built from them and ClickLevelButton compares them
// exactly. Each control must be in the window description, or adding its event throws.
std::vector<TLevelButton> MakeLevelButtons() {
  std::vector<TLevelButton> b;
  // Index -1 is a placeholder; the click puts the selected building in its place.
  for (int32_t n : {1, 2, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 19, 24, 25, 30, 31, 32, 34, 35})
    b.push_back({"PowerImage" + std::to_string(n), SoundLevel, lsBuilding, -1, 0});
  b.push_back({"Powerimage38", 72, lsBuilding, -1, 0});
  b.push_back({"kanonenpower", 72, lsBuilding, -1, 0});
  b.push_back({"Tribute", SoundLevel, lsBuilding, -1, 0});
  b.push_back({"buergerhausfoerdergelder", SoundLevel, lsBuilding, -1, 0});
  b.push_back({"Theathervorstellungen", -1, lsBuilding, -1, 0});
  b.push_back({"sondervorstellung39", 69, lsBuilding, -1, 0});
  b.push_back({"alkoholsteuerimgae", SoundLevel, lsPlayer, PlayerAlcoholTaxField, 0});
  b.push_back({"Krankenfplegeimage", SoundLevel, lsPlayer, PlayerCareField, 0});
  b.push_back({"Preis20", SoundLevel, lsGame, 4, 0});
  b.push_back({"oeffnungsdauer20", 70, lsGame, 5, 0});
  b.push_back({"Theathersonder", SoundLevel, lsGame, 6, 0});
  b.push_back({"technikstand", 66, lsGame, 1, 0});
  b.push_back({"krankenkurse", 66, lsGame, 2, 0});
  b.push_back({"Krankenforschung", 66, lsGame, 3, 0});
  b.push_back({"buecherimage", SoundLevel, lsGame, GameBooksField, 0});
  b.push_back({"vorstellungen39", SoundLevel, lsGame, 0, 1});
  return b;
}

// A cell that steps by one and wraps within 0..cells-1.
int32_t Step(int32_t cell, int32_t cells, bool down) { return ((cell + (down ? -1 : 1)) % cells + cells) % cells; }

TMouseEvent Down(std::function<void(TMouseButton, int32_t, int32_t)> act) {
  return [act = std::move(act)](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) { act(b, x, y); };
}

}  // namespace

void ClickDemolish(int32_t button) {
  TUiImage* image = ImageOf(DemolishName(button));
  if (image == nullptr) return;
  GameState.DemolishCountdown = DemolishArmSteps;
  const int32_t slot = OwnSelectedBuilding();
  // Demolishes only when the picture shows armed and the same own building is still selected.
  // Armed for slot 12 and pressed with 15 selected, it arms for 15. With no own building selected
  // armedSlot becomes 0, which never passes.
  if (image->Cell() != 0 && slot != 0 && slot == armedSlot) {
    armedSlot = 0;
    image->SetCell(0);
    NetOutcalls.NetDemolishBuilding(slot);
    return;
  }
  armedSlot = slot;
  image->SetCell(1);
}

void ResetDemolishImages() {
  armedSlot = 0;
  for (int32_t n = 0; n < DemolishButtons; ++n)
    if (TUiImage* image = ImageOf(DemolishName(n))) image->SetCell(0);
}

void ClickGoodsPicture(int32_t good, bool rightButton) {
  // The mask keeps the player index within 0 to 3.
  if (good < 0 || good >= GoodsCount || Players[GameState.LocalPlayer & 3].BuildingCounts[btMarkt] < 1) return;
  if (rightButton) {
    SelectMarketGood(good);
  } else {
    SetNotebookPage("AABauObjPanel", MarketBuyPage);
    RefreshMarketBuyPage();
  }
}

std::span<const TLevelButton> LevelButtons() {
  // Built once on first use; the span stays valid because the vector lives until the program ends.
  static const std::vector<TLevelButton> buttons = MakeLevelButtons();
  return buttons;
}

bool ClickLevelButton(const std::string& control) {
  for (const TLevelButton& b : LevelButtons()) {
    if (b.Control != control) continue;
    const int32_t local = GameState.LocalPlayer;
    const int32_t index = b.Store == lsBuilding ? OwnSelectedBuilding() : b.Index;
    if (b.Store == lsBuilding && index == 0) return false;
    // The game's levels apply to every player: only the host sets them.
    if (b.Store == lsGame && !NetOutcalls.HasWorldAuthority()) return false;
    // For a building the value is cut to 16 bits, so a stored -1 reads as 65535 and restarts at
    // First like any value from 3 up.
    const int32_t now = PageLevel(b.Store, index, local) & (b.Store == lsBuilding ? 0xFFFF : -1);
    // First 0 runs 0, 1, 2, 3, 0; First 1 runs 1, 2, 3, 1 and lifts a 0 to 1.
    const int32_t next = now >= 3 || now < b.First ? b.First : now + 1;
    if (b.Sound >= 0) SoundOutcalls.PlaySoundEffect(b.Sound);
    if (TUiImage* image = ImageOf(control)) image->SetCell(static_cast<uint16_t>(next));
    NetOutcalls.NetSetPageLevel(b.Store, index, local, next);
    return true;
  }
  return false;
}

bool ClickTaxLevel(bool rightButton) {
  int32_t& lock = GameState.TaxChangeCooldown;
  // Just set to 2000, the lock still lets presses through down to 1986, each setting it to 2000
  // again; from 1985 to 1 they are refused.
  if (lock >= 1 && lock <= TaxLockFree) {
    SetStatusText(TaxLockedText);
    return false;
  }
  SoundOutcalls.PlaySoundEffect(SoundLevel);
  lock = TaxLock;
  SetImageCell("gv04steuer", Step(GetImageCell("gv04steuer"), 4, rightButton));
  return true;
}

// Three choices wrap: a left press from 2 gives 0, a right press from 0 gives 2.
void ClickLevySelector(bool rightButton) {
  SoundOutcalls.PlaySoundEffect(SoundLevel);
  SetImageCell("gv04sonderabgabe", Step(GetImageCell("gv04sonderabgabe"), LevyChoices, rightButton));
}

void AddBuildingPageHandlers(THandlerTable& t) {
  for (int32_t n = 0; n < DemolishButtons; ++n)
    t[DemolishName(n) + "MouseDown"] = Down([n](TMouseButton, int32_t, int32_t) { ClickDemolish(n); });
  // The granary's button takes the demolish step on its click as well: the press
  // arms it, the click that follows pulls the Kornlager down.
  t["Abrissimage3Click"] = TNotifyEvent([](TObject*) { ClickDemolish(btKornlager); });
  // One handler serves all demolish buttons, so the sender tells which is hovered; the position
  // goes on in screen coordinates.
  t["AbrissImage1MouseMove"] = TMouseMoveEvent([](TObject* sender, TShiftState, int32_t x, int32_t y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (control == nullptr) return;
    const platform::POINT p = control->ClientToScreen(platform::POINT{x, y});
    HoverPanelControl(control->Name(), p.x, p.y);
    SetStatusText(DemolishHint);
  });
  // Every goods picture leads to the market of the good its page shows, on the
  // library's, armourer's, windmill's and silk plantation's pages too (Buecher,
  // Waffen, Korn, Seide): a picture that opened the market of another good, Pelze
  // or Topfwaren, would send the player to goods the house neither makes nor uses.
  for (int32_t type = 0; type < BuildingTypeCount; ++type) {
    const int32_t good = PageGood(type);
    if (good >= 0)
      t["Gutimage" + std::to_string(type) + "MouseDown"] =
          Down([good](TMouseButton b, int32_t, int32_t) { ClickGoodsPicture(good, b == mbRight); });
  }
  // The name is copied into the handler and looked up again at the press, so no table row is held.
  for (const TLevelButton& b : LevelButtons()) {
    const std::string control = b.Control;
    t[control + "MouseDown"] = Down([control](TMouseButton, int32_t, int32_t) { ClickLevelButton(control); });
  }
  t["gv04steuerMouseDown"] = Down([](TMouseButton b, int32_t, int32_t) { ClickTaxLevel(b == mbRight); });
  t["gv04sonderabgabeMouseDown"] = Down([](TMouseButton b, int32_t, int32_t) { ClickLevySelector(b == mbRight); });
  t["gv04sonderabgabeerhebenMouseDown"] = Down([](TMouseButton, int32_t, int32_t) { RaiseSpecialLevy(); });
  for (const TPageButton& p : AdvisorPageButtons()) {
    const std::string control(p.Control);
    t[control + "MouseDown"] = Down([control](TMouseButton, int32_t x, int32_t y) { PressPageButton(control, x, y); });
  }
}
