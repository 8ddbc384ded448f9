// The save page through the window: a slot chosen by its button (its name read,
// an unnamed slot stored as empty), saved by the button or by Enter in the name
// field, a failed save told and the slot kept, no save inside a save, and the name
// field holding the keyboard from the slot's choice until it goes out of sight.
#include "shell/SavePage.h"
#include "world/PanelLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "MainWindowFixture.h"
#include "SamplePictures.h"
#include "components/StdControls.h"
#include "graphics/MiniMapPicture.h"
#include "platform/Keyboard.h"
#include "shell/IniManage.h"
#include "shell/GameTick.h"
#include "shell/Navigation.h"
#include "shell/SaveSlots.h"
#include "simulation/SavedGame.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"

namespace {

std::vector<int32_t> Sounds;

class SavePageTest : public MainWindowTest {
 protected:
  SavePageTest() : windir_("ZAV_WINDIR", folder_.Path() + "/win"), home_("ZAV_HOME", folder_.Path() + "/prog") {}
  void SetUp() override {
    MainWindowTest::SetUp();
    IniFolder.clear();
    CloseIniFile();
    NetworkGame = 0;
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    SavedPageWait = [](uint32_t) {};
    folder_.Write("win/QEN.INI", "[GAMES]\r\nSAVED7=Burg\r\nSAVEDTIME7=01.02.2026,10:00\r\n");
    MainForm->AABauObjPanel->SetVisible(true);
    MainForm->AABauObjPanel->SetPageIndex(5);
    ClickOptionsPageTab(*MainForm, 3);
    Sounds.clear();
  }
  void TearDown() override {
    NetworkGame = 0;
    SavedPageWait = [](uint32_t) {};
    SoundOutcalls = UnboundSoundOutcalls();
    CloseIniFile();
    MainWindowTest::TearDown();
  }
  std::string Ini() const {
    std::ifstream in(folder_.Path() + "/win/QEN.INI", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Saved(int32_t slot) const { return folder_.Path() + "/prog/GAMES/SAVED" + std::to_string(slot) + ".gam"; }
  void ClickSlot(int32_t slot) { Click(4 + 24 * ((slot - 1) % 8) + 12, 220 + 30 + 24 * ((slot - 1) / 8) + 10); }
  void ClickName() { Click(100, 220 + 108); }
  static std::vector<int32_t> SlotCells() {
    std::vector<int32_t> cells;
    for (int32_t k = 1; k <= 16; ++k) cells.push_back(MainForm->SaveBank(k)->Cell());
    return cells;
  }
  static std::vector<int32_t> Plain() {
    std::vector<int32_t> cells;
    for (int32_t k = 1; k <= 16; ++k) cells.push_back(k - 1);
    return cells;
  }
  static TEdit& Field() { return dynamic_cast<TEdit&>(MainForm->Control("GameName")); }
  static int32_t SaveButton() { return MainForm->Image("SaveOkBtn").Cell(); }

  TTempFolder folder_;
  TScopedEnv windir_, home_;
};

TEST_F(SavePageTest, ChoosingASlotShowsItsNameAndStoresAnUnnamedOneAsEmpty) {
  const std::string before = Ini();
  EXPECT_EQ(SaveSlot, -1);
  EXPECT_EQ(SaveButton(), 0);
  EXPECT_FALSE(Field().Visible());
  const struct {
    int32_t Slot;
    const char* Name;
    const char* Field;  // an unnamed slot's field opens empty, ready for a name
  } table[] = {{3, "------", ""}, {7, "Burg", "Burg"}, {16, "------", ""}};
  for (const auto& row : table) {
    ClickSlot(row.Slot);
    EXPECT_EQ(SaveSlot, row.Slot);
    std::vector<int32_t> lit = Plain();
    lit[size_t(row.Slot - 1)] = row.Slot + 15;
    EXPECT_EQ(SlotCells(), lit);
    EXPECT_EQ(MainForm->Label("GameNameLabel").Caption(), row.Name);
    EXPECT_EQ(Field().Text(), row.Field);
    EXPECT_TRUE(Field().Visible());
    EXPECT_EQ(SaveButton(), 1);
  }
  // The slots without a name are stored as empty ones at once.
  EXPECT_EQ(Ini(), before + "SAVED3=------\r\nSAVEDTIME3=------\r\nSAVED16=------\r\nSAVEDTIME16=------\r\n");

  NetworkGame = 1;  // nothing in a network game, but the player is told why
  SetStatusText("");
  ClickSlot(2);
  EXPECT_EQ(SaveSlot, 16);
  EXPECT_EQ(GetStatusText(), NetworkSaveRefused);
}

TEST_F(SavePageTest, TheSaveButtonSavesTheChosenSlot) {
  Press(100, 220 + 136);  // no slot chosen: no pressed state, no sound
  EXPECT_EQ(SaveButton(), 0);
  Release(100, 220 + 136);
  EXPECT_EQ(SaveButton(), 1);  // a release shows it ready, the press still does nothing
  Press(100, 220 + 136);
  EXPECT_EQ(SaveButton(), 1);
  Release(100, 220 + 136);
  EXPECT_TRUE(Sounds.empty());
  EXPECT_FALSE(std::filesystem::exists(Saved(7)));
  ClickSlot(7);
  Press(100, 220 + 136);
  EXPECT_EQ(SaveButton(), 2);
  EXPECT_EQ(Sounds, std::vector<int32_t>{31});
  Release(100, 220 + 136);
  EXPECT_EQ(std::filesystem::file_size(Saved(7)), SavedGameSize);
  EXPECT_NE(Ini().find("SAVED7=Burg\r\n"), std::string::npos) << Ini();
  EXPECT_EQ(Ini().find("SAVEDTIME7=01.02.2026,10:00"), std::string::npos) << Ini();  // a new time
  EXPECT_EQ(SaveSlot, -1);
  EXPECT_EQ(SlotCells(), Plain());
  EXPECT_EQ(SaveButton(), 1);  // as the release left it; a press asks for a slot first
  EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), 4);
  EXPECT_FALSE(Field().Visible());
  Press(100, 220 + 136);
  EXPECT_EQ(SaveButton(), 1);
  EXPECT_EQ(Sounds, std::vector<int32_t>{31});
  Release(100, 220 + 136);
}

TEST_F(SavePageTest, EnterInTheNameFieldSavesAtOnceUnderTheTypedName) {
  ClickSlot(3);
  ClickName();
  EXPECT_TRUE(Field().Focused());
  EXPECT_TRUE(NameEditHasKeyboard());
  Input().Text("Lager am Fluss und mehr");  // at most 16 characters stay, and the page says so
  EXPECT_EQ(SaveName, "Lager am Fluss u");
  EXPECT_EQ(GetStatusText(), "Der Name ist voll: höchstens 16 Zeichen");
  Input().Key(SDLK_RETURN);
  EXPECT_TRUE(std::filesystem::exists(Saved(3)));
  EXPECT_NE(Ini().find("SAVED3=Lager am Fluss u\r\n"), std::string::npos) << Ini();
  EXPECT_EQ(MainForm->Label("GameNameLabel").Caption(), "Lager am Fluss u");
  EXPECT_FALSE(NameEditHasKeyboard());
  EXPECT_EQ(SaveSlot, -1);

  ClickSlot(4);  // "------" becomes the default name
  Click(100, 220 + 136);
  EXPECT_NE(Ini().find("SAVED4=ZAV, "), std::string::npos) << Ini();
  EXPECT_EQ(MainForm->Label("GameNameLabel").Caption().rfind("ZAV, ", 0), 0u);
}

// The field and the labels hold the window's code page, QEN.INI too; the name
// crosses to the program's text once on the way in and once on the way out.
TEST_F(SavePageTest, ANameWithUmlautsComesBackAsTyped) {
  ClickSlot(3);
  ClickName();
  for (int i = 0; i < 6; ++i) Input().Key(SDLK_BACKSPACE);
  Input().Text("Müller");
  EXPECT_EQ(Field().Text(), "M\xFCller");  // one byte per character, as the window types it
  EXPECT_EQ(SaveName, "Müller");
  Input().Key(SDLK_RETURN);
  EXPECT_NE(Ini().find("SAVED3=M\xFCller\r\n"), std::string::npos) << Ini();
  EXPECT_EQ(MainForm->Label("GameNameLabel").Caption(), "M\xFCller");

  OpenSavePage(*MainForm);  // the page again, and the slot chosen anew
  CloseIniFile();
  ClickSlot(3);
  EXPECT_EQ(SaveName, "Müller");
  EXPECT_EQ(Field().Text(), "M\xFCller");
  EXPECT_EQ(MainForm->Label("GameNameLabel").Caption(), "M\xFCller");
  Click(100, 220 + 136);  // saved again unchanged: the file still holds the one name
  EXPECT_NE(Ini().find("SAVED3=M\xFCller\r\n"), std::string::npos) << Ini();
}

// A letter typed after the slot's choice, with no click into the field, is part
// of the name and no game key ("K" would switch the mini map); a press on the map
// leaves the keys with the field while the page shows it. After the save the
// keys are the game's again.
TEST_F(SavePageTest, TheChosenSlotsFieldHasTheKeysWithoutAClick) {
  MiniMap = TMiniMapState{};
  MiniMap.SectorMapMode = 1;
  const auto type = [this](SDL_Keycode key, const char* text) {
    Input().Key(key);
    if (text != nullptr) Input().Text(text);
    Input().Key(key, false);
    GameTick();
  };
  ClickSlot(3);
  EXPECT_TRUE(Field().Focused());
  EXPECT_TRUE(NameEditHasKeyboard());
  for (int i = 0; i < 6; ++i) type(SDLK_BACKSPACE, nullptr);
  type(SDLK_k, "K");
  Click(500, 300);  // on the map
  type(SDLK_i, "i");
  type(SDLK_e, "e");
  type(SDLK_l, "l");
  EXPECT_EQ(Field().Text(), "Kiel");
  EXPECT_EQ(MiniMap.SectorMapMode, 1);
  type(SDLK_RETURN, nullptr);
  EXPECT_NE(Ini().find("SAVED3=Kiel\r\n"), std::string::npos) << Ini();
  EXPECT_FALSE(NameEditHasKeyboard());
  type(SDLK_k, "k");
  EXPECT_EQ(MiniMap.SectorMapMode, 0);
  MiniMap = TMiniMapState{};
}

TEST_F(SavePageTest, TheNameFieldGivesTheKeyboardBackOutOfSight) {
  ClickSlot(5);
  ASSERT_TRUE(NameEditHasKeyboard());
  ClickOptionsPageTab(*MainForm, 0);  // another options page: out of sight
  EXPECT_FALSE(NameEditHasKeyboard());
  EXPECT_FALSE(Field().Focused());
  EXPECT_EQ(NameEditActive, 0);

  ClickOptionsPageTab(*MainForm, 3);  // the page again: no slot, no field, no keys
  EXPECT_FALSE(NameEditHasKeyboard());
  ClickSlot(5);
  ASSERT_TRUE(NameEditHasKeyboard());
  MainForm->AABauObjPanel->SetPageIndex(0);  // another side-panel page
  EXPECT_FALSE(NameEditHasKeyboard());

  MainForm->AABauObjPanel->SetPageIndex(5);
  NetworkGame = 1;  // no slot, no field in a network game
  ClickOptionsPageTab(*MainForm, 3);
  ClickSlot(5);
  EXPECT_FALSE(NameEditHasKeyboard());
}

TEST_F(SavePageTest, AFailedSaveIsToldAndKeepsTheSlot) {
  std::filesystem::create_directories(folder_.Path() + "/prog/GAMES/SAVED5.gam.tmp");
  ClickSlot(5);
  const std::string before = Ini();
  Click(100, 220 + 136);
  // Said once, in German, with the path as it stands on disk.
  const std::string said = GetStatusText();
  EXPECT_EQ(said.rfind("Spielstand nicht gespeichert: ", 0), 0u) << said;
  EXPECT_EQ(said.find("nicht gespeichert"), said.rfind("nicht gespeichert")) << said;
  EXPECT_NE(said.find("/prog/GAMES/SAVED5.gam.tmp: ein Ordner"), std::string::npos) << said;
  EXPECT_EQ(Ini(), before);
  EXPECT_EQ(SaveSlot, 5);
  EXPECT_EQ(SaveButton(), 1);
  EXPECT_TRUE(Field().Visible());
  EXPECT_TRUE(NameEditHasKeyboard());  // for the other try, by Enter too
  EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), 4);
  Input().Key(SDLK_RETURN);
  EXPECT_EQ(SaveSlot, 5);
  EXPECT_TRUE(NameEditHasKeyboard());
}

// A side file that cannot follow its image (a folder in its place): the slot holds
// the new game, so it is done with as saved and named for it, and the status line
// says the save is not whole.
TEST_F(SavePageTest, AnIncompleteSaveNamesTheSlotAndIsTold) {
  std::filesystem::create_directories(folder_.Path() + "/prog/GAMES/SAVED7.rng/inside");
  ClickSlot(7);
  for (int i = 0; i < 4; ++i) Input().Key(SDLK_BACKSPACE);
  Input().Text("Neu");
  Click(100, 220 + 136);
  EXPECT_EQ(GetStatusText().rfind("Spielstand gespeichert, Zufallsdatei nicht: ", 0), 0u) << GetStatusText();
  EXPECT_NE(GetStatusText().find("Zufallsdatei"), std::string::npos) << GetStatusText();
  EXPECT_NE(Ini().find("SAVED7=Neu\r\n"), std::string::npos) << Ini();
  EXPECT_TRUE(std::filesystem::exists(Saved(7)));
  EXPECT_EQ(SaveSlot, -1);
  EXPECT_EQ(SlotCells(), Plain());
  EXPECT_FALSE(NameEditHasKeyboard());
}

TEST_F(SavePageTest, NothingSavesOrChangesInsideASave) {
  static int32_t waits = 0;
  waits = 0;
  SavedPageWait = [](uint32_t) {
    ++waits;
    // Clicks that come while "Saved" is shown: another slot, the save again.
    ChooseSaveSlotButton(*MainForm, 9);
    EXPECT_FALSE(SaveChosenSlot(*MainForm));
    EXPECT_EQ(MainForm->AAOptionsNotebook->PageIndex(), 5);
  };
  ClickSlot(6);
  EXPECT_TRUE(SaveChosenSlot(*MainForm));
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(SaveSlot, -1);
  EXPECT_FALSE(std::filesystem::exists(Saved(9)));
  EXPECT_EQ(Ini().find("SAVED9"), std::string::npos);
}

TEST_F(SavePageTest, ThePageWithItsPictures) {
  const TSamplePictures pictures;
  ASSERT_TRUE(pictures.Ok());
  pictures.Load(*MainForm, "SaveBank.bmp", "SaveBankClip", 2, 16);
  pictures.Load(*MainForm, "SavBnkBa.bmp", "SaveBankImage");
  pictures.Load(*MainForm, "SavokBtn.bmp", "SaveOkBtn", 3, 1);
  pictures.Load(*MainForm, "optsaved.bmp", "OptSavedImage");
  OpenSavePage(*MainForm);
  ClickSlot(7);
  ClickName();
  SaveScreenFrame("save-page");
  EXPECT_EQ(MainForm->SaveBank(7)->Cell(), 22);
}

}  // namespace
