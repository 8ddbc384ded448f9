#pragma once
// A player's defeat by another's win (112). Each machine tests its own player's
// goal; a win ends the others' games only through the host, once the goal's test
// holds on the state the host keeps: a member's word alone ends nobody's game.
#include <cstdint>

#include "multiplayer/GameMessages.h"
#include "multiplayer/PlayerSnapshotMessage.h"

// What the end tests send when this machine's player won (reason 5 + the winner):
// the host tells every other player at once; a client sends its player's snapshot
// (so that the host tests the goal on what the winner saw) and its claim to the
// host only, which tells the others when it sees the win.
void TellDefeatByWin(int32_t player, int32_t reason);

// Whether the goal of `seat` holds on the state this machine keeps.
bool WinSeenHere(int32_t seat);

// A 112 as the receiver takes it: a client from the host only (the dispatcher sees
// to that), for any reason but its own player's win; the host from a seated member
// only as the claim of that member's own win, which it then tests on its own state.
// False when the sender may not send what the record says.
bool ReceiveDefeat(int32_t senderId, const TPlayerLost& lost);

// The host may see a member's win a step or a snapshot after the member did: a
// claim it cannot see yet is kept (one per seat) and tested again after each of
// the host's steps and on each snapshot of that seat, until two of its snapshots
// have come after the claim or WinClaimSteps steps have run (a seat that left
// sends none); then it is refused. The others learn of a win the host sees then
// between the same two steps as of any other 112 the host sends.
constexpr int32_t WinClaimSnapshots = 2;
constexpr int32_t WinClaimSteps = 3 * SnapshotRhythm;
// After each of the host's steps.
void RetestWinClaims();
// After the host took a snapshot of `seat` from that seat's machine.
void RetestWinClaimOnSnapshot(int32_t seat);
// A new game: no claim is kept.
void ForgetWinClaims();
