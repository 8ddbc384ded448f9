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

// Local date "DD.MM.YYYY" and times "HH:MM" and "HH:MM:SS" of a moment
// (now by default).
std::string DateText(std::time_t when = std::time(nullptr));
std::string TimeText(std::time_t when = std::time(nullptr));
std::string TimeTextWithSeconds(std::time_t when = std::time(nullptr));

}  // namespace platform
