#pragma once
// Applies the player-command records that arrive from the network. The host takes
// the requests of the members holding a seat, each for the sender's own player and
// property (it checks, applies and broadcasts them); every other machine takes the
// host's broadcasts; a player's defeat by another's win goes through the host.
// A record of the wrong size, a field out of range, or a record the receiving side
// must not accept from its sender changes nothing.
#include <cstdint>
#include <span>

// True when the record's code is one of the player commands (handled or refused),
// false for any other code, which belongs to another receiver.
bool ReceiveCommandRecord(int32_t senderId, std::span<const uint8_t> record);
