// The step rate of a network game of three seats whose third floods the host:
// a host and an honest client are this build's game programs (headless, real
// clock, the sample data set), the third seat is this program, a member that
// speaks the wire form by hand, answers every step as a client does and, in
// every second span of a few seconds, sends before or after each answer frames
// of one kind at a share of the rate the host lets a member keep. Arguments:
// the kind (0: none, the undisturbed game), the order (0: after the answer, 1:
// before it) and the rate in thousandths of the largest the host allows for
// that kind. Counters: the host's steps/s in the flooded spans and in the
// undisturbed ones (its hash log has a line per step, written as it runs), the
// share of the two, the host's processor time in each, the frames the flooder
// sent per second of flood, and whether the host put it out.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/RawPeer.h"
#include "multiplayer/NetCodes.h"
#include "multiplayer/NetStartup.h"
#include "platform/DPlaySettings.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

// The game program of this build, beside this one in the build tree.
std::string GameProgram() {
  std::error_code error;
  const auto own = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto beside = own.parent_path().parent_path() / "apps" / "zav";
  return !error && std::filesystem::exists(beside) ? beside.string() : std::string(ZAV_PATH);
}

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

std::vector<uint8_t> Record(int32_t code, size_t size) {
  std::vector<uint8_t> r(std::max<size_t>(size, 4), 0x5A);
  for (int i = 0; i < 4; ++i) r[static_cast<size_t>(i)] = static_cast<uint8_t>(code >> (8 * i));
  return r;
}

enum TKind : int64_t { None, Records512, Records8, Heartbeats, ToNobody, ChatToClient };

struct TGame {
  std::string folder;
  pid_t host = 0, client = 0;
  uint16_t port = 0;
  std::unique_ptr<loopback::TRawPeer> seat;
  DPID self = 0, other = 0;

  TGame() {
    char pattern[] = "/tmp/zav-flood-XXXXXX";
    folder = ::mkdtemp(pattern);
    port = loopback::FreeUdpPort();  // free for TCP too, as a rule, on a quiet machine
    const uint16_t discovery = loopback::FreeUdpPort();
    const std::string program = GameProgram();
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
                                  " ZAV_NET_DISCOVERY_PORT=" + std::to_string(discovery) +
                                  " ZAV_HASH_LOG=" + f + "/hash ZAV_NET_SCENARIO=1 " + role + " ZAV_NET_NAME=Spieler" + std::to_string(i) +
                                  " " + program + " 2>" + f + "/stderr";
      (i == 0 ? host : client) = Spawn(command);
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int tries = 0; tries < 50 && self == 0; ++tries) {
      seat = std::make_unique<loopback::TRawPeer>(port);
      self = seat->JoinAs("Flut", ZavranaApplication);
      if (self == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  ~TGame() {
    seat.reset();
    Stop(client);
    Stop(host);
    std::filesystem::remove_all(folder);
  }
};

size_t Lines(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "r");
  if (!f) return 0;
  size_t n = 0;
  char buffer[1 << 16];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) n += std::count(buffer, buffer + got, '\n');
  std::fclose(f);
  return n;
}

// One frame of the kind; `host` and `other` are the players it may name.
std::vector<uint8_t> FloodFrame(TKind kind, DPID self, DPID host, DPID other) {
  switch (kind) {
    case Records512:
      return EncodeFrame(TUserMessage{self, host, Record(0x7A7A, 512)});
    case Records8:
      return EncodeFrame(TUserMessage{self, host, Record(0x7A7A, 8)});
    case Heartbeats:
      return EncodeHeartbeat();
    case ToNobody:
      return EncodeFrame(TUserMessage{self, 0x7777, Record(0x7A7A, 8)});
    case ChatToClient:
      return EncodeFrame(TUserMessage{self, other, std::vector<uint8_t>{0, 0, 0, 0, 'a', 0, 0, 0}});
    case None:
      break;
  }
  return {};
}

// A game's time from its first step: a warm-up, then undisturbed and flooded
// spans in turn, beginning and ending undisturbed. What a flood leaves queued is
// its own: the flooded window goes on for `Trail` after the flood stops.
struct TSchedule {
  double WarmUp = 3, Span = 3, Trail = 0.5;
  int Floods = 4;
  double End() const { return WarmUp + (2 * Floods + 1) * Span; }
  // The window a moment falls in: -1 the warm-up, else its number (even:
  // undisturbed, odd: flooded).
  int Window(double t) const {
    if (t < WarmUp) return -1;
    const int span = static_cast<int>((t - WarmUp) / Span);
    const bool trailing = span % 2 == 0 && span > 0 && t - WarmUp - span * Span < Trail;
    return trailing ? span - 1 : span;
  }
  bool Flooding(double t) const { return t >= WarmUp && static_cast<int>((t - WarmUp) / Span) % 2 == 1 && t < End(); }
};

struct TOutcome {
  double Undisturbed = 0, During = 0;        // the host's steps per second
  double CpuUndisturbed = 0, CpuDuring = 0;  // the host's processor time per second, in %
  double Flooded = 0;                        // frames the third seat sent per second of flood
  bool Dropped = false;
  bool Joined = false;
};

// The processor time `pid` has taken, in seconds.
double CpuSeconds(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char line[1024] = {};
  const size_t got = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  // The fields after the name in brackets; utime and stime are the 14th and 15th.
  const char* p = std::strrchr(line, ')');
  if (got == 0 || !p) return 0;
  unsigned long long utime = 0, stime = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return 0;
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Plays the third seat of `game`, honest but in the flooded spans, to the end
// of the schedule.
TOutcome PlayThirdSeat(TGame& game, TKind kind, bool beforeAnswer, double share, const TSchedule& schedule) {
  TOutcome out;
  if (game.self == 0) return out;
  out.Joined = true;
  const std::string hashLog = game.folder + "/seat0/hash";
  const std::vector<uint8_t> ready = Record(NetReadyToHost, 12);
  std::vector<uint8_t> frame;
  double perSecond = 0;
  size_t sent = 0;
  Clock::time_point first{};
  // Per kind of window (0 undisturbed, 1 flooded): seconds, steps, processor time.
  double seconds[2] = {}, steps[2] = {}, cpu[2] = {};
  int window = -1;
  double windowFrom = 0, cpuFrom = 0;
  size_t stepsFrom = 0;
  bool inFlood = false;
  double floodFrom = 0;   // when the flood in progress began
  size_t sentBefore = 0;  // frames of the floods before it
  const auto giveUp = Clock::now() + std::chrono::seconds(90);
  bool lost = false;
  std::vector<uint8_t> body, batch;
  const auto since = [&](Clock::time_point now) { return std::chrono::duration<double>(now - first).count(); };
  // What is owed at the rate since this flood began, at most a second's worth at once.
  const auto flood = [&](Clock::time_point now) {
    const double t = since(now);
    if (frame.empty() || !schedule.Flooding(t)) return;
    const double due = perSecond * (t - floodFrom);
    const double gone = static_cast<double>(sent - sentBefore);
    if (due < gone + 1) return;
    const size_t owed = static_cast<size_t>(std::min(due - gone, perSecond));
    batch.clear();
    for (size_t i = 0; i < owed; ++i) batch.insert(batch.end(), frame.begin(), frame.end());
    lost = lost || !game.seat->Write(batch);
    sent += owed;
  };
  bool done = false;
  while (Clock::now() < giveUp && !done) {
    const auto now = Clock::now();
    if (first != Clock::time_point{}) {
      const double t = since(now);
      const bool floods = schedule.Flooding(t);
      if (floods && !inFlood) floodFrom = t, sentBefore = sent;
      if (!floods && inFlood) out.Flooded += t - floodFrom;
      inFlood = floods;
      const int w = t >= schedule.End() ? -2 : schedule.Window(t);
      if (w != window) {
        const double c = CpuSeconds(game.host);
        const size_t s = Lines(hashLog);
        if (window >= 0) {
          seconds[window % 2] += t - windowFrom;
          steps[window % 2] += static_cast<double>(s - stepsFrom);
          cpu[window % 2] += c - cpuFrom;
        }
        window = w, windowFrom = t, cpuFrom = c, stepsFrom = s;
        done = w == -2;
        continue;
      }
    }
    if (lost) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const auto got = game.seat->Read(body, 5);
    if (got == loopback::TRawPeer::TRead::Closed) lost = true;
    if (got != loopback::TRawPeer::TRead::Frame || FrameKindOf(body) != static_cast<uint8_t>(TFrameKind::UserMessage))
      continue;
    const auto m = DecodeUserMessage(body);
    if (!m) continue;
    const int32_t code = CodeOf(m->Bytes);
    if (code == NetStartGame) {
      lost = !game.seat->Write(EncodeFrame(TUserMessage{game.self, m->From, ready}));
    } else if (code == NetLockstepTick) {
      if (first == Clock::time_point{}) {
        first = now;
        for (const auto& p : game.seat->Welcomed)
          if (p.Id != m->From && p.Id != game.self) game.other = p.Id;
        frame = FloodFrame(kind, game.self, m->From, game.other);
        const TDPlaySettings bounds = DefaultDPlaySettings();
        perSecond = frame.empty() ? 0
                                  : share * std::min<double>(bounds.MemberFramesPerSecond,
                                                             bounds.MemberBytesPerSecond / static_cast<double>(frame.size()));
      }
      const auto answer = EncodeFrame(TUserMessage{game.self, m->From, Record(NetLockstepAck, 12)});
      if (beforeAnswer) flood(now);
      lost = lost || !game.seat->Write(answer);
      if (!beforeAnswer) flood(now);
    }
  }
  if (!done || seconds[0] <= 0 || seconds[1] <= 0) return out;
  out.Undisturbed = steps[0] / seconds[0];
  out.During = steps[1] / seconds[1];
  out.CpuUndisturbed = 100 * cpu[0] / seconds[0];
  out.CpuDuring = 100 * cpu[1] / seconds[1];
  out.Flooded = out.Flooded > 0 ? static_cast<double>(sent) / out.Flooded : 0;
  out.Dropped = lost;
  return out;
}

// One game, undisturbed and flooded by turns: the share of the flooded spans'
// rate in that of the undisturbed ones is the figure, so that both see the same
// load and the same game. Two games side by side would not do: each settles at
// its own rate (a step on every tick of the 20 ms clock, on every second one, or
// between), as the ticks of the host and the client happen to fall, and a game
// may change between them when a tick comes late on a busy machine.
void BM_StepsWhileAThirdSeatFloods(benchmark::State& state) {
  const auto kind = static_cast<TKind>(state.range(0));
  const bool beforeAnswer = state.range(1) != 0;
  const double share = static_cast<double>(state.range(2)) / 1000.0;
  TOutcome o;
  for (auto _ : state) {
    TGame game;
    // Over the bound, a span outlasts the burst the host allows: the flooder is put out.
    TSchedule schedule;
    if (share > 1) schedule.Span = 6, schedule.Floods = 1;
    o = PlayThirdSeat(game, kind, beforeAnswer, share, schedule);
    if (!o.Joined || o.Undisturbed == 0) {
      state.SkipWithError("the third seat could not join, or the game did not run");
      return;
    }
  }
  state.counters["steps_per_s"] = o.During;
  state.counters["undisturbed_steps_per_s"] = o.Undisturbed;
  state.counters["share_pct"] = 100.0 * o.During / o.Undisturbed;
  state.counters["host_cpu_pct"] = o.CpuDuring;
  state.counters["undisturbed_host_cpu_pct"] = o.CpuUndisturbed;
  state.counters["frames_per_s"] = o.Flooded;
  state.counters["flooder_dropped"] = o.Dropped ? 1 : 0;
}
// Every kind in both orders at 95 % of its bound, and records of 512 bytes at
// twice the bound (the host puts the flooder out, the others play on).
BENCHMARK(BM_StepsWhileAThirdSeatFloods)
    ->Args({None, 0, 0})
    ->ArgsProduct({{Records512, Records8, Heartbeats, ToNobody, ChatToClient}, {0, 1}, {950}})
    ->Args({Records512, 1, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
