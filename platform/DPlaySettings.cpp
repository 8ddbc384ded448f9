/*
 * Keeps the process-wide session settings and the log output. The settings are built from defaults
 * and environment variables at the first call of DPlaySettings, so later changes to the
 * environment have no effect.
 */
#include "platform/DPlaySettings.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::function<void(const std::string&)>& LogSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

uint16_t EnvPort(const char* name, uint16_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  // "47400" is taken; "47400x", "-1" and "70000" give the fallback.
  return (*end == '\0' && n >= 0 && n <= 65535) ? static_cast<uint16_t>(n) : fallback;
}

}  // namespace

TDPlaySettings DefaultDPlaySettings() { return TDPlaySettings{}; }

TDPlaySettings& DPlaySettings() {
  static TDPlaySettings settings = [] {
    TDPlaySettings s;
    s.SessionPort = EnvPort("ZAV_NET_PORT", s.SessionPort);
    s.DiscoveryPort = EnvPort("ZAV_NET_DISCOVERY_PORT", s.DiscoveryPort);
    if (const char* a = std::getenv("ZAV_NET_DISCOVERY"); a && *a) s.DiscoveryAddress = a;
    return s;
  }();
  return settings;
}

void SetDPlayLog(std::function<void(const std::string&)> log) {
  std::lock_guard guard(LogLock());
  LogSink() = std::move(log);
}

void DPlayLog(const std::string& line) {
  // The sink runs with the lock held, so lines come one at a time, but it must not log or replace
  // the sink itself: the mutex is not recursive.
  std::lock_guard guard(LogLock());
  if (LogSink())
    LogSink()(line);
  else
    std::fprintf(stderr, "Sitzung: %s\n", line.c_str());
}

}  // namespace platform
