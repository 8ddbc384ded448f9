// The starter's pages as a player works them: the scenario lists, player slots,
// scrolling and the start button; the saved-game slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "fixtures/SettingsFixture.h"
#include "shell/Settings.h"
#include "simulation/SavedGame.h"
#include "simulation/SavedGameStreams.h"
#include "starter/LoadGamePage.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"

using namespace starter;

namespace {

class StarterPages : public SettingsFixture {
 protected:
  StarterPages() {
    ResetStarterState();
    WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=3\r\n");
    OpenIniFile(SettingsFilePath());
    ReadSettings();
    CloseIniFile();
    ScenarioTextSource = [](int32_t block, int32_t slot) {
      TScenarioTextLines t;
      t.Name = "B" + std::to_string(block);
      t.Goal = {"Ziel " + std::to_string(block), "Slot " + std::to_string(slot)};
      for (int i = 0; i < 8; ++i) t.Description[size_t(i)] = "Zeile " + std::to_string(i);
      return t;
    };
    StarterClick = [this](int32_t id) { clicks_.push_back(id); };
    StartSinglePlayerSetup();
  }
  ~StarterPages() override {
    ScenarioTextSource = nullptr;
    StarterClick = nullptr;
  }
  std::vector<int32_t> clicks_;
};

}  // namespace

TEST_F(StarterPages, ACampaignScenarioAbovePositionCannotBeChosen) {
  const auto rows = ScenarioListRows();
  EXPECT_EQ(rows[0].Name, "B0");
  EXPECT_EQ(rows[2].Colour, TRowColour::Silver);
  EXPECT_EQ(rows[3].Colour, TRowColour::Black);
  ScenarioRowClick(3);  // scenario 4, Position is 3
  EXPECT_EQ(Choice.SelectedSingle, -1);
  EXPECT_FALSE(Choice.StartVisible);
  ScenarioRowClick(2);
  EXPECT_EQ(Choice.SelectedSingle, 3);
  EXPECT_EQ(ScenarioListRows()[2].Colour, TRowColour::Yellow);
  EXPECT_EQ(Choice.PlayersInUse, 4);
  EXPECT_EQ(clicks_.back(), 3);
}

// The campaign grows harder by taking seats away: scenarios 1 to 6 are played by
// four, 7 to 12 by three, 13 on by two; the seats past them stay empty.
// Each step of the way to "Starten" changes what the line under the list asks
// for, until the start button shows and the line is empty; a click on a locked
// scenario says when it opens and leaves the choice (and its start) as it was.
TEST_F(StarterPages, TheLineUnderTheListSaysWhatTheStartStillWaitsFor) {
  struct TStep {
    const char* Does;
    std::function<void()> Act;
    std::array<std::string, 2> Says;
    bool Starts = false;
  };
  const std::vector<TStep> steps = {
      {"opened", [] {}, {"Zum Starten ein Szenario wählen.", ""}},
      {"locked scenario 5 clicked", [] { ScenarioRowClick(4); },
       {"Szenario 5 ist noch gesperrt: es öffnet", "sich, wenn Szenario 4 gewonnen ist."}},
      {"open scenario 2 clicked", [] { ScenarioRowClick(1); },
       {"Zum Starten bei „Name:“ Ihren Namen", "eingeben (nicht „Ihr_Name“)."}},
      {"name typed", [] { PlayerNameEntered("Anna"); }, {"", ""}, true},
      {"locked scenario 4 clicked", [] { ScenarioRowClick(3); },
       {"Szenario 4 ist noch gesperrt: es öffnet", "sich, wenn Szenario 3 gewonnen ist."}, true},
      {"free list", [] { FreeListClick(); }, {"Zum Starten ein Szenario wählen.", ""}},
      {"free scenario 7 clicked", [] { ScenarioRowClick(6); },
       {"Zum Starten einen Mitspieler zuschalten:", "rechts auf ein Feld „offen“ klicken."}},
      {"second seat from open to computer", [] { PlayerSlotClick(1); }, {"", ""}, true},
      {"campaign list again", [] { CampaignListClick(); }, {"Zum Starten ein Szenario wählen.", ""}},
  };
  for (const TStep& step : steps) {
    step.Act();
    EXPECT_EQ(StartMissingLines(), step.Says) << step.Does;
    EXPECT_EQ(SingleStartAllowed(), step.Starts) << step.Does;
  }
}

TEST_F(StarterPages, CampaignScenariosTakeFewerSeatsAfterTheSixthAndTheTwelfth) {
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[Szenario]\r\nPosition=20\r\n");
  OpenIniFile(SettingsFilePath());
  ReadSettings();
  CloseIniFile();
  StartSinglePlayerSetup();
  for (int i = 0; i < 5; ++i) PressScrollButton(ListDown), ReleaseScrollButton(ListDown);
  ASSERT_EQ(Choice.ListTop[0], 6);
  const struct {
    int32_t Scenario, Seats;
  } cases[] = {{6, 4}, {7, 3}, {12, 3}, {13, 2}, {15, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scenario);
    ScenarioRowClick(c.Scenario - 6);
    ASSERT_EQ(Choice.SelectedSingle, c.Scenario);
    EXPECT_EQ(Choice.PlayersInUse, c.Seats);
    for (int32_t s = 0; s < 4; ++s) {
      EXPECT_EQ(Choice.SlotOpen[size_t(s)], s < c.Seats) << s;
      EXPECT_EQ(Choice.SlotCell[size_t(s)], s == 0 ? SlotLocal : s < c.Seats ? SlotComputer : SlotEmpty) << s;
    }
  }
}

TEST_F(StarterPages, TheStartButtonWaitsForAPlayerName) {
  ScenarioRowClick(0);
  EXPECT_FALSE(Choice.StartVisible);
  StartSingleClick();
  EXPECT_EQ(StartFlag, 0);
  PlayerNameEntered("Mirela von Ostrava");  // cut to 16 characters
  EXPECT_EQ(StarterPlayerTable[0].Name, "Mirela von Ostra");
  EXPECT_TRUE(Choice.StartVisible);
  StartSingleClick();
  EXPECT_EQ(StartFlag, 1);
  EXPECT_EQ(PageDone, 1);
}

TEST_F(StarterPages, FreeScenarioSlotsFillWithComputersAndMoveTheLocalPlayer) {
  FreeListClick();
  PlayerNameEntered("Anna");
  ScenarioRowClick(4);
  EXPECT_EQ(Choice.SelectedNetwork, 5);
  EXPECT_EQ(Choice.PlayersInUse, 1);
  EXPECT_FALSE(Choice.StartVisible);
  const std::string second = StarterPlayerTable[1].Name;
  PlayerSlotClick(1);  // empty -> computer
  EXPECT_EQ(Choice.SlotCell[1], SlotComputer);
  EXPECT_EQ(Choice.PlayersInUse, 2);
  EXPECT_TRUE(Choice.StartVisible);
  PlayerSlotClick(1);  // computer -> the local player, names swapped
  EXPECT_EQ(Choice.LocalSlot, 2);
  EXPECT_EQ(Choice.SlotCell[0], SlotComputer);
  EXPECT_EQ(StarterPlayerTable[1].Name, "Anna");
  EXPECT_EQ(StarterPlayerTable[1].Type, HumanSlot);
  EXPECT_EQ(StarterPlayerTable[0].Name, second);
  EXPECT_NE(IniText().find("PlayerNumber=1"), std::string::npos);
  PlayerSlotClick(7);  // no such slot
  EXPECT_EQ(Choice.PlayersInUse, 2);
  // Back to the campaign list: the local player returns to slot 1 and the start
  // button follows that list, where nothing is selected.
  CampaignListClick();
  EXPECT_EQ(StarterPlayerTable[0].Name, "Anna");
  EXPECT_FALSE(Choice.StartVisible);
}

TEST_F(StarterPages, SlotsOfACampaignScenarioCannotBeChanged) {
  ScenarioRowClick(0);
  PlayerSlotClick(1);
  EXPECT_EQ(Choice.SlotCell[1], SlotComputer);
  EXPECT_EQ(Choice.LocalSlot, 1);
}

TEST_F(StarterPages, ScrollingStopsAtItsEndsAndRepeatsWhileHeld) {
  EXPECT_FALSE(PressScrollButton(ListUp));
  EXPECT_TRUE(PressScrollButton(ListDown));
  EXPECT_EQ(Choice.ListTop[0], 2);
  EXPECT_EQ(Choice.ScrollCell[ListDown], 3);
  int moves = 0;
  for (int tick = 0; tick < 19; ++tick) moves += StarterTimerTick();
  EXPECT_EQ(moves, 0);  // nothing before 500 ms
  moves += StarterTimerTick();
  EXPECT_EQ(Choice.ListTop[0], 3);
  for (int tick = 0; tick < 200; ++tick) StarterTimerTick();
  EXPECT_EQ(Choice.ListTop[0], MaxListTop);
  ReleaseScrollButton(ListDown);
  EXPECT_EQ(Choice.ScrollCell[ListDown], 2);
  EXPECT_FALSE(StarterTimerTick());

  ScenarioRowClick(0);  // scenario 11 is now the top row, not open
  EXPECT_EQ(Choice.SelectedSingle, -1);
  Choice.ListTop[0] = 1;
  ScenarioRowClick(0);
  EXPECT_EQ(TextLines()[0], "Zeile 0");
  for (int i = 0; i < 6; ++i) PressScrollButton(TextDown), ReleaseScrollButton(TextDown);
  EXPECT_EQ(Choice.TextTop, MaxTextTop);
  EXPECT_EQ(TextLines()[3], "Zeile 7");
  GoalButtonClick();
  EXPECT_EQ(TextLines()[0], "Ziel 0");
  EXPECT_EQ(TextLines()[1], "Slot 0");
  EXPECT_EQ(TextLines()[2], "");
}

TEST_F(StarterPages, SavedGameSlotsShowTheirNamesAndAGoneFileStartsNothing) {
  Folder().Write("prog/GAMES/SAVED3.GAM", "x");
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[GAMES]\r\nSAVED1=Alt\r\nSAVED3=Burg\r\nSAVEDTIME3=12.12.2026 10:00\r\n");
  StartLoadGameSetup();
  EXPECT_EQ(SavedGameLabels[2], "Burg\n12.12.2026 10:00");  // no side file: no scenario to name
  EXPECT_EQ(SavedGameLabels[0], "-------------");                  // no file, though a name stands
  EXPECT_NE(IniText().find("SAVED1=Alt\r\n"), std::string::npos);  // the name stays for when the file is back
  EXPECT_EQ(IniText().find("SAVED2="), std::string::npos);
  LoadSlotClick(0);
  EXPECT_EQ(StartAllowed, 0);
  LoadSlotClick(2);
  EXPECT_EQ(LoadGamePos, 3);
  EXPECT_EQ(LoadSlotCell(2), 5);
  EXPECT_NE(IniText().find("LoadGamePos=3"), std::string::npos);
  StartLoadClick();
  EXPECT_EQ(StartFlag, 1);

  std::filesystem::remove(Folder().Path() + "/prog/GAMES/SAVED3.GAM");
  StartFlag = 0;
  const std::string before = IniText();
  LoadSlotClick(2);
  EXPECT_EQ(LoadGamePos, -1);
  EXPECT_EQ(StartAllowed, 0);
  EXPECT_EQ(IniText(), before);
  LoadSlotClick(99);
  EXPECT_EQ(LitLoadSlot, -1);
}

// A save whose side file is whole but belongs to another image may be damaged: its
// slot says so before it is started. A whole pair names the scenario its side file
// tells; an older save without a side file shows its name and time alone.
TEST_F(StarterPages, ASaveThatDoesNotMatchItsSideFileIsMarked) {
  const std::string image(SavedGameSize, '\x01');
  const uint64_t hash = HashSavedGameImage(std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
  const auto side = [](uint64_t of) {
    const auto bytes = EncodeStreamsFile(of);
    return std::string(bytes.begin(), bytes.end());
  };
  const int32_t scenarioBefore = ScenarioSelected;
  ScenarioSelected = 23;
  for (const char* slot : {"4", "5", "6"}) Folder().Write(std::string("prog/GAMES/SAVED") + slot + ".GAM", image);
  Folder().Write("prog/GAMES/SAVED4.rng", side(hash ^ 1));
  Folder().Write("prog/GAMES/SAVED5.rng", side(hash));
  WriteIni("[STARTUP]\r\nSourceDrv=Z:\r\n[GAMES]\r\nSAVED4=Burg\r\nSAVEDTIME4=12.12.2026,10:00\r\nSAVED5=Dorf\r\n"
           "SAVEDTIME5=12.12.2026,11:00\r\nSAVED6=Alt\r\nSAVEDTIME6=01.01.2020,09:00\r\n");
  ScenarioSelected = scenarioBefore;
  StartLoadGameSetup();
  EXPECT_EQ(SavedGameLabels[3], "Beschädigt? Burg\n12.12.2026, 10:00");
  EXPECT_EQ(SavedGameLabels[4], "Dorf\n12.12.2026, 11:00  -  B23");
  EXPECT_EQ(SavedGameLabels[5], "Alt\n01.01.2020, 09:00");
  // It can be started all the same: the player has been told.
  LoadSlotClick(3);
  EXPECT_EQ(LoadGamePos, 4);
  EXPECT_EQ(StartAllowed, 1);
}
