#include "shell/SaveSlots.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "fixtures/SettingsFixture.h"
#include "shell/ShellState.h"
#include "simulation/SavedGame.h"

namespace {

class SaveSlotsTest : public SettingsFixture {
 protected:
  std::string Games() const { return Folder().Path() + "/prog/GAMES"; }
  void TearDown() override { NetworkGame = 0; }
};

TEST_F(SaveSlotsTest, ASavedSlotGetsItsNameAndTimeAfterTheGame) {
  // 31.07.2026 09:31:05 local time: a single-digit hour still gives hh:mm.
  std::tm at{};
  at.tm_year = 126, at.tm_mon = 6, at.tm_mday = 31, at.tm_hour = 9, at.tm_min = 31, at.tm_sec = 5, at.tm_isdst = -1;
  const std::time_t when = std::mktime(&at);
  const struct {
    const char* Typed;
    const char* Stored;
  } table[] = {
      {"Mein Spiel", "Mein Spiel"},
      {"", "ZAV, 31.07.2026,09:31"},
      {"------", "ZAV, 31.07.2026,09:31"},
      {"????", "ZAV, 31.07.2026,09:31"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Typed);
    std::filesystem::remove(Games() + "/SAVED3.gam");
    std::string error;
    ASSERT_EQ(SaveGameToSlot(3, row.Typed, &error, when), TSlotSave::Saved) << error;
    EXPECT_EQ(std::filesystem::file_size(Games() + "/SAVED3.gam"), SavedGameSize);
    const std::string ini = IniText();
    EXPECT_NE(ini.find("[GAMES]"), std::string::npos) << ini;
    EXPECT_NE(ini.find(std::string("SAVED3=") + row.Stored + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SAVEDTIME3=31.07.2026,09:31\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ChooseSaveSlot(3), row.Stored);
  }
}

TEST_F(SaveSlotsTest, AFailedSaveClaimsNoSlot) {
  std::filesystem::create_directories(Games() + "/SAVED5.gam.tmp");
  std::string error;
  EXPECT_EQ(SaveGameToSlot(5, "Verloren", &error), TSlotSave::NotSaved);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(IniText().find("SAVED5"), std::string::npos) << IniText();

  NetworkGame = 1;
  EXPECT_EQ(SaveGameToSlot(6, "Netz", &error), TSlotSave::NotSaved);
  NetworkGame = 0;
  EXPECT_EQ(SaveGameToSlot(0, "Null", &error), TSlotSave::NotSaved);
  EXPECT_EQ(SaveGameToSlot(17, "Zu weit", &error), TSlotSave::NotSaved);
  EXPECT_FALSE(std::filesystem::exists(Games() + "/SAVED6.gam"));
}

// A side file that cannot follow its image (a folder in its place) leaves the
// new image in the slot: the slot is named for it, and the save says it is not
// whole, with the reason.
TEST_F(SaveSlotsTest, AnImageInPlaceNamesTheSlotWhenItsSideFileCannotFollow) {
  WriteIni("[GAMES]\r\nSAVED8=Alt\r\nSAVEDTIME8=01.02.2026,10:00\r\n");
  std::filesystem::create_directories(Games() + "/SAVED8.rng/inside");
  std::string error;
  EXPECT_EQ(SaveGameToSlot(8, "Neu", &error), TSlotSave::Incomplete);
  EXPECT_NE(error.find("Zufallsdatei"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::file_size(Games() + "/SAVED8.gam"), SavedGameSize);
  EXPECT_NE(IniText().find("SAVED8=Neu\r\n"), std::string::npos) << IniText();
  EXPECT_EQ(IniText().find("SAVEDTIME8=01.02.2026,10:00"), std::string::npos) << IniText();
  EXPECT_EQ(ChooseSaveSlot(8), "Neu");
}

// A slot without a name (empty, "????" or no key) is stored as "------" when it is
// chosen, time and all; a named slot and a slot out of range write nothing.
TEST_F(SaveSlotsTest, ChoosingASlotWithoutANameStoresItAsEmpty) {
  const struct {
    int32_t Slot;
    const char* Before;
    const char* Shown;
    const char* After;
  } table[] = {
      {2, "SAVED2=????\r\n", "------", "SAVED2=------\r\nSAVEDTIME2=------\r\n"},
      {4, "SAVED4=\r\n", "------", "SAVED4=------\r\nSAVEDTIME4=------\r\n"},
      {3, "SAVED1=Burg\r\n", "------", "SAVED1=Burg\r\nSAVED3=------\r\nSAVEDTIME3=------\r\n"},
      {7, "SAVED7=Burg\r\n", "Burg", "SAVED7=Burg\r\n"},
      {0, "SAVED1=Burg\r\n", "------", "SAVED1=Burg\r\n"},
      {17, "SAVED1=Burg\r\n", "------", "SAVED1=Burg\r\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Slot);
    WriteIni(std::string("[GAMES]\r\n") + row.Before);
    EXPECT_EQ(ChooseSaveSlot(row.Slot), row.Shown);
    EXPECT_EQ(IniText(), std::string("[GAMES]\r\n") + row.After);
  }
}

}  // namespace
