/*
 * Judges records by their sender's id and the code in their first four bytes. Requests are tied to
 * a seat, a client's incoming records to PlayerIds[0], and relaying to the chat code alone.
 * Refusals are logged once per sender and code until ResetRefusals empties the set.
 */
#include "multiplayer/SenderRules.h"

#include <set>
#include <string>
#include <utility>

#include "multiplayer/NetCodes.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "platform/ByteStream.h"
#include "platform/DPlaySettings.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

namespace {

std::set<std::pair<int32_t, int32_t>> Reported;
int32_t ReportedCount = 0;

int32_t CodeOf(std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  return in.Ok() ? code : -1;
}

// The host's id a set-up record names (the first of its player ids).
int32_t HostNamedBySetup(std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  // The code and four 32-bit fields precede the ids in TGameSetup: 4 + 4 * 4 = 20.
  in.Seek(20);
  const int32_t id = in.I32();
  // A record too short gives 0, which cannot match, since SentByHost has already turned away
  // sender 0.
  return in.Ok() ? id : 0;
}

}  // namespace

int32_t RequestSeat(int32_t senderId) {
  const int32_t seat = PlayerNumberOfId(senderId);
  return seat >= 1 && seat != GameState.LocalPlayer ? seat : -1;
}

void RefuseRecord(int32_t senderId, int32_t code) {
  // A pair already in the set is not inserted again, so a repeat ends here uncounted.
  if (!Reported.insert({senderId, code}).second) return;
  ++ReportedCount;
  platform::DPlayLog("Datensatz " + std::to_string(code) + " von Spieler " + std::to_string(senderId) +
                     " abgewiesen: der Absender darf ihn nicht senden");
}

int32_t RefusalsReported() { return ReportedCount; }

void ResetRefusals() {
  Reported.clear();
  ReportedCount = 0;
}

bool SentByHost(int32_t senderId, std::span<const uint8_t> record) {
  const int32_t code = CodeOf(record);
  if (code == NetChat) return true;  // it has its own rule
  if (senderId == 0) return false;
  if (PlayerIds[0] != 0) return senderId == PlayerIds[0];
  if (code == NetPlayerCount) return true;
  return code == NetGameSetup && HostNamedBySetup(record) == senderId;
}

bool MemberMayRelay(std::span<const uint8_t> record) {
  const int32_t code = CodeOf(record);
  return code == NetChat;
}
