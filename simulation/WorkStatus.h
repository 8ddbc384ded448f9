#pragma once
// What the status line says of a producing building when its page opens, and of a
// mine before it is founded: why it makes nothing (the "!" over it), and that its
// good is over what the player may keep, which the next cut takes. UTF-8.
#include <cstdint>
#include <string>

// Empty when the building in the slot makes something and its good fits its store,
// or when the slot holds no producer of the local player.
std::string ProducerStatusText(int32_t slot);
// Whether a mine of the type at (x, y) has a deposit of its kind within its reach;
// true for a type that is no mine.
bool DepositInReach(int32_t type, int32_t x, int32_t y);
// The warning before a founding of `type` at (x, y) that could not produce; empty
// when it could.
std::string FoundingWarningText(int32_t type, int32_t x, int32_t y);
