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
    ASSERT_TRUE(SaveGameToSlot(3, row.Typed, &error, when)) << error;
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

TEST_F(SaveSlotsTest, ChoosingASlotReadsItsNameAndWritesNothing) {
  const std::string before = "[GAMES]\r\nSAVED2=????\r\nSAVED4=\r\nSAVED7=Burg\r\n";
  WriteIni(before);
  const struct {
    int32_t Slot;
    const char* Shown;
  } table[] = {{2, "------"}, {4, "------"}, {9, "------"}, {7, "Burg"}, {0, "------"}, {17, "------"}};
  for (const auto& row : table) EXPECT_EQ(ChooseSaveSlot(row.Slot), row.Shown) << row.Slot;
  EXPECT_EQ(IniText(), before);
}

}  // namespace
