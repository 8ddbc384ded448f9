// The step rate of a network game of three seats whose third floods the host:
// a host and an honest client are this build's game programs (headless, real
// clock, the sample data set), the third seat is this program, a member that
// speaks the wire form by hand, answers every step as a client does and sends,
// before or after each answer, frames of one kind at a share of the rate the
// host lets a member keep. Arguments: the kind (0: none, the undisturbed game),
// the order (0: after the answer, 1: before it) and the rate in thousandths of
// the largest the host allows for that kind. An undisturbed game of the same
// kind runs beside it. Counters: the host's steps/s after a warm-up (its hash
// log has a line per step, written as it runs), the undisturbed game's, the
// share of the two, the frames the flooder sent per second, and whether the
// host put it out.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

struct TOutcome {
  double Rate = 0;     // the host's steps per second over the window
  double Flooded = 0;  // frames the third seat sent per second meanwhile
  bool Dropped = false;
  bool Joined = false;
};

// Plays the third seat of `game` until the host's rate is measured.
TOutcome PlayThirdSeat(TGame& game, TKind kind, bool beforeAnswer, double share) {
  TOutcome out;
  if (game.self == 0) return out;
  out.Joined = true;
  const std::string hashLog = game.folder + "/seat0/hash";
  const std::vector<uint8_t> ready = Record(NetReadyToHost, 12);
  std::vector<uint8_t> frame;
  double perSecond = 0;
  size_t sent = 0, sentFrom = 0;
  Clock::time_point first{}, from{};
  size_t linesFrom = 0;
  const auto warmUp = std::chrono::seconds(3), window = std::chrono::seconds(10);
  const auto giveUp = Clock::now() + std::chrono::seconds(60);
  bool lost = false;
  std::vector<uint8_t> body, batch;
  // What is owed at the rate since the first step, at most a second's worth at once.
  const auto flood = [&](Clock::time_point now) {
    if (frame.empty()) return;
    const double due = perSecond * std::chrono::duration<double>(now - first).count();
    if (due < static_cast<double>(sent) + 1) return;
    const size_t owed = static_cast<size_t>(std::min(due - static_cast<double>(sent), perSecond));
    batch.clear();
    for (size_t i = 0; i < owed; ++i) batch.insert(batch.end(), frame.begin(), frame.end());
    lost = lost || !game.seat->Write(batch);
    sent += owed;
  };
  while (Clock::now() < giveUp) {
    const auto now = Clock::now();
    if (first != Clock::time_point{} && from == Clock::time_point{} && now - first >= warmUp)
      from = now, linesFrom = Lines(hashLog), sentFrom = sent;
    if (from != Clock::time_point{} && now - from >= window) {
      const double seconds = std::chrono::duration<double>(now - from).count();
      out.Rate = static_cast<double>(Lines(hashLog) - linesFrom) / seconds;
      out.Flooded = static_cast<double>(sent - sentFrom) / seconds;
      break;
    }
    if (lost) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const auto got = game.seat->Read(body, 20);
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
  out.Dropped = lost;
  return out;
}

// The flooded game and an undisturbed one run side by side, so that both see
// the machine's load of the moment; the share of the two is the figure.
void BM_StepsWhileAThirdSeatFloods(benchmark::State& state) {
  const auto kind = static_cast<TKind>(state.range(0));
  const bool beforeAnswer = state.range(1) != 0;
  const double share = static_cast<double>(state.range(2)) / 1000.0;
  TOutcome flooded, reference;
  for (auto _ : state) {
    TGame floodedGame, referenceGame;
    std::thread beside([&] { reference = PlayThirdSeat(referenceGame, None, false, 0); });
    flooded = PlayThirdSeat(floodedGame, kind, beforeAnswer, share);
    beside.join();
    if (!flooded.Joined || !reference.Joined) {
      state.SkipWithError("the third seat could not join");
      return;
    }
  }
  state.counters["steps_per_s"] = flooded.Rate;
  state.counters["undisturbed_steps_per_s"] = reference.Rate;
  state.counters["share_pct"] = reference.Rate > 0 ? 100.0 * flooded.Rate / reference.Rate : 0;
  state.counters["frames_per_s"] = flooded.Flooded;
  state.counters["flooder_dropped"] = flooded.Dropped ? 1 : 0;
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
