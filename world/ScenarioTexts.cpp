/*
 * Finds a scenario's texts by arithmetic on a grid of fixed-size records and puts its goal lines
 * on two labels. Each showing reads the file afresh, then decodes one record. An unreadable file
 * becomes an empty image and a bad number a false offset; both end in a default TScenarioText, so
 * old label texts are still overwritten.
 */
#include "world/ScenarioTexts.h"

#include <cstdio>
#include <cstring>

#include "platform/ByteStream.h"
#include "platform/Paths.h"
#include "platform/WholeFile.h"
#include "world/DataPaths.h"
#include "world/PanelLinks.h"
#include "world/ShortString.h"
#include "world/WorldData.h"

int32_t ScenarioTextSeat = -1;

bool ScenarioTextOffset(int32_t scenario, int32_t seat, size_t* offset) {
  // Scenarios count from 1, seats from 0: scenario 2, seat 1 gives 1 * 2784 + 1 * 696 = 3480. On
  // false, *offset stays untouched.
  if (scenario < 1 || scenario > sztext::ScenarioCount || seat < 0 || seat >= sztext::SeatCount) return false;
  *offset = static_cast<size_t>(scenario - 1) * sztext::BlockSize + static_cast<size_t>(seat) * sztext::RecordSize;
  return true;
}

TScenarioText DecodeScenarioText(std::span<const uint8_t> file, int32_t scenario, int32_t seat) {
  TScenarioText text;
  size_t offset = 0;
  // The order matters: the size test needs the offset the first call sets.
  if (!ScenarioTextOffset(scenario, seat, &offset) || file.size() < offset + sztext::RecordSize) return text;
  TScenarioTextRecord r;
  std::memcpy(&r, file.data() + offset, sizeof r);
  text.Title = GetShortString(r.Title);
  text.GoalLine1 = GetShortString(r.GoalLine1);
  text.GoalLine2 = GetShortString(r.GoalLine2);
  for (int32_t k = 0; k < sztext::DescriptionLines; ++k) text.Description[k] = GetShortString(r.Description[k]);
  platform::TByteReader count(std::span<const uint8_t>(r.PlayerCount, sizeof r.PlayerCount));
  text.PlayerCount = count.I32();
  return text;
}

std::vector<uint8_t> ReadScenarioTextFile(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes(sztext::FileSize);
  if (!platform::ReadFileExactly(path, bytes, error)) return {};
  return bytes;
}

void ShowScenarioGoalTexts() {
  static bool reported = false;
  std::string error;
  const std::vector<uint8_t> file = ReadScenarioTextFile(platform::ResolvePath(GetMapPath("SZtext.dat")), &error);
  if (file.empty() && !reported) {
    reported = true;
    std::fprintf(stderr, "Zavrana: Szenariotexte fehlen: %s\n", error.c_str());
  }
  const int32_t local = GameState.LocalPlayer;
  // Goal 0 is below the first scenario, so without a valid local player both lines come out empty,
  // whatever the seat.
  const int32_t scenario = IsPlayerIndex(local) ? GameState.GoalIds[local] : 0;
  const int32_t seat = ScenarioTextSeat >= 0 ? ScenarioTextSeat : local;
  const TScenarioText text = DecodeScenarioText(file, scenario, seat);
  SetLabelText("Ziellabel1", text.GoalLine1);
  SetLabelText("Ziellabel2", text.GoalLine2);
}
