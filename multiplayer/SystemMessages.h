#pragma once
// The session's own messages (the player component's OnSystemMsg): a player
// joined, a player left, the session was lost, this machine became the host.
//
// During the set-up the host gives a joining player the first free number 1..3,
// tells it that number (1004) and sends the settings to all (1003); a player who
// leaves frees the number, and the settings go to all again (also when the one
// who left had no number, which frees none). Under a running game a client who
// leaves frees its number and the others play on; the host leaving or the session
// lost ends the game on the remaining machines. Unknown types change nothing.
#include <cstdint>
#include <span>

void ReceiveSystemMessage(std::span<const uint8_t> message);

// The host's start button: the players in the session are the number chosen, and
// a scenario is chosen. A player beyond that number would have no seat in the world.
bool StartAllowed();
// At the host's start: the joined players take the numbers 1, 2, ... without the
// gap a player who left has made, so that every one of them plays a player of the
// world; a client that moves is told its number (1004), every client the new table
// (1003), before the start. A player joining after this gets no seat: the others'
// start would wait for it in vain.
void CloseSeats();
