/*
 * Follows scenario texts from a fixed-size file of 40 scenarios with 4 seats each, through
 * encoding and decoding, to the two goal labels. MarkedSet fills it with texts that name their own
 * place, such as S40P3Z1, so a read at a wrong offset shows in the result. Texts are UTF-8 in
 * memory and Windows-1252 in the file, where a field is a length byte followed by a fixed number
 * of bytes. Decoding answers a bad number or a short image with empty lines and caps a length that
 * is too large.
 */
#include "world/ScenarioTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/TempFolder.h"
#include "fixtures/WorldFixture.h"
#include "tools/FileBytes.h"
#include "tools/SampleScenarioTexts.h"
#include "tools/SzTextWriter.h"

namespace {

std::string Marker(int32_t n, int32_t p, const char* field) {
  return "S" + std::to_string(n) + "P" + std::to_string(p) + field;
}

// Every field of every record names its scenario, seat and field.
tools::TScenarioTextSet MarkedSet() {
  tools::TScenarioTextSet set;
  for (int32_t n = 1; n <= sztext::ScenarioCount; ++n)
    for (int32_t p = 0; p < sztext::SeatCount; ++p) {
      // Scenarios count from 1 and seats from 0, so just the scenario needs the subtraction.
      TScenarioText& t = set[static_cast<size_t>(n - 1)][static_cast<size_t>(p)];
      t.Title = Marker(n, p, "T");
      t.GoalLine1 = Marker(n, p, "Z1");
      t.GoalLine2 = Marker(n, p, "Z2ä");
      for (int32_t k = 0; k < sztext::DescriptionLines; ++k) t.Description[k] = Marker(n, p, "D") + std::to_string(k);
      // Passes 255 from scenario 26 on and reaches 403 in the last record, so the second byte of
      // the stored number is tested too.
      t.PlayerCount = n * 10 + p;
    }
  return set;
}

std::vector<uint8_t> Encode(const tools::TScenarioTextSet& set) {
  std::vector<uint8_t> bytes;
  std::string error;
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(tools::EncodeScenarioTextFile(set, &bytes, &error)) << error;
  return bytes;
}

TEST(ScenarioTextFile, RoundTripOfTheFirstAndLastRecords) {
  const std::vector<uint8_t> file = Encode(MarkedSet());
  // 696 bytes per record, times 4 seats, times 40 scenarios.
  ASSERT_EQ(file.size(), 111360u);
  for (const auto& [n, p] : {std::pair{1, 0}, std::pair{40, 3}, std::pair{17, 2}}) {
    SCOPED_TRACE(testing::Message() << n << "/" << p);
    const TScenarioText t = DecodeScenarioText(file, n, p);
    EXPECT_EQ(t.Title, Marker(n, p, "T"));
    EXPECT_EQ(t.GoalLine1, Marker(n, p, "Z1"));
    EXPECT_EQ(t.GoalLine2, Marker(n, p, "Z2ä"));
    EXPECT_EQ(t.Description[0], Marker(n, p, "D0"));
    EXPECT_EQ(t.Description[7], Marker(n, p, "D7"));
    EXPECT_EQ(t.PlayerCount, n * 10 + p);
  }
}

TEST(ScenarioTextFile, GoalLinesStandAtTheirFileOffsets) {
  const std::vector<uint8_t> file = Encode(MarkedSet());
  // The byte at the offset is the length, and the characters start right behind it.
  auto at = [&](size_t offset) { return std::string(reinterpret_cast<const char*>(&file[offset + 1]), file[offset]); };
  // The title takes 1 + 40 bytes, so the goal lines start at 41 and 82 of a record. The last
  // record starts at 39 * 2784 + 3 * 696 = 110664, which gives 110705 and 110746 below.
  EXPECT_EQ(at(41), "S1P0Z1");
  EXPECT_EQ(at(82), "S1P0Z2\xe4");  // stored in Windows-1252
  EXPECT_EQ(at(110705), "S40P3Z1");
  EXPECT_EQ(at(110746), "S40P3Z2\xe4");
  // Description lines start at 123 and take 1 + 70 bytes each, hence the step of 71.
  EXPECT_EQ(at(39 * 2784 + 3 * 696 + 123 + 7 * 71), "S40P3D7");
  EXPECT_EQ(file[39 * 2784 + 3 * 696 + 692], 40 * 10 + 3 - 256);  // the low byte of 403
  EXPECT_EQ(file[39 * 2784 + 3 * 696 + 693], 1);
}

TEST(ScenarioTextFile, NumbersOutsideTheTableGiveEmptyLines) {
  const std::vector<uint8_t> file = Encode(MarkedSet());
  // The pair of extreme integers would overflow if an offset were computed before the range check.
  for (const auto& [n, p] : {std::pair{0, 0}, std::pair{41, 0}, std::pair{-1, 1}, std::pair{1, 4}, std::pair{1, -1},
                             std::pair{INT32_MIN, INT32_MAX}}) {
    const TScenarioText t = DecodeScenarioText(file, n, p);
    EXPECT_EQ(t.GoalLine1 + t.GoalLine2 + t.Title, "") << n << "/" << p;
  }
}

TEST(ScenarioTextFile, HostileLengthsStopAtTheirField) {
  std::vector<uint8_t> file = Encode(MarkedSet());
  file[41] = 0;                             // scenario 1, seat 0: goal line 1 empty
  file[82] = 255;                           // goal line 2 claims far more than its 40
  const size_t last = 39 * 2784 + 3 * 696;  // the file's last record
  // Taken at its word, this length would read up to 111540, past the 111360 bytes of the file.
  file[last + 123 + 7 * 71] = 255;          // its last description line
  const TScenarioText first = DecodeScenarioText(file, 1, 0);
  EXPECT_EQ(first.GoalLine1, "");
  EXPECT_EQ(first.GoalLine2.size(), 40u + 1u);  // 40 bytes, the 'ä' two in UTF-8
  EXPECT_EQ(first.GoalLine2.substr(0, 8), "S1P0Z2ä");
  const TScenarioText end = DecodeScenarioText(file, 40, 3);
  EXPECT_EQ(end.Description[7].substr(0, 7), "S40P3D7");
  EXPECT_EQ(end.Description[7].size(), 70u);
}

// A field of characters that take three bytes in UTF-8 (the euro sign) decodes to
// its 40 characters: the cap counts the file's bytes, not the text's.
TEST(ScenarioTextFile, AFullFieldOfWideCharactersDecodesWhole) {
  std::vector<uint8_t> file = Encode(MarkedSet());
  file[0] = 255;  // scenario 1, seat 0: the title claims far more than its 40
  std::fill(file.begin() + 1, file.begin() + 41, uint8_t{0x80});
  std::string euros;
  for (int32_t i = 0; i < 40; ++i) euros += "€";
  EXPECT_EQ(DecodeScenarioText(file, 1, 0).Title, euros);
  EXPECT_EQ(DecodeScenarioText(file, 1, 0).GoalLine1, "S1P0Z1");
}

TEST(ScenarioTextFile, AnImageTooShortForTheRecordGivesEmptyLines) {
  std::vector<uint8_t> file = Encode(MarkedSet());
  file.resize(file.size() - 1);
  EXPECT_EQ(DecodeScenarioText(file, 40, 3).GoalLine1, "");
  EXPECT_EQ(DecodeScenarioText(file, 40, 2).GoalLine1, "S40P2Z1");
  EXPECT_EQ(DecodeScenarioText({}, 1, 0).GoalLine1, "");
}

TEST(ScenarioTextFile, TheWriterRefusesATextLongerThanItsField) {
  tools::TScenarioTextSet set = MarkedSet();
  set[5][1].GoalLine2 = std::string(41, 'x');
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(tools::EncodeScenarioTextFile(set, &bytes, &error));
  EXPECT_NE(error.find("40"), std::string::npos) << error;
  set[5][1].GoalLine2 = std::string(39, 'x') + "ü";  // 40 bytes in the code page
  EXPECT_TRUE(tools::EncodeScenarioTextFile(set, &bytes, &error)) << error;
}

TEST(ScenarioTextFile, TheSampleSetSaysEveryGoal) {
  const tools::TScenarioTextSet set = tools::SampleScenarioTexts();
  const std::vector<uint8_t> file = Encode(set);
  for (int32_t n = 1; n <= sztext::ScenarioCount; ++n)
    for (int32_t p = 0; p < sztext::SeatCount; ++p) {
      const TScenarioText t = DecodeScenarioText(file, n, p);
      EXPECT_FALSE(t.Title.empty() || t.GoalLine1.empty() || t.Description[0].empty()) << n;
      EXPECT_EQ(t.PlayerCount, tools::ScenarioTextPlayerLimit(n) - 1);
      // The texts count seats from 1, and the sentence must fill a description line exactly.
      const std::string seatLine = "Sie führen das Haus von Spieler " + std::to_string(p + 1) + ".";
      EXPECT_NE(std::find(t.Description.begin(), t.Description.end(), seatLine), t.Description.end()) << n;
    }
  EXPECT_EQ(DecodeScenarioText(file, 1, 0).GoalLine1, "Lagern Sie mehr als 1500 Korn.");
  EXPECT_EQ(DecodeScenarioText(file, 35, 2).GoalLine1, "Ein Hafen und 5 Handels-");
}

class GoalTextsTest : public fixture::WorldTest {
 protected:
  // Has to be declared before home_, which takes its path: members are built in this order and
  // destroyed in reverse.
  TTempFolder folder_;
  TScopedEnv home_{"ZAV_HOME", folder_.Path()};
  // The seat is global and would otherwise carry over into the next test.
  void TearDown() override { ScenarioTextSeat = -1; }
  void WriteFile(const std::vector<uint8_t>& bytes) {
    folder_.Write("map/sztext.DAT");  // any spelling of the name is found
    ASSERT_TRUE(tools::SaveFileBytes(folder_.Path() + "/map/sztext.DAT", bytes));
  }
};

TEST_F(GoalTextsTest, TheLocalPlayersGoalAndTheSeatChooseTheLines) {
  WriteFile(Encode(MarkedSet()));
  GameState.LocalPlayer = 1;
  GameState.GoalIds[1] = 40;
  ShowScenarioGoalTexts();
  EXPECT_EQ(GetLabelText("Ziellabel1"), "S40P1Z1");
  EXPECT_EQ(GetLabelText("Ziellabel2"), "S40P1Z2ä");
  // The chosen seat replaces the local player in picking the record, but the scenario still comes
  // from GoalIds[1], hence S40P3Z1.
  ScenarioTextSeat = 3;
  ShowScenarioGoalTexts();
  EXPECT_EQ(GetLabelText("Ziellabel1"), "S40P3Z1");
  GameState.GoalIds[1] = 0;  // a map without a goal
  ShowScenarioGoalTexts();
  EXPECT_EQ(GetLabelText("Ziellabel1"), "");
}

TEST_F(GoalTextsTest, AMissingOrShortFileShowsEmptyLines) {
  GameState.GoalIds[0] = 1;
  // The old text makes sure that the empty label comes from the call.
  SetLabelText("Ziellabel1", "alt");
  ShowScenarioGoalTexts();  // no file at all
  EXPECT_EQ(GetLabelText("Ziellabel1"), "");
  std::vector<uint8_t> file = Encode(MarkedSet());
  // Scenario 1 is still complete without the last byte and would decode, but a file of the wrong
  // size shows no lines at all.
  file.pop_back();
  WriteFile(file);
  SetLabelText("Ziellabel2", "alt");
  ShowScenarioGoalTexts();
  EXPECT_EQ(GetLabelText("Ziellabel2"), "");
  // Restores the full size; the same call must now show the text, so an earlier failed read may
  // not be remembered.
  file.push_back(0);
  WriteFile(file);
  ShowScenarioGoalTexts();
  EXPECT_EQ(GetLabelText("Ziellabel1"), "S1P0Z1");
}

}  // namespace
