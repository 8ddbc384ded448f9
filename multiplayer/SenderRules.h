#pragma once
// Who may send what. The network is open to anyone who finds the session, so a
// record counts only when its sender may send it: the host takes a request from
// a member holding a seat, for that seat's own player and property; a client
// takes the host's records from the host only; the host passes on to the other
// members only what one member may say to another.
#include <cstdint>
#include <span>

// The host: the seat (player number 1..3) of a request's sender; -1 for a member
// without a seat, and for any id that is not a remote member's.
int32_t RequestSeat(int32_t senderId);

// A refused record changes nothing; each sender's refusals are reported once per
// kind (code), so that a flood does not flood the report too.
void RefuseRecord(int32_t senderId, int32_t code);
// Refusals reported since the last reset (tests), and the reset (a new game).
int32_t RefusalsReported();
void ResetRefusals();

// A client: the record came from the host. Before the host's id is known (the
// first set-up records), only the set-up records pass, and a set-up that names
// another host than its sender does not.
bool SentByHost(int32_t senderId, std::span<const uint8_t> record);

// The host's relay: what a member may send to the other members (its chat);
// everything else reaches the host only.
bool MemberMayRelay(std::span<const uint8_t> record);
