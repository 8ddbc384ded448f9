#pragma once
// The receive side of the game's messages (the player component's OnUserMsg):
// each record goes by its code to its receiver. A record whose size does not fit
// its code, a field out of range, a code this side must not take (a request on a
// client, a broadcast on the host) or an unknown code changes nothing.
#include <cstdint>
#include <span>

// The dispatcher: on a client, a record that arrives while a lockstep tick is due
// waits for that step (Lockstep.h); everything else is taken at once.
void ReceiveNetMessage(int32_t senderId, std::span<const uint8_t> record);
// Takes the record now.
void TakeNetMessage(int32_t senderId, std::span<const uint8_t> record);
