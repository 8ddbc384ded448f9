/*
 * Writes and reads the side file of a saved game: a header with version and image hash, then the
 * random streams, clock, counters, result, scenario and level. The fields carry no tags, so
 * EncodeStreamsFile and RestoreStreamsFile must keep the same order, and each newer version only
 * adds fields behind the older ones. Every reader first goes through WholeVersion.
 * RestoreStreamsFile collects everything in locals and touches the live state only after its last
 * possible refusal, so a refused file changes nothing.
 */
#include "simulation/SavedGameStreams.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteStream.h"
#include "simulation/Calendar.h"
#include "simulation/EdgeFigures.h"
#include "simulation/SavedGame.h"
#include "world/GameFlags.h"
#include "world/Random.h"

namespace {

// Six characters without a closing zero: the offsets below count on sizeof giving 6.
constexpr char Magic[6] = {'Z', 'A', 'V', 'R', 'N', 'G'};
constexpr uint16_t Version = 6;
// Each older version is named for what it lacks, which the next number brings. A test such as
// version >= VersionWithoutBoats therefore asks whether the frame count, new in 3, is there.
constexpr uint16_t VersionWithoutScenario = 5;
constexpr uint16_t VersionWithoutResult = 4;
constexpr uint16_t VersionWithoutBoats = 3;
constexpr uint16_t VersionWithoutFrameCount = 2;
constexpr size_t ChecksumSize = 8;

// The low half goes first: 0x0000000200000001 is written as 1, then 2.
void PutU64(platform::TByteWriter& w, uint64_t v) {
  w.U32(static_cast<uint32_t>(v));
  w.U32(static_cast<uint32_t>(v >> 32));
}

uint64_t TakeU64(platform::TByteReader& r) {
  // Two statements fix the order of the reads. Within one expression the compiler could read the
  // high half first.
  const uint64_t low = r.U32();
  const uint64_t high = r.U32();
  return low | (high << 32);
}

bool Fail(std::string* error, const char* text) {
  if (error != nullptr) *error = text;
  return false;
}

size_t SizeOfVersion(uint16_t version) {
  switch (version) {
    case Version:
      return StreamsFileSize;
    case VersionWithoutScenario:
      return StreamsFileSizeV5;
    case VersionWithoutResult:
      return StreamsFileSizeV4;
    case VersionWithoutBoats:
      return StreamsFileSizeV3;
    case VersionWithoutFrameCount:
      return StreamsFileSizeV2;
    default:
      return 0;
  }
}

// 0 can stand for a refusal because no known version has that number.
uint16_t NotWhole(std::string* error, const char* text) {
  Fail(error, text);
  return 0;
}

// The version of a whole side file (known version, its size, its checksum), 0 otherwise.
uint16_t WholeVersion(std::span<const uint8_t> bytes, std::string* error) {
  // The length is tested first, so neither the comparison nor the read of the two version bytes
  // runs past the end of a short file.
  if (bytes.size() < sizeof Magic + 2 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
    return NotWhole(error, "Zufallsdatei hat eine unbekannte Kennung");
  platform::TByteReader r(bytes);
  r.Seek(sizeof Magic);
  const uint16_t version = r.U16();
  const size_t size = SizeOfVersion(version);
  if (size == 0) return NotWhole(error, "Zufallsdatei hat eine unbekannte Version");
  if (bytes.size() != size) return NotWhole(error, "Zufallsdatei hat die falsche Größe");
  // Versions 2 and 3 carry no checksum and are judged by header and exact size alone.
  if (version >= VersionWithoutResult) {
    const std::span<const uint8_t> body = bytes.first(size - ChecksumSize);
    platform::TByteReader sum(bytes.subspan(size - ChecksumSize));
    if (TakeU64(sum) != HashSavedGameImage(body)) return NotWhole(error, "Zufallsdatei ist beschädigt");
  }
  return version;
}

}  // namespace

// Takes the live state at the moment of the call, so the game must not step between taking the
// image behind `imageHash` and this call.
std::vector<uint8_t> EncodeStreamsFile(uint64_t imageHash) {
  const TRandomStates states = CaptureRandomStates();
  const TBoatCounters boats = BoatCounters();
  platform::TByteWriter w;
  w.Bytes(Magic, sizeof Magic);
  w.U16(Version);
  PutU64(w, imageHash);
  PutU64(w, states.Seed);
  PutU64(w, states.World);
  for (uint64_t player : states.Players) PutU64(w, player);
  PutU64(w, states.Presentation);
  PutU64(w, states.Authority);
  w.I32(GameStepClock.CalendarDivider);
  w.I32(GameStepClock.SimDivider);
  w.I32(GameFrameCounter);
  w.I32(boats.Animation);
  w.I32(boats.Movement);
  w.I32(GameResult);
  w.I32(ScenarioSelected);
  w.I32(DifficultyLevel);
  std::vector<uint8_t> bytes = w.Take();
  AppendStreamsChecksum(bytes);
  return bytes;
}

void AppendStreamsChecksum(std::vector<uint8_t>& bytes) {
  // Computed before the first push_back, so it covers header and fields but not itself. The bytes
  // follow low byte first, as WholeVersion reads them back.
  const uint64_t checksum = HashSavedGameImage(bytes);
  for (size_t i = 0; i < ChecksumSize; ++i) bytes.push_back(static_cast<uint8_t>(checksum >> (8 * i)));
}

std::optional<uint64_t> StreamsFileImageHash(std::span<const uint8_t> bytes, std::string* error) {
  if (WholeVersion(bytes, error) == 0) return std::nullopt;
  platform::TByteReader r(bytes);
  r.Seek(sizeof Magic + 2);
  return TakeU64(r);
}

std::optional<int32_t> StreamsFileScenario(std::span<const uint8_t> bytes) {
  if (WholeVersion(bytes, nullptr) != Version) return std::nullopt;
  // The scenario and the level stand last before the checksum.
  platform::TByteReader r(bytes);
  // The 8 are the two 32-bit values, so reading starts 16 bytes before the end, at the scenario.
  r.Seek(bytes.size() - ChecksumSize - 8);
  const int32_t scenario = r.I32();
  if (!r.Ok() || scenario < 0 || scenario > LastScenarioNumber) return std::nullopt;
  return scenario;
}

bool RestoreStreamsFile(std::span<const uint8_t> bytes, uint64_t imageHash, std::string* error) {
  const uint16_t version = WholeVersion(bytes, error);
  if (version == 0) return false;
  platform::TByteReader r(bytes);
  r.Seek(sizeof Magic + 2);
  if (TakeU64(r) != imageHash) return Fail(error, "Zufallsdatei gehört zu einem anderen Spielstand");
  TRandomStates states;
  states.Seed = TakeU64(r);
  states.World = TakeU64(r);
  for (uint64_t& player : states.Players) player = TakeU64(r);
  states.Presentation = TakeU64(r);
  states.Authority = TakeU64(r);
  TStepClock clock;
  clock.CalendarDivider = r.I32();
  clock.SimDivider = r.I32();
  // The defaults for older files must not consume bytes: a version 2 file ends after the dividers.
  const int32_t frames = version >= VersionWithoutBoats ? r.I32() : 0;
  TBoatCounters boats;
  if (version >= VersionWithoutResult) {
    boats.Animation = r.I32();
    boats.Movement = r.I32();
  }
  // An older file is taken for a running game: the game program stops at a game's
  // end, only zavsim steps on past it.
  const int32_t result = version >= VersionWithoutScenario ? r.I32() : 0;
  // Older files leave the scenario and the level as the settings give them.
  const int32_t scenario = version >= Version ? r.I32() : ScenarioSelected;
  // Older files get the current value here, which the assignments at the end then simply write
  // back.
  const int32_t level = version >= Version ? r.I32() : DifficultyLevel;
  if (!r.Ok()) return Fail(error, "Zufallsdatei ist zu kurz");
  // The dividers only count down to a reset and up to 2; anything else starts afresh.
  if (clock.CalendarDivider < 0 || clock.CalendarDivider > 12) clock.CalendarDivider = 0;
  // 0 and 1 are the only values kept. A stored 2 starts again at 0.
  if (clock.SimDivider < 0 || clock.SimDivider > 1) clock.SimDivider = 0;
  RestoreRandomStates(states);
  GameStepClock = clock;
  GameFrameCounter = std::max(frames, 0);
  SetBoatCounters(boats);
  // Only 1 and 2 are taken as results. A stored 7 becomes 0, a running game.
  GameResult = result == 1 || result == 2 ? result : 0;
  if (scenario >= 0 && scenario <= LastScenarioNumber) ScenarioSelected = scenario;
  // A level outside 1..3 does not refuse the file. The current setting stays, as it does for a
  // scenario out of range.
  if (level >= 1 && level <= 3) DifficultyLevel = level;
  return true;
}
