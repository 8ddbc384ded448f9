/*
 * Measures ticks from a monotonic start point and formats local times. Each tick reading adds
 * Passed, which PassTime raises only while Instant is on. Switching Instant off keeps what was
 * added, so the count does not step back.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {
namespace {

const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
std::atomic<bool> Instant{false};
// The time instant waits let pass, on top of the real time since the start.
std::atomic<uint64_t> Passed{0};

std::tm Local(std::time_t when) {
  std::tm parts{};
  // localtime_r fills our own struct, so threads share no static buffer.
  localtime_r(&when, &parts);
  return parts;
}

}  // namespace

uint64_t GetTickCount64() {
  const auto elapsed = std::chrono::steady_clock::now() - kStart;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) + Passed;
}

// Differences taken in uint32_t survive the wrap: 5 - 0xFFFFFFFB is 10.
uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }

void PassTime(uint32_t ms) {
  if (Instant)
    Passed += ms;
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetInstantWaits(bool on) { Instant = on; }
bool InstantWaits() { return Instant; }

std::string DateText(std::time_t when) {
  const std::tm t = Local(when);
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return text;
}

std::string TimeText(std::time_t when) {
  const std::tm t = Local(when);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", t.tm_hour, t.tm_min);
  return text;
}

std::string TimeTextWithSeconds(std::time_t when) {
  const std::tm t = Local(when);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace platform
