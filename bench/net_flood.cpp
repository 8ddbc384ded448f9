// The step rate of a network game of three seats whose third floods the host:
// a host and an honest client are real game programs (headless, real clock, the
// sample data set), the third seat is this program, a member that answers every
// step as a client does and sends, after each tick, a number of 512-byte records
// with a code nobody knows. The argument is that number (0: the undisturbed
// game). Counters: the host's steps/s after a warm-up (counted in its hash log,
// a line per step), and whether the host put the flooder out.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/NetCodes.h"
#include "multiplayer/NetStartup.h"
#include "tests/fixtures/LoopbackSession.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::string& command) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
}

int32_t CodeOf(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 4 ? static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24) : -1;
}

struct TGame {
  std::string folder;
  pid_t host = 0, client = 0;
  TDPlaySettings settings = loopback::Settings();
  TDirectPlay seat{settings};
  DPID self = 0;
  uint16_t port = 0;

  TGame() {
    char pattern[] = "/tmp/zav-flood-XXXXXX";
    folder = ::mkdtemp(pattern);
    port = loopback::FreeUdpPort();  // free for TCP too, as a rule, on a quiet machine
    for (int i = 0; i < 2; ++i) {
      const std::string f = folder + "/seat" + std::to_string(i);
      std::filesystem::create_directories(f);
      if (std::FILE* ini = std::fopen((f + "/QEN.INI").c_str(), "w")) {
        std::fprintf(ini, "[STARTUP]\nSourceDrv=Z:\nNetWorkGame=1\nGameSpeed=5\n");
        std::fclose(ini);
      }
      const std::string role = i == 0 ? "ZAV_NET_ROLE=host ZAV_NET_PLAYERS=3" : "ZAV_NET_ROLE=join ZAV_NET_JOIN=127.0.0.1:" + std::to_string(port);
      const std::string command = "exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA
                                  " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" + f + " ZAV_SPAWN_LOG=" + f +
                                  "/spawn ZAV_SEED=7 ZAV_NET_PORT=" + std::to_string(port) +
                                  " ZAV_NET_DISCOVERY_PORT=" + std::to_string(settings.DiscoveryPort) +
                                  " ZAV_HASH_LOG=" + f + "/hash ZAV_NET_SCENARIO=1 " + role + " ZAV_NET_NAME=Spieler" + std::to_string(i) +
                                  " " ZAV_PATH " 2>" + f + "/stderr";
      (i == 0 ? host : client) = Spawn(command);
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int tries = 0; tries < 50 && self == 0; ++tries) {
      self = loopback::Join(seat, port, "Flut", nullptr, ZavranaApplication);
      if (self == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  ~TGame() {
    seat.Close();
    Stop(client);
    Stop(host);
    std::filesystem::remove_all(folder);
  }
};

size_t Lines(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "r");
  if (!f) return 0;
  size_t n = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
  std::fclose(f);
  return n;
}

void BM_StepsWhileAThirdSeatFloods(benchmark::State& state) {
  const int flood = static_cast<int>(state.range(0));
  double rate = 0, dropped = 0;
  for (auto _ : state) {
    TGame game;
    if (game.self == 0) {
      state.SkipWithError("the third seat could not join");
      return;
    }
    const std::string hashLog = game.folder + "/seat0/hash";
    const std::vector<uint8_t> ack = {111, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> junk(512, 0x5A);
    Clock::time_point first{}, from{};
    size_t linesFrom = 0;
    const auto warmUp = std::chrono::seconds(3), window = std::chrono::seconds(10);
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    bool lost = false;
    std::atomic<int64_t> ticks{0};
    std::atomic<bool> done{false};
    std::atomic<DPID> hostId{0};
    std::thread flooder([&] {
      int64_t flooded = 0;
      while (!done) {
        if (flooded == ticks) {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          continue;
        }
        ++flooded;
        for (int i = 0; i < flood && !done; ++i)
          loopback::Send(game.seat, game.self, hostId, junk, DPSEND_GUARANTEED | DPSEND_ASYNC);
      }
    });
    while (Clock::now() < giveUp) {
      const auto now = Clock::now();
      if (first != Clock::time_point{} && from == Clock::time_point{} && now - first >= warmUp)
        from = now, linesFrom = Lines(hashLog);
      if (from != Clock::time_point{} && now - from >= window) {
        rate = static_cast<double>(Lines(hashLog) - linesFrom) / std::chrono::duration<double>(now - from).count();
        break;
      }
      if (lost) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      const auto m = loopback::Next(game.seat, 20);
      if (!m) continue;
      if (m->From == DPID_SYSMSG) {
        lost = m->SysType() == DPSYS_SESSIONLOST;
        continue;
      }
      const int32_t code = CodeOf(m->Bytes);
      if (code == NetStartGame) {
        const std::vector<uint8_t> ready = {0xEA, 0x03, 0, 0, 0xEA, 0x03, 0, 0, 0, 0, 0, 0};
        loopback::Send(game.seat, game.self, m->From, ready);
      } else if (code == NetLockstepTick) {
        if (first == Clock::time_point{}) first = now;
        loopback::Send(game.seat, game.self, m->From, ack, DPSEND_GUARANTEED | DPSEND_ASYNC);
        hostId = m->From;
        ++ticks;
      }
    }
    done = true;
    flooder.join();
    dropped = lost ? 1 : 0;
  }
  state.counters["steps_per_s"] = rate;
  state.counters["flooder_dropped"] = dropped;
}
BENCHMARK(BM_StepsWhileAThirdSeatFloods)->Arg(0)->Arg(256)->Arg(1024)->Arg(4096)->Arg(15823)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
