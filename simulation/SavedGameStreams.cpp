#include "simulation/SavedGameStreams.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteStream.h"
#include "simulation/Calendar.h"
#include "simulation/SimulationStep.h"
#include "world/Random.h"

namespace {

constexpr char Magic[6] = {'Z', 'A', 'V', 'R', 'N', 'G'};
constexpr uint16_t Version = 3;
constexpr uint16_t VersionWithoutStepCount = 2;

void PutU64(platform::TByteWriter& w, uint64_t v) {
  w.U32(static_cast<uint32_t>(v));
  w.U32(static_cast<uint32_t>(v >> 32));
}

uint64_t TakeU64(platform::TByteReader& r) {
  const uint64_t low = r.U32();
  const uint64_t high = r.U32();
  return low | (high << 32);
}

bool Fail(std::string* error, const char* text) {
  if (error != nullptr) *error = text;
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeStreamsFile(uint64_t imageHash) {
  const TRandomStates states = CaptureRandomStates();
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
  w.I32(SessionStepCounter);
  return w.Take();
}

bool RestoreStreamsFile(std::span<const uint8_t> bytes, uint64_t imageHash, std::string* error) {
  if (bytes.size() != StreamsFileSize && bytes.size() != StreamsFileSizeV2)
    return Fail(error, "Zufallsdatei hat die falsche Größe");
  platform::TByteReader r(bytes);
  char magic[sizeof Magic];
  r.Bytes(magic, sizeof magic);
  const uint16_t version = r.U16();
  const size_t size = version == Version ? StreamsFileSize : StreamsFileSizeV2;
  if (std::memcmp(magic, Magic, sizeof Magic) != 0 || (version != Version && version != VersionWithoutStepCount))
    return Fail(error, "Zufallsdatei hat eine unbekannte Kennung");
  if (bytes.size() != size) return Fail(error, "Zufallsdatei hat die falsche Größe");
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
  const int32_t steps = version == Version ? r.I32() : 0;
  if (!r.Ok()) return Fail(error, "Zufallsdatei ist zu kurz");
  // The dividers only count down to a reset and up to 2; anything else starts afresh.
  if (clock.CalendarDivider < 0 || clock.CalendarDivider > 12) clock.CalendarDivider = 0;
  if (clock.SimDivider < 0 || clock.SimDivider > 1) clock.SimDivider = 0;
  RestoreRandomStates(states);
  GameStepClock = clock;
  SessionStepCounter = std::max(steps, 0);
  return true;
}
