/*
 * Keeps the choices of the single-player page in Choice and StarterPlayerTable and works out the
 * lists, texts and hints shown from them. ShowFinished selects the campaign or the free list, each
 * with its own selection and scroll position. Clicks that bear on whether a game may start end in
 * UpdateStartButton, which puts the verdict of SingleStartAllowed into StartAllowed, the flag
 * StartSingleClick obeys. StartSinglePlayerSetup resets all this when the page opens; PageDone
 * ends the page, and StartFlag tells a start from a way back.
 */
#include "starter/SinglePlayerPage.h"

#include <algorithm>
#include <utility>

#include "shell/Settings.h"
#include "starter/StarterPlayers.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"

namespace starter {

TScenarioTextSource ScenarioTextSource;
std::function<void(int32_t id)> StarterClick;

void PlayStarterClick(int32_t id) {
  if (StarterClick) StarterClick(id);
}

namespace {

// Indexed by TScrollButton. The pressed picture is the cell after the one at rest, so 2 becomes 3.
constexpr std::array<int32_t, 4> ScrollRestCell{0, 2, 0, 2};
// A held scroll button repeats after 500 ms, then every 150 ms (timer ticks of 25 ms).
constexpr int32_t HoldDelayTicks = 20;
constexpr int32_t RepeatTicks = 6;

bool CampaignShown() { return Choice.ShowFinished != 0; }
int32_t ShownSelection() { return CampaignShown() ? Choice.SelectedSingle : Choice.SelectedNetwork; }
// A reference, so that Move scrolls the list now shown while the other keeps its place.
int32_t& ShownListTop() { return Choice.ListTop[CampaignShown() ? 0 : 1]; }

// Campaign scenario 1 is block 0, free scenario 1 is block 20.
int32_t Block(bool campaign, int32_t number) { return campaign ? number - 1 : 19 + number; }

// CampaignScenarios bounds the numbers of the free list too. An unbound source or a number out of
// range gives empty texts.
TScenarioTextLines TextsOf(bool campaign, int32_t number, int32_t slot) {
  if (!ScenarioTextSource || number < 1 || number > CampaignScenarios) return {};
  return ScenarioTextSource(Block(campaign, number), std::clamp(slot, 0, StarterPlayers - 1));
}

// A scenario needs both the progress reached and its own flag. The range is tested first because
// the number indexes ScenarioOpen.
bool CampaignScenarioOpen(int32_t number) {
  return number >= 1 && number <= CampaignScenarios && number <= ScenarioReached && ScenarioOpen[size_t(number - 1)];
}

// LocalSlot counts from 1 and the table from 0; the clamp makes a LocalSlot of 0 mean the first
// entry.
TStarterPlayer& LocalPlayer() {
  return StarterPlayerTable[size_t(std::clamp(Choice.LocalSlot, 1, StarterPlayers) - 1)];
}

void CountPlayersInUse() {
  Choice.PlayersInUse = int32_t(std::count_if(Choice.SlotCell.begin(), Choice.SlotCell.end(),
                                              [](int32_t cell) { return cell == SlotLocal || cell == SlotComputer; }));
}

// The finished/free buttons: the shown list's button lit, the other at rest.
void SetListButtonCells() {
  Choice.FinishedCell = CampaignShown() ? 2 : 0;
  Choice.FreeCell = CampaignShown() ? 1 : 3;
}

void UpdateStartButton() {
  Choice.StartVisible = SingleStartAllowed();
  StartAllowed = Choice.StartVisible ? 1 : 0;
}

// The local player back in slot 1, the others computer players, as far as the
// scenario takes players (all of them for a campaign scenario, none for a free one).
void ResetPlayerSlots(bool fillWithComputers) {
  // The swap must come before LocalSlot is set, as LocalPlayer() finds the entry to bring back
  // through it.
  if (Choice.LocalSlot != 1) std::swap(StarterPlayerTable[0], LocalPlayer());
  Choice.LocalSlot = 1;
  for (int32_t s = 0; s < StarterPlayers; ++s) {
    TStarterPlayer& player = StarterPlayerTable[size_t(s)];
    player.Type = s == 0 ? HumanSlot : ComputerSlot;
    const bool open = s < Choice.PlayersInScenario;
    Choice.SlotOpen[size_t(s)] = open;
    // With three players in a campaign scenario, slot 0 is local, 1 and 2 are computers and 3 is
    // closed. In a free scenario the open slots after the first stay empty until the player clicks
    // them.
    Choice.SlotCell[size_t(s)] = !open ? SlotEmpty : s == 0 ? SlotLocal : fillWithComputers ? SlotComputer : SlotEmpty;
  }
  CountPlayersInUse();
}

// List positions start at 1, as scenario numbers do, and text positions at 0. Move asks here
// before each change, so a held button stops at either end.
bool CanMove(TScrollButton button) {
  switch (button) {
    case ListUp:
      return ShownListTop() > 1;
    case ListDown:
      return ShownListTop() <= MaxListTop - 1;
    case TextUp:
      return Choice.TextTop > 0;
    case TextDown:
      return Choice.TextTop <= MaxTextTop - 1;
  }
  return false;
}

bool Move(TScrollButton button) {
  if (!CanMove(button)) return false;
  switch (button) {
    case ListUp:
      --ShownListTop();
      break;
    case ListDown:
      ++ShownListTop();
      break;
    case TextUp:
      --Choice.TextTop;
      break;
    case TextDown:
      ++Choice.TextTop;
      break;
  }
  return true;
}

}  // namespace

int32_t ScenarioPlayerLimit(bool campaign, int32_t number) {
  if (!campaign) return 4;
  if (number <= 6) return 4;
  if (number <= 12) return 3;
  return 2;
}

void StartSinglePlayerSetup() {
  NetworkChoice = 0;
  SkipEnabled = 0;
  PageDone = 0;
  PlayStarterClick(0);
  InitStarterPlayers();
  // The list shown and both scroll positions survive the reset of Choice; the selections do not.
  // LoadScenarioSetup runs after the reset, so nothing it puts into Choice is wiped.
  const uint8_t showFinished = Choice.ShowFinished;
  const std::array<int32_t, 2> listTop = Choice.ListTop;
  Choice = TScenarioChoice{};
  Choice.ShowFinished = showFinished;
  Choice.ListTop = listTop;
  Choice.SlotCell = {SlotLocal, SlotEmpty, SlotEmpty, SlotEmpty};
  SetListButtonCells();
  StartAllowed = 0;
  LoadScenarioSetup();
}

std::array<TListRow, 10> ScenarioListRows() {
  std::array<TListRow, 10> rows;
  const bool campaign = CampaignShown();
  for (int32_t row = 0; row < ListRows; ++row) {
    TListRow& r = rows[size_t(row)];
    // A row past the last scenario keeps its number but gets no name, and ListRowText makes an
    // empty line of it.
    r.Number = ShownListTop() + row;
    if (r.Number > CampaignScenarios) continue;
    r.Name = TextsOf(campaign, r.Number, 0).Name;
    if (r.Number == ShownSelection())
      r.Colour = TRowColour::Yellow;
    else if (campaign && !CampaignScenarioOpen(r.Number))
      r.Colour = TRowColour::Black;
  }
  return rows;
}

std::string ListRowText(const TListRow& row) {
  if (row.Number < 1 || row.Number > CampaignScenarios) return "";
  return std::to_string(row.Number) + ". " + row.Name;
}

std::array<std::string, 4> TextLines() {
  std::array<std::string, 4> lines;
  const int32_t selected = ShownSelection();
  if (selected < 1) return lines;
  // The texts are asked for the local player's slot, so they can change when he takes another
  // seat.
  const TScenarioTextLines texts = TextsOf(CampaignShown(), selected, Choice.LocalSlot - 1);
  if (!Choice.ShowDescription) {
    lines[0] = texts.Goal[0];
    lines[1] = texts.Goal[1];
    return lines;
  }
  const int32_t top = std::clamp(Choice.TextTop, 0, MaxTextTop);
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = texts.Description[size_t(top) + i];
  return lines;
}

void ScenarioRowClick(int32_t row) {
  if (row < 0 || row >= ListRows) return;
  const bool campaign = CampaignShown();
  const int32_t number = ShownListTop() + row;
  // A scenario that cannot be chosen leaves the page as it was: clearing the choice
  // behind a page that still shows it would start (or refuse) a game the player
  // never sees chosen.
  if (number < 1 || number > CampaignScenarios) return;
  // It does say why nothing happened, below the list.
  if (campaign && !CampaignScenarioOpen(number)) {
    Choice.LockedClicked = number;
    return;
  }
  Choice.LockedClicked = -1;
  // The two lists share one pick, because the player limit and the slots set below fit a single
  // scenario.
  Choice.SelectedSingle = Choice.SelectedNetwork = -1;
  Choice.PlayersInUse = 0;
  PlayStarterClick(3);
  (campaign ? Choice.SelectedSingle : Choice.SelectedNetwork) = number;
  // Must be set before ResetPlayerSlots, which opens the slots by it.
  Choice.PlayersInScenario = ScenarioPlayerLimit(campaign, number);
  ResetPlayerSlots(campaign);
  Choice.TextTop = 0;
  UpdateStartButton();
}

// The goal button rests on cell 2 and lights on 3, the description button on 0 and 1. Each click
// sets both cells, so one of them is lit at a time.
void GoalButtonClick() {
  if (ShownSelection() < 1) return;
  PlayStarterClick(3);
  Choice.ShowDescription = 0;
  Choice.GoalCell = 3;
  Choice.DescriptionCell = 0;
}

void DescriptionButtonClick() {
  if (ShownSelection() < 1) return;
  PlayStarterClick(3);
  Choice.ShowDescription = 1;
  Choice.DescriptionCell = 1;
  Choice.GoalCell = 2;
}

void CampaignListClick() {
  if (CampaignShown()) return;
  PlayStarterClick(3);
  Choice.ShowFinished = 1;
  Choice.LockedClicked = -1;
  SetListButtonCells();
  // In the campaign the local player sits in slot 1: his entry is swapped back first, while
  // LocalSlot still points to it.
  if (Choice.LocalSlot != 1) std::swap(StarterPlayerTable[0], LocalPlayer());
  Choice.LocalSlot = 1;
  StarterPlayerTable[0].Type = HumanSlot;
  for (size_t s = 1; s < StarterPlayerTable.size(); ++s) StarterPlayerTable[s].Type = ComputerSlot;
  // The start button follows the list now shown, so that a start never takes a
  // selection the player no longer sees.
  UpdateStartButton();
}

void FreeListClick() {
  if (!CampaignShown()) return;
  PlayStarterClick(3);
  Choice.ShowFinished = 0;
  Choice.LockedClicked = -1;
  SetListButtonCells();
  UpdateStartButton();
}

// A button that cannot move is neither lit nor held. The result tells whether the position
// changed.
bool PressScrollButton(TScrollButton button) {
  if (button < ListUp || button > TextDown || !CanMove(button)) return false;
  Choice.ScrollCell[size_t(button)] = ScrollRestCell[size_t(button)] + 1;
  PlayStarterClick(2);
  Choice.ScrollHeld[size_t(button)] = true;
  Choice.ScrollHeldTicks[size_t(button)] = 0;
  // A click moves at once; holding the button repeats the move.
  return Move(button);
}

void ReleaseScrollButton(TScrollButton button) {
  if (button < ListUp || button > TextDown) return;
  Choice.ScrollHeld[size_t(button)] = false;
  Choice.ScrollCell[size_t(button)] = ScrollRestCell[size_t(button)];
}

bool StarterTimerTick() {
  bool moved = false;
  for (int32_t b = ListUp; b <= TextDown; ++b) {
    if (!Choice.ScrollHeld[size_t(b)]) continue;
    const int32_t held = ++Choice.ScrollHeldTicks[size_t(b)];
    // Held ticks 20, 26 and 32 move, which is after 500, 650 and 800 ms. Move stands before the
    // "or" so that it still runs when another button has already moved in this tick.
    if (held >= HoldDelayTicks && (held - HoldDelayTicks) % RepeatTicks == 0)
      moved = Move(static_cast<TScrollButton>(b)) || moved;
  }
  return moved;
}

// Only a free scenario lets the seats be changed. A first click on an empty slot adds a computer
// player; a second click there makes it the local player's seat and leaves his old one to the
// computer. No click empties a slot again.
void PlayerSlotClick(int32_t slot) {
  if (NetworkChoice != 0 || CampaignShown() || Choice.SelectedNetwork < 1) return;
  if (slot < 0 || slot >= std::min(Choice.PlayersInScenario, StarterPlayers)) return;
  PlayStarterClick(3);
  int32_t& cell = Choice.SlotCell[size_t(slot)];
  if (cell == SlotComputer) {
    const int32_t old = Choice.LocalSlot - 1;
    // Only the names change places and the types are set outright; whatever else an entry holds
    // stays with its slot.
    std::swap(StarterPlayerTable[size_t(old)].Name, StarterPlayerTable[size_t(slot)].Name);
    StarterPlayerTable[size_t(old)].Type = ComputerSlot;
    StarterPlayerTable[size_t(slot)].Type = HumanSlot;
    Choice.SlotCell[size_t(old)] = SlotComputer;
    cell = SlotLocal;
    Choice.LocalSlot = slot + 1;
  } else if (cell == SlotEmpty) {
    cell = SlotComputer;
    StarterPlayerTable[size_t(slot)].Type = ComputerSlot;
  }
  CountPlayersInUse();
  UpdateStartButton();
  SaveStarterSettings();
}

// The name as cut, not as typed, also goes to NetWorkPlayername. The start button follows, since
// an empty or default name forbids a start.
void PlayerNameEntered(const std::string& name) {
  LocalPlayer().Name = CutPlayerName(name);
  NetWorkPlayername = LocalPlayer().Name;
  UpdateStartButton();
}

void LevelClick(int32_t level) {
  if (level < 1 || level > 3 || level == Choice.Level) return;
  PlayStarterClick(3);
  Choice.Level = level;
}

void StartSingleClick() {
  if (!StartAllowed) return;
  PageDone = 1;
  StartFlag = 1;
  SkipEnabled = 1;
}

void BackSingleClick() {
  PlayStarterClick(0);
  PageDone = 1;
  StartFlag = 0;
  SkipEnabled = 0;
}

bool SingleStartAllowed() {
  // An empty name would leave the player nameless in the game: the default is no choice either.
  if (ShownSelection() < 1 || LocalPlayer().Name.empty() || LocalPlayer().Name == DefaultPlayerName) return false;
  // A campaign scenario needs every seat filled, which ResetPlayerSlots does when it is picked. A
  // free one needs two players, and as the local player is counted, one opponent is enough.
  if (CampaignShown()) return Choice.PlayersInUse == Choice.PlayersInScenario;
  return Choice.LocalSlot > 0 && Choice.PlayersInUse >= 2;
}

std::array<std::string, 2> StartMissingLines() {
  const int32_t locked = Choice.LockedClicked;
  // The locked hint comes first, even when another scenario is picked and could start. It names
  // the scenario before the locked one, so it needs a number above 1; -1 stands for no locked
  // click.
  if (CampaignShown() && locked > 1)
    return {"Szenario " + std::to_string(locked) + " ist noch gesperrt: es öffnet",
            "sich, wenn Szenario " + std::to_string(locked - 1) + " gewonnen ist."};
  if (SingleStartAllowed()) return {};
  // From here the tests follow the order of SingleStartAllowed, so the player is told the first
  // thing missing: scenario, then name, then opponent.
  if (ShownSelection() < 1) return {"Zum Starten ein Szenario wählen.", ""};
  const std::string& name = LocalPlayer().Name;
  if (name.empty() || name == DefaultPlayerName)
    return {"Zum Starten bei „Name:“ Ihren Namen", std::string("eingeben (nicht „") + DefaultPlayerName + "“)."};
  if (!CampaignShown()) return {"Zum Starten einen Mitspieler zuschalten:", "rechts auf ein Feld „offen“ klicken."};
  return {};
}

}  // namespace starter
