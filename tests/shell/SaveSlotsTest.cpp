#include "shell/SaveSlots.h"

#include <gtest/gtest.h>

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
  std::string error;
  ASSERT_TRUE(SaveGameToSlot(3, "Mein Spiel", &error)) << error;
  EXPECT_EQ(std::filesystem::file_size(Games() + "/SAVED3.gam"), SavedGameSize);
  const std::string ini = IniText();
  EXPECT_NE(ini.find("[GAMES]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("SAVED3=Mein Spiel"), std::string::npos) << ini;
  EXPECT_NE(ini.find("SAVEDTIME3="), std::string::npos) << ini;

  for (const char* placeholder : {"", "------", "????"}) {
    ASSERT_TRUE(SaveGameToSlot(4, placeholder, &error)) << error;
    EXPECT_NE(IniText().find("SAVED4=ZAV, "), std::string::npos) << IniText();
  }
}

TEST_F(SaveSlotsTest, AFailedSaveClaimsNoSlot) {
  std::filesystem::create_directories(Games() + "/SAVED5.gam.tmp");
  std::string error;
  EXPECT_FALSE(SaveGameToSlot(5, "Verloren", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(IniText().find("SAVED5"), std::string::npos) << IniText();

  NetworkGame = 1;
  EXPECT_FALSE(SaveGameToSlot(6, "Netz", &error));
  NetworkGame = 0;
  EXPECT_FALSE(SaveGameToSlot(0, "Null", &error));
  EXPECT_FALSE(SaveGameToSlot(17, "Zu weit", &error));
  EXPECT_FALSE(std::filesystem::exists(Games() + "/SAVED6.gam"));
}

TEST_F(SaveSlotsTest, AnEmptySlotShowsDashes) {
  WriteIni("[GAMES]\r\nSAVED2=????\r\nSAVED7=Burg\r\n");
  EXPECT_EQ(ChooseSaveSlot(2), "------");
  EXPECT_EQ(ChooseSaveSlot(9), "------");
  EXPECT_EQ(ChooseSaveSlot(7), "Burg");
  const std::string ini = IniText();
  EXPECT_NE(ini.find("SAVED2=------"), std::string::npos) << ini;
  EXPECT_NE(ini.find("SAVEDTIME9=------"), std::string::npos) << ini;
}

}  // namespace
