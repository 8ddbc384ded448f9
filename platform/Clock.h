#pragma once
// Time as the game reads it: a millisecond tick count and local date/time texts.
#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// Milliseconds since the program started, from a monotonic clock.
uint64_t GetTickCount64();
// The same, cut to 32 bits (wraps after 49.7 days; compare with GetTickCount64).
uint32_t GetTickCount();

// Lets `ms` milliseconds pass. Normally a sleep; with instant waits on, the clock
// above moves on by `ms` at once, so a scripted run does not spend the time its
// pauses, fades and end pictures would take a player.
void PassTime(uint32_t ms);
void SetInstantWaits(bool on);
bool InstantWaits();

// Local date "DD.MM.YYYY" and times "HH:MM" and "HH:MM:SS" of a moment
// (now by default).
std::string DateText(std::time_t when = std::time(nullptr));
std::string TimeText(std::time_t when = std::time(nullptr));
std::string TimeTextWithSeconds(std::time_t when = std::time(nullptr));

}  // namespace platform
