#pragma once
// The scenario texts, SZtext.dat in the MAP folder: for each of the 40 scenarios
// (mission numbers 1..40) and each of the four seats a title, two goal lines and
// eight description lines, length-prefixed Windows-1252 strings in fixed fields.
// The file is read whole; a missing or short file, or a scenario or seat out of
// range, gives empty lines, never a read outside the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sztext {

constexpr int32_t ScenarioCount = 40;
constexpr int32_t SeatCount = 4;
constexpr int32_t DescriptionLines = 8;
constexpr size_t LineCapacity = 40;         // title and goal lines
constexpr size_t DescriptionCapacity = 70;  // each description line

}  // namespace sztext

// One record as stored: 696 bytes.
struct TScenarioTextRecord {
  uint8_t Title[sztext::LineCapacity + 1];
  uint8_t GoalLine1[sztext::LineCapacity + 1];
  uint8_t GoalLine2[sztext::LineCapacity + 1];
  uint8_t Description[sztext::DescriptionLines][sztext::DescriptionCapacity + 1];
  uint8_t Alignment;
  uint8_t PlayerCount[4];  // little-endian; the game does not read it
};

static_assert(sizeof(TScenarioTextRecord) == 696);
static_assert(offsetof(TScenarioTextRecord, GoalLine1) == 41);
static_assert(offsetof(TScenarioTextRecord, GoalLine2) == 82);
static_assert(offsetof(TScenarioTextRecord, Description) == 123);
static_assert(offsetof(TScenarioTextRecord, Alignment) == 691);
static_assert(offsetof(TScenarioTextRecord, PlayerCount) == 692);

namespace sztext {

constexpr size_t RecordSize = sizeof(TScenarioTextRecord);
constexpr size_t BlockSize = RecordSize * SeatCount;
constexpr size_t FileSize = BlockSize * ScenarioCount;
static_assert(BlockSize == 2784 && FileSize == 111360);

}  // namespace sztext

// The texts of one record, in UTF-8.
struct TScenarioText {
  std::string Title, GoalLine1, GoalLine2;
  std::array<std::string, sztext::DescriptionLines> Description;
  int32_t PlayerCount = 0;
};

// Offset of the record of scenario 1..40 and seat 0..3 in the file; false outside.
bool ScenarioTextOffset(int32_t scenario, int32_t seat, size_t* offset);

// The record of a scenario and seat from a file image. Empty texts when either
// number is out of range or the image is too short to hold the record; a length
// byte above its field's capacity is cut to it.
TScenarioText DecodeScenarioText(std::span<const uint8_t> file, int32_t scenario, int32_t seat);

// Reads the whole file; an empty image (with the reason) when it is missing, or
// not exactly sztext::FileSize bytes long.
std::vector<uint8_t> ReadScenarioTextFile(const std::string& path, std::string* error);

// The seat whose texts the goal page shows: the PlayerNumber setting, which the
// program sets at start; -1 (the default) takes the local player.
extern int32_t ScenarioTextSeat;

// The goal page's two lines (Ziellabel1, Ziellabel2) for the local player's
// mission goal and the seat above, from "MAP\SZtext.dat". A file that cannot be
// read shows empty lines; its reason goes to stderr once per program run.
void ShowScenarioGoalTexts();
