// Network games end to end: two to four `zav` processes on loopback play one
// scenario. The host creates the session, the clients join it by host:port, each
// seat runs its own script on the lockstep's clock and dumps the game at fixed
// steps; the shared state's hash must agree on every seat at every dump.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "platform/NetSocket.h"
#include "world/WorldTypes.h"

namespace {

uint16_t FreePort(bool tcp) {
  using namespace platform;
  std::string error;
  const TSocket s =
      tcp ? ListenTcp(TNetAddress{LoopbackIp, 0}, error) : OpenUdp(TNetAddress{LoopbackIp, 0}, false, error);
  return LocalAddress(s).Port;
}

// The first core this process may run on.
int FirstCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0)
    for (int core = 0; core < CPU_SETSIZE; ++core)
      if (CPU_ISSET(core, &set)) return core;
  return 0;
}

std::string Field(const std::string& json, const std::string& key) {
  std::smatch m;
  const std::regex pattern("\"" + key + "\": (\"[^\"]*\"|-?[0-9]+|true|false|\\[[^\\]]*\\]|\\{[^}]*\\})");
  return std::regex_search(json, m, pattern) ? m[1].str() : "";
}

struct TSeat {
  int ExitCode = -1;
  std::string Stderr;
};

class NetworkGame : public ::testing::Test {
 protected:
  // Seat i runs scripts[i]; seat 0 hosts. Returns once every seat has ended; a
  // seat still running after the watchdog's time is killed (and fails the test).
  std::vector<TSeat> Play(const std::vector<std::string>& scripts, int maxSteps) {
    const size_t n = scripts.size();
    const uint16_t port = FreePort(true), discovery = FreePort(false);
    std::vector<pid_t> pids;
    for (size_t i = 0; i < n; ++i) {
      const std::string f = Seat(i);
      const bool painted = i < setupScripts_.size();  // the player clicks through the set-up form
      folder_.Write("seat" + std::to_string(i) + "/QEN.INI",
                    "[STARTUP]\nSourceDrv=Z:\nNetWorkGame=1\nNetWorkHostname=127.0.0.1:" + std::to_string(port) + "\n" +
                        (i < seatIni_.size() ? seatIni_[i] : std::string("GameSpeed=5\n")));
      const std::string script = folder_.Write("seat" + std::to_string(i) + "/script", scripts[i]);
      std::string role =
          i == 0 ? "ZAV_NET_ROLE=host ZAV_NET_PLAYERS=" + std::to_string(n) + " ZAV_NET_PORT=" + std::to_string(port)
                 : "ZAV_NET_ROLE=join ZAV_NET_JOIN=127.0.0.1:" + std::to_string(port);
      if (painted)
        role = "ZAV_NET_PORT=" + std::to_string(port) +
               " ZAV_SETUP_SCRIPT=" + folder_.Write("seat" + std::to_string(i) + "/setup", setupScripts_[i]);
      const std::string command =
          "exec " + seatPrefix_ + "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZAV_HOME=" ZAV_DATA
          " ZAV_CDROM=" ZAV_DATA " ZAV_WINDIR=" +
          f + " ZAV_SPAWN_LOG=" + f + "/spawn " + seed_ + (virtualClock_ ? " ZAV_VIRTUAL_CLOCK=1" : "") +
          " ZAV_MAX_TICKS=" + std::to_string(maxSteps) +
          " ZAV_NET_DISCOVERY_PORT=" + std::to_string(discovery) +
          " ZAV_NET_SCENARIO=1 ZAV_NET_WAIT_MS=" + std::to_string(Scaled(std::chrono::seconds(90)).count()) + " " +
          role + " ZAV_NET_NAME=Spieler" + std::to_string(i) + (i < seatEnv_.size() ? " " + seatEnv_[i] : "") +
          " ZAV_SCRIPT=" + script + (hashLogs_ ? " ZAV_HASH_LOG=" + f + "/hash" : "") + " " ZAV_PATH " 2>" + f +
          "/stderr";
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      pids.push_back(pid);
    }
    std::vector<TSeat> seats(n);
    // Only a watchdog: a seat ends by itself at its last step.
    const auto deadline = std::chrono::steady_clock::now() + Scaled(watchdog_);
    for (size_t done = 0; done < n;) {
      for (size_t i = 0; i < n; ++i) {
        if (pids[i] == 0) continue;
        int status = 0;
        if (::waitpid(pids[i], &status, WNOHANG) != pids[i]) continue;
        seats[i].ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        seats[i].Stderr = ReadTextFile(Seat(i) + "/stderr");
        pids[i] = 0;
        ++done;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        for (pid_t& pid : pids)
          if (pid != 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0), pid = 0;
        ADD_FAILURE() << "a seat did not end in time";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seats;
  }
  std::string Seat(size_t i) const { return folder_.Path() + "/seat" + std::to_string(i); }
  std::string DumpAt(size_t seat, int step) const { return Seat(seat) + "/d" + std::to_string(step) + ".json"; }
  std::string Dump(size_t seat, int step) const { return ReadTextFile(DumpAt(seat, step)); }
  std::string Dumps(size_t seat, std::initializer_list<int> steps) const {
    std::string s;
    for (int step : steps) s += "at " + std::to_string(step) + " dump " + DumpAt(seat, step) + "\n";
    return s;
  }

  TTempFolder folder_;
  std::vector<std::string> setupScripts_;  // seats 0..size-1 work the set-up form by these
  bool hashLogs_ = false;                  // every seat writes ZAV_HASH_LOG into its folder
  std::vector<std::string> seatEnv_;       // more of the environment, seats 0..size-1
  std::chrono::seconds watchdog_{180};
  std::vector<std::string> seatIni_;     // QEN.INI's [STARTUP] settings, seats 0..size-1 (else the speed 5)
  std::string seed_ = "ZAV_SEED=7";      // empty: each seat seeds from its clock, as players' machines do
  bool virtualClock_ = true;             // false: the seats run on the real clock, as players' machines do
  std::string seatPrefix_;               // a command each seat runs under ("taskset -c 0 ", with its blank)
};

// Several seats for a thousand steps and more: the plain test pass only.
class NetworkGameLong : public NetworkGame {};

// Every seat builds, sends a chat line, and one pauses and changes the speed.
std::string Busy(size_t seat) {
  std::string s = "at 20 typed larquesimod\nat 30 typed hotpoint\nat 40 typed house13\n";
  for (const char* point : {"400 300", "300 200", "600 400", "500 250"})
    s += std::string("at 50 mouse ") + point + " left click\n";
  s += "at 60 typed Hallo von " + std::to_string(seat) + "\n";
  s += "at 300 typed house5\nat 310 mouse 450 350 left click\nat 310 mouse 350 250 left click\n";
  return s;
}

TEST_F(NetworkGameLong, FourPlayersStayInStep) {
  const std::initializer_list<int> checks = {100, 400, 700, 1000};
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 4; ++i) scripts.push_back(Busy(i) + Dumps(i, checks) + Dumps(i, {440}));
  scripts[1] += "at 420 tap P\nat 460 tap P\n";  // a client pauses the game for all, then goes on
  scripts[2] += "at 500 tap F5\n";               // and another slows it down
  // The first slows it further on its options page's speed bar (its second cell).
  scripts[1] += "at 600 mouse 20 570 left click\nat 602 mouse 24 504 left click\nat 604 mouse 69 276 left click\n";
  const auto seats = Play(scripts, 1050);  // the last dump well before the end: the host leaves first
  for (size_t i = 0; i < seats.size(); ++i) EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
  for (int step : checks) {
    const std::string hash = Field(Dump(0, step), "sharedHash");
    ASSERT_FALSE(hash.empty()) << step;
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(Field(Dump(i, step), "sharedHash"), hash) << "seat " << i << " step " << step;
      EXPECT_EQ(Field(Dump(i, step), "calendar"), Field(Dump(0, step), "calendar")) << "seat " << i << " step " << step;
    }
  }
  std::set<std::string> players;  // each seat plays its own player, in the order they joined
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Field(Dump(i, 440), "paused"), "true") << i;
    EXPECT_EQ(Field(Dump(i, 1000), "paused"), "false") << i;
    EXPECT_EQ(Field(Dump(i, 1000), "gameSpeed"), "2") << i;
    players.insert(Field(Dump(i, 1000), "localPlayer"));
    const std::string chat = Field(Dump(i, 1000), "chat");
    for (size_t j = 0; j < 4; ++j)
      EXPECT_NE(chat.find("<Spieler" + std::to_string(j) + ">: Hallo von " + std::to_string(j)), std::string::npos)
          << i << ": " << chat;
  }
  EXPECT_EQ(players, (std::set<std::string>{"0", "1", "2", "3"}));
  EXPECT_NE(Field(Dump(0, 100), "calendar"), "");
  EXPECT_NE(Field(Dump(0, 100), "calendar"), Field(Dump(0, 1000), "calendar"));
}

std::string At(int step, const std::string& what) { return "at " + std::to_string(step) + " " + what + "\n"; }

// One round of play from step `base` on: the buildings given (step after base,
// type), people trained, a Holzfällerhütte's work level set, the market, the
// harbour, attacks and a demolition. The first round also sets the Haupthaus's
// levy and tax.
std::string PlayRound(size_t seat, int base, std::initializer_list<std::pair<int, int>> builds, bool first) {
  const auto at = [base](int step, const std::string& what) { return At(base + step, what); };
  std::string s;
  for (const auto& [step, type] : builds) s += at(step, "play build " + std::to_string(type));
  // People of the trades unlocked so far (the Holzfäller's once the hut stands).
  const auto train = [&](int step, std::initializer_list<const char*> buttons) {
    s += at(step, "play select 0");
    for (const char* button : buttons) s += at(step += 2, std::string("play press ") + button);
  };
  train(100, {"MovBauer", "MovJaeger"});
  train(500, {"MovBauer", "MovHolzfaeller", "MovJaeger"});
  train(1510, {"MovBauer", "MovHolzfaeller", "MovJaeger"});
  // The Haupthaus: levy selector, the levy, the tax; a Holzfällerhütte's work level twice.
  if (first)
    s += at(700, "play select 4") + at(702, "mouse 65 423 left click") + at(704, "mouse 157 423 left click") +
         at(706, "mouse 65 383 left click");
  s += at(720, "play select 6") + at(722, "play press PowerImage6") + at(724, "play press PowerImage6");
  // Grain offered on the one-good page by the odd seats, bought from the buy page's
  // first picture by the even ones, one after the other.
  const int market = (seat % 2 == 1 ? 760 : 820) + 10 * static_cast<int>(seat);
  if (seat % 2 == 1)
    s += at(market, "play select 23") + at(market + 2, "mouse 140 570 right click") +
         at(market + 4, "mouse 22 291 right click") + at(market + 6, "mouse 50 500 left click");
  else
    s += at(market, "play select 23") + at(market + 2, "mouse 140 570 left click") +
         at(market + 4, "mouse 35 332 left click");
  // The harbour: buy the ships' first consignment, fill their first request.
  s += at(900, "play select 28") + at(902, "mouse 100 358 left click") + at(904, "mouse 50 382 left click") +
       at(906, "mouse 50 512 left click") + at(908, "mouse 50 410 left click");
  // The neighbour is the next player: which player a seat becomes follows the
  // order in which the seats reach the host.
  for (int step : {410, 1010}) s += at(step, "play attack next");
  for (int step : {610, 1310}) s += at(step, "play hunt next");
  // A demolition, armed and done; one seat after the other, as another's disarms the button.
  const int pull = 1400 + 10 * static_cast<int>(seat);
  s += at(pull, "play select 2") + at(pull + 2, "play press AbrissImage2") + at(pull + 4, "play press AbrissImage2");
  return s;
}

// Four players who play: every seat builds (a Holzfällerhütte among them, whose
// trees are marked and burn), trains people, sets its Haupthaus's levy and tax and
// a building's level, offers on the market or buys there, trades at its harbour,
// sends its people against a neighbour's houses and people, and pulls a house
// down. At every dump (none on a step where anyone acts) the shared state is the
// same on every seat.
// The first round: money to start with, then a settlement's first buildings.
std::string Opening(size_t seat) {
  std::string s = At(10, "typed larquesimod");
  for (int step : {20, 24, 28}) s += At(step, "typed hotpoint");
  return s + PlayRound(seat, 0,
                       {{40, btHolzfaellerhuette},
                        {45, btAusbildungshaus},
                        {51, btMarkt},
                        {55, btHafen},
                        {60, btBauernhof},
                        {65, btArmeehuette},
                        {70, btSteinbruch},
                        {75, btHolzfaellerhuette}},
                       true);
}

// Four players who play: every seat builds (a Holzfällerhütte among them, whose
// trees are marked and burn), trains people, sets its Haupthaus's levy and tax and
// a building's level, offers on the market or buys there, trades at its harbour,
// sends its people against a neighbour's houses and people, and pulls a house
// down. At every dump (none on a step where anyone acts) the shared state is the
// same on every seat.
std::string Playing(size_t seat, int last) {
  std::string s = Opening(seat);
  for (int step = 250; step <= last; step += 250) s += At(step, "dump " + std::to_string(step));
  return s + At(50, "dump 50") + At(800, "dump 800") + At(850, "dump 850");
}

TEST_F(NetworkGameLong, FourPlayersWhoPlayStayInStep) {
  constexpr int Last = 2500;
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 4; ++i) {
    std::string script = Playing(i, Last);
    // The dumps land in the seat's folder.
    script = std::regex_replace(script, std::regex("dump ([0-9]+)"), "dump " + Seat(i) + "/d$1.json");
    scripts.push_back(script);
  }
  const auto seats = Play(scripts, Last + 10);
  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
    // Every action found what it aimed at.
    for (const char* fault : {"refused", "not shown", "no site", "missed", "none finished", "off the view"})
      EXPECT_EQ(seats[i].Stderr.find(fault), std::string::npos) << i << ": " << seats[i].Stderr;
    EXPECT_NE(seats[i].Stderr.find("play: build 6 at"), std::string::npos) << seats[i].Stderr;
    EXPECT_EQ(seats[i].Stderr.find(": 0 sent"), std::string::npos) << i << ": " << seats[i].Stderr;
  }
  std::vector<int> steps = {50, 800, 850};
  for (int step = 250; step <= Last; step += 250) steps.push_back(step);
  for (int step : steps) {
    const std::string hash = Field(Dump(0, step), "sharedHash");
    ASSERT_FALSE(hash.empty()) << step;
    for (size_t i = 1; i < 4; ++i)
      EXPECT_EQ(Field(Dump(i, step), "sharedHash"), hash) << "seat " << i << " step " << step << "\n"
                                                          << Field(Dump(0, step), "sharedParts") << "\n"
                                                          << Field(Dump(i, step), "sharedParts");
  }
  const auto number = [&](size_t seat, int step, const std::string& key) {
    return std::stoi(Field(Dump(seat, step), key));
  };
  const auto people = [&](size_t seat, int step) {
    std::smatch m;
    const std::string dump = Dump(seat, step);
    if (!std::regex_search(dump, m, std::regex("\"ownFigures\": \\[(.*)\\],\n"))) return -1L;
    const std::string list = m[1];
    return static_cast<long>(std::count(list.begin(), list.end(), '['));
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(number(i, 800, "offers"), 2) << i;  // two seats offered ...
    EXPECT_EQ(number(i, 850, "offers"), 0) << i;  // ... and the two others bought
    // Three start buildings and the eight built; the first seat starts with two churches more.
    const int start = i == 0 ? 5 : 3;
    EXPECT_EQ(number(i, 250, "buildings"), start + 8) << i;
    EXPECT_EQ(number(i, 1250, "buildings"), start + 8) << i;
    EXPECT_EQ(number(i, 1500, "buildings"), start + 7) << i;  // the Bauernhof pulled down
    EXPECT_GT(people(i, 250), people(i, 50)) << i;            // trained people came out
  }
  // The people sent against the neighbours fought them. In which order the seats'
  // orders of one step are carried out follows the order in which they reach the
  // host, so a run's game differs from the next's (though never between its
  // seats); the people walk the width of the map, and the first fight came
  // between steps 1,000 and 1,750 in the runs looked at. Someone was wounded at
  // one of the later dumps.
  int wounded = 0;
  for (int step = 1000; step <= Last; step += 250) wounded = std::max(wounded, number(0, step, "wounded"));
  EXPECT_GT(wounded, 0);
  // The Holzfällerhütten marked their trees by then.
  EXPECT_NE(Field(Dump(0, 1000), "marks"), Field(Dump(0, 250), "marks"));
}

// Each seat's ZAV_HASH_LOG: step -> the shared state's parts, in the log's order.
// What each player's own machine runs (the player records, the unlocks and the
// buildings' output rates) reaches the others with its snapshot every 25 steps.
struct THashPart {
  const char* Name;
  bool BySnapshot;
};
constexpr THashPart HashParts[] = {{"buildings", true}, {"figures", false}, {"layers", false}, {"players", true},
                                   {"unlocks", true},   {"market", false},  {"boards", false}, {"weather", false},
                                   {"marks", false},    {"world", false}};
constexpr size_t HashPartCount = std::size(HashParts);
using THashLog = std::map<int, std::vector<std::string>>;

THashLog ReadHashLog(const std::string& file) {
  THashLog log;
  std::istringstream in(ReadTextFile(file));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int step = -1;
    std::vector<std::string> parts(HashPartCount);
    if (!(words >> step)) continue;
    for (std::string& part : parts) words >> part;
    if (words) log[step] = parts;
  }
  return log;
}

// The first step and part at which a seat's log differs from the host's: every
// part but those a snapshot carries at every step. Those agree at the snapshot
// steps, unless the host changed a player's record (a trade, the removal of one
// of its buildings) in the step whose snapshot that player's machine had taken
// before the change reached it: then by the next snapshot.
std::string FirstDifference(const THashLog& host, const THashLog& seat) {
  constexpr int SnapshotRhythm = 25;
  const auto differs = [&](int step, size_t k) {
    const auto h = host.find(step), s = seat.find(step);
    return h != host.end() && s != seat.end() && h->second[k] != s->second[k];
  };
  for (const auto& [step, parts] : host) {
    for (size_t k = 0; k < HashPartCount; ++k) {
      if (HashParts[k].BySnapshot && (step == 0 || step % SnapshotRhythm != 0)) continue;
      if (!differs(step, k)) continue;
      if (HashParts[k].BySnapshot && !differs(step + SnapshotRhythm, k)) continue;
      return "step " + std::to_string(step) + ", part " + HashParts[k].Name;
    }
  }
  return "";
}

// Two players who play for hours of game time, over twenty months: both build,
// train, trade on the market and at the harbour, and send their people against
// each other, round after round; the host spends until it is in debt. Winter
// after winter passes with its snow and rain, month end after month end with its
// accounts and repairs. Every part of the shared state is the same on both seats
// at every step it is meant to be.
TEST_F(NetworkGameLong, TwoPlayersWhoPlayForTwentyMonthsStayInStepAtEveryStep) {
  constexpr int Last = 20400, Round = 2500;
  hashLogs_ = true;
  watchdog_ = std::chrono::seconds(900);
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 2; ++i) {
    std::string s = Opening(i);
    for (int base = Round; base + 1600 < Last; base += Round)
      s += PlayRound(i, base,
                     {{40, btBauernhof},
                      {45, btSteinbruch},
                      {50, btHolzfaellerhuette},
                      {55, btArmeehuette},
                      {60, btGasthaus},
                      {65, btBuergerhaus},
                      {70, btToepferei}},
                     false);
    // The client takes no tax, and its people grow in number.
    if (i == 1) s = std::regex_replace(s, std::regex("mouse 65 383 left"), "mouse 65 383 right");
    scripts.push_back(s + Dumps(i, {Last / 2, Last}));
  }
  const auto seats = Play(scripts, Last + 10);
  for (size_t i = 0; i < seats.size(); ++i) EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
  const THashLog host = ReadHashLog(Seat(0) + "/hash");
  const THashLog client = ReadHashLog(Seat(1) + "/hash");
  ASSERT_GE(host.size(), static_cast<size_t>(Last));
  ASSERT_GE(client.size(), static_cast<size_t>(Last));
  EXPECT_EQ(FirstDifference(host, client), "");
  // Both played: each built, trained and fought, and the host spent into debt.
  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_GT(std::stoi(Field(Dump(i, Last), "buildings")), 10) << i;
    EXPECT_NE(seats[i].Stderr.find("play: press MovHolzfaeller"), std::string::npos) << i;
    EXPECT_TRUE(std::regex_search(seats[i].Stderr, std::regex("play: attack [0-3]: [1-9]"))) << i << seats[i].Stderr;
  }
  EXPECT_LT(std::stoi(Field(Dump(0, Last), "money")), 0);
  EXPECT_GT(std::stoi(Field(Dump(0, Last / 2), "money")), 0);
}

// Seats on the real clock, as players' machines run them. The game's timer starts
// before the first frame is drawn, and its ticks come in the drawing's pumps at a
// moment no two machines share: every seat's log agrees with the host's from the
// first step on all the same. A start is a race, so there are several, with two
// seats and with three.
TEST_F(NetworkGameLong, SeatsOnTheRealClockAgreeFromTheFirstStep) {
  constexpr int Last = 200;
  virtualClock_ = false;
  hashLogs_ = true;
  // All on one core, as on a busy machine: the first frame takes longer than a tick
  // there, and the tick comes inside its drawing.
  seatPrefix_ = "taskset -c " + std::to_string(FirstCore()) + " ";
  int start = 0;
  for (const size_t n : {2, 3, 2, 3, 2}) {
    ++start;
    for (size_t i = 0; i < n; ++i) std::remove((Seat(i) + "/hash").c_str());
    const auto seats = Play(std::vector<std::string>(n), Last + 10);
    const THashLog host = ReadHashLog(Seat(0) + "/hash");
    EXPECT_GE(host.size(), static_cast<size_t>(Last)) << "start " << start;
    for (size_t i = 0; i < n; ++i)
      EXPECT_EQ(seats[i].ExitCode, 0) << "start " << start << ", seat " << i << ": " << seats[i].Stderr;
    for (size_t i = 1; i < n; ++i) {
      const THashLog seat = ReadHashLog(Seat(i) + "/hash");
      EXPECT_GE(seat.size(), static_cast<size_t>(Last)) << "start " << start << ", seat " << i;
      EXPECT_EQ(FirstDifference(host, seat), "") << "start " << start << " (" << n << " seats), seat " << i;
    }
  }
}

// A pause, and both seats setting their own levels around it (a player's alcohol
// tax and care, a building's work level) within a few steps, first the client
// pausing and the host going on, then the other way round: every part of the
// shared state is the same on both seats at every step it is meant to be.
TEST_F(NetworkGameLong, APauseAndLevelsSetAroundItKeepBothSeatsInStep) {
  constexpr int Last = 1400;
  hashLogs_ = true;
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 2; ++i) {
    std::string s = At(10, "typed larquesimod");
    for (int step : {20, 24, 28}) s += At(step, "typed hotpoint");
    for (const auto& [step, type] : {std::pair{40, btHolzfaellerhuette}, {45, btGasthaus}, {50, btKloster}})
      s += At(step, "play build " + std::to_string(type));
    // The levels of seat i, from step `base` on, a step or two apart.
    const auto levels = [&s](int base) {
      s += At(base, "play select 13") + At(base + 1, "play press alkoholsteuerimgae") + At(base + 3, "play select 14") +
           At(base + 4, "play press Krankenfplegeimage") + At(base + 6, "play select 6") +
           At(base + 7, "play press PowerImage6");
    };
    const bool host = i == 0;
    // The client pauses, both set levels, the host goes on.
    if (!host) s += At(800, "tap P");
    levels(host ? 795 : 803);
    if (host) s += At(812, "tap P");
    // The host pauses, both set levels, the client goes on; then again at once.
    if (host) s += At(1000, "tap P");
    levels(host ? 1004 : 990);
    if (!host) s += At(1009, "tap P");
    levels(host ? 1100 : 1101);
    if (host) s += At(1105, "tap P");
    levels(host ? 1110 : 1109);
    if (!host) s += At(1118, "tap P");
    // The client's alcohol tax asked for as it runs the step it sends its snapshot
    // after (the host's answer comes back after that snapshot went out), in a pause.
    if (host) s += At(1215, "tap P");
    levels(host ? 1218 : 1223);
    if (!host) s += At(1235, "tap P");
    scripts.push_back(s + Dumps(i, {700, Last}));
  }
  const auto seats = Play(scripts, Last + 10);
  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
    for (const char* fault : {"not shown", "none", "no site", "refused"})
      EXPECT_EQ(seats[i].Stderr.find(fault), std::string::npos) << i << ": " << seats[i].Stderr;
  }
  const THashLog host = ReadHashLog(Seat(0) + "/hash"), client = ReadHashLog(Seat(1) + "/hash");
  ASSERT_GE(client.size(), static_cast<size_t>(Last));
  EXPECT_EQ(FirstDifference(host, client), "");
  // Nobody traded nor lost a building: the player records agree at every snapshot
  // step, not only by the next one.
  constexpr size_t Players = 3;
  for (int step = 25; step <= Last; step += 25)
    EXPECT_EQ(host.at(step)[Players], client.at(step)[Players]) << "step " << step;
}

TEST_F(NetworkGameLong, AClientThatLeavesLeavesTheOthersInStep) {
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 3; ++i) scripts.push_back(Busy(i) + Dumps(i, {200, 600}));
  scripts[2] += "at 300 crash\n";
  const auto seats = Play(scripts, 650);
  EXPECT_EQ(seats[0].ExitCode, 0) << seats[0].Stderr;
  EXPECT_EQ(seats[1].ExitCode, 0) << seats[1].Stderr;
  EXPECT_EQ(seats[2].ExitCode, 3);
  EXPECT_EQ(Field(Dump(0, 600), "sharedHash"), Field(Dump(1, 600), "sharedHash"));
  EXPECT_EQ(Field(Dump(0, 600), "remotePlayers"), "1");
  EXPECT_NE(Field(Dump(1, 600), "chat").find("Spieler2 hat das Spiel verlassen"), std::string::npos);
  EXPECT_EQ(Field(Dump(1, 600), "connectionLost"), "false");
}

TEST_F(NetworkGame, ALostHostEndsTheClientsGames) {
  std::vector<std::string> scripts = {"at 150 crash\n", ""};
  for (size_t i = 1; i < 3; ++i) scripts.push_back("");
  for (size_t i = 1; i < scripts.size(); ++i) scripts[i] = Dumps(i, {100, 5000});  // 5000: the dump at the end
  const auto seats = Play(scripts, 5000);
  EXPECT_EQ(seats[0].ExitCode, 3);
  for (size_t i = 1; i < seats.size(); ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << seats[i].Stderr;
    const std::string end = Dump(i, 5000);
    EXPECT_EQ(Field(end, "connectionLost"), "true") << end;
    EXPECT_EQ(Field(end, "paused"), "true");
    // Told why, not asked "Spiel wirklich beenden?" with an answer nobody gives.
    EXPECT_NE(Field(end, "optionsPage"), "3");
    EXPECT_NE(Field(end, "chat").find("Der Gastgeber hat das Spiel verlassen."), std::string::npos) << end;
    EXPECT_LT(std::stoi(Field(end, "step")), 5000);
    // And the starter says it once more, when the player is back there.
    EXPECT_EQ(ReadTextFile(Seat(i) + "/NETZENDE.TXT"), "Der Gastgeber hat das Spiel verlassen. Das Spiel endet.\n") << i;
  }
}

// The first count of a start wait's seconds said on stderr after `awaited`; -1 when none.
int FirstCount(const std::string& log, const std::string& awaited) {
  const size_t at = log.find(awaited + " (noch ");
  return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + awaited.size() + 7);
}

// A seat that joined but never says it is ready: the host puts it out after its
// thirty seconds; the host and the other client start without it and stay in
// step, and the silent seat's game ends. Every screen counts down from the limit
// that applies, the thirty seconds, naming the one it waits for, and each player
// is told what happened.
TEST_F(NetworkGame, ASeatThatNeverSaysItIsReadyIsPutOutAndTheOthersPlay) {
  seatEnv_ = {"", "", "ZAV_NET_NEVER_READY=1"};
  watchdog_ = std::chrono::seconds(80);  // the set-up's own wait is 90 s
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 2; ++i) scripts.push_back(Busy(i) + Dumps(i, {50, 200, 400}));
  scripts.push_back(Dumps(2, {1}));
  const auto started = std::chrono::steady_clock::now();
  const auto seats = Play(scripts, 450);
  EXPECT_LT(std::chrono::steady_clock::now() - started, Scaled(std::chrono::seconds(60)));
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
  for (int step : {50, 200, 400}) {
    ASSERT_FALSE(Field(Dump(0, step), "sharedHash").empty()) << step << ": " << seats[0].Stderr;
    EXPECT_EQ(Field(Dump(1, step), "sharedHash"), Field(Dump(0, step), "sharedHash"))
        << step << "\n"
        << Field(Dump(0, step), "sharedParts") << "\n"
        << Field(Dump(1, step), "sharedParts");
  }
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Field(Dump(i, 400), "remotePlayers"), "1") << i;
    EXPECT_NE(Field(Dump(i, 400), "chat").find("Spieler2 hat nicht rechtzeitig OK gedrückt und spielt nicht mit"),
              std::string::npos)
        << i;
    // The count seen first, of the one it waits for, starts at the thirty seconds.
    const int first = FirstCount(seats[i].Stderr, "Spieler2 hat noch nicht OK gedrückt ...");
    EXPECT_LE(first, 30) << i << ": " << seats[i].Stderr;
    EXPECT_GE(first, 1) << i << ": " << seats[i].Stderr;
  }
  // The host's first count of all, from the moment it waits.
  std::smatch count;
  ASSERT_TRUE(std::regex_search(seats[0].Stderr, count, std::regex("\\(noch ([0-9]+) s\\)"))) << seats[0].Stderr;
  EXPECT_GE(std::stoi(count[1]), 29) << seats[0].Stderr;
  EXPECT_LE(std::stoi(count[1]), 30) << seats[0].Stderr;
  EXPECT_NE(seats[0].Stderr.find("nicht bereit binnen 30000 ms"), std::string::npos) << seats[0].Stderr;
  // The silent seat's game never started, and it ends with the reason.
  EXPECT_EQ(seats[2].ExitCode, 0) << seats[2].Stderr;
  EXPECT_LT(std::atoi(Field(Dump(2, 1), "step").c_str()), 1) << Dump(2, 1);
  const std::string putOut = "Sie haben nicht rechtzeitig OK gedrückt: das Spiel begann ohne Sie.";
  EXPECT_NE(seats[2].Stderr.find(putOut), std::string::npos) << seats[2].Stderr;
  EXPECT_EQ(ReadTextFile(Seat(2) + "/NETZENDE.TXT"), putOut + "\n");
  // Their games ran: whatever ended them (the host's end, for the one who joined),
  // it was not the start.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(ReadTextFile(Seat(i) + "/NETZENDE.TXT").find("OK gedrückt"), std::string::npos) << i;
}

// The one who joined never says it is ready: the host's loading picture says whom
// it waits for while it waits, and when the wait is up both programs end saying
// why, and leave that reason for the starter.
TEST_F(NetworkGame, AStartThatDoesNotComeAboutSaysWhatItAwaitsAndWhyItEnded) {
  const std::string hostWait = std::to_string(Scaled(std::chrono::seconds(6)).count());
  seatEnv_ = {"ZAV_NET_WAIT_MS=" + hostWait, "ZAV_NET_NEVER_READY=1"};
  watchdog_ = std::chrono::seconds(60);
  const auto seats = Play({Dumps(0, {1}), Dumps(1, {1})}, 100);
  EXPECT_EQ(seats[0].ExitCode, 0) << seats[0].Stderr;
  EXPECT_EQ(seats[1].ExitCode, 0) << seats[1].Stderr;
  EXPECT_NE(seats[0].Stderr.find("Warte auf Mitspieler: Spieler1 hat noch nicht OK gedrückt ..."), std::string::npos)
      << seats[0].Stderr;
  const std::string hostWhy = "Das Netzwerkspiel kam nicht zustande: Spieler1 hat nicht rechtzeitig OK gedrückt.";
  EXPECT_NE(seats[0].Stderr.find(hostWhy), std::string::npos) << seats[0].Stderr;
  EXPECT_EQ(ReadTextFile(Seat(0) + "/NETZENDE.TXT"), hostWhy + "\n");
  // The host gone, the one who waited for it is told so.
  EXPECT_EQ(ReadTextFile(Seat(1) + "/NETZENDE.TXT"), "Die Verbindung zum Netzwerkspiel ist verloren.\n");
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Field(Dump(i, 1), "gameFrames"), "0") << i;  // neither game ran
}

// The set-up form's way for a player of that name, as host or as the one who
// joins, up to the start button's press (the host's on StartMulti).
std::string SetUpByClicks(const std::string& name, bool host, const std::string& start = "mouse 680 498 left click") {
  // The name field opens with the name of the settings ("Pelk" by default), and with
  // the keys: four back spaces.
  std::string s = "at 1 mouse 300 135 left click\n" +
                  std::string("at 2 tap BACK\nat 2 tap BACK\nat 2 tap BACK\nat 2 tap BACK\n") + "at 3 text " + name +
                  "\nat 4 tap RETURN\nat 5 mouse 200 258 left click\n";
  if (host)
    return s +
           "at 6 mouse 200 160 left click\n"  // HostImageBtn
           "at 7 await NetOk4\nat 8 mouse 680 498 left click\n"
           "at 9 await MSzenario1\nat 10 mouse 200 85 left click\nat 11 mouse 525 135 left click\n"
           "at 12 await StartMulti\nat 13 " +
           start + "\n";
  return s +
         "at 6 mouse 200 220 left click\n"  // JoinImageBtn
         "at 7 await Session0\nat 8 mouse 200 160 left click\n"
         "at 9 await NetOk5\nat 10 " +
         start + "\n";
}

// The set-up form as two players work it: each types a name and takes the
// provider; the host opens a game, picks the first scenario and two players and
// starts once the other has joined; the other joins the session it found and
// follows the host's start.
// Their machines seed from their clocks and keep speeds of their own in QEN.INI;
// every part of the shared state agrees at every step it is meant to, the
// players' records too.
TEST_F(NetworkGame, TwoPlayersClickThroughTheSetUpFormAndPlayInStep) {
  setupScripts_ = {SetUpByClicks("Gastgeber", true), SetUpByClicks("Gast", false)};
  seed_ = "";
  seatIni_ = {"GameSpeed=5\n", "GameSpeed=4\n"};
  hashLogs_ = true;
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 2; ++i) scripts.push_back(Busy(i) + Dumps(i, {100, 400}));
  scripts[1] += "at 200 tap F5\nat 230 tap F5\n";  // the one who joined slows the game for both
  const auto seats = Play(scripts, 450);
  for (size_t i = 0; i < seats.size(); ++i) EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
  for (int step : {100, 400}) {
    ASSERT_FALSE(Field(Dump(0, step), "sharedHash").empty()) << step;
    EXPECT_EQ(Field(Dump(1, step), "sharedHash"), Field(Dump(0, step), "sharedHash")) << step;
  }
  // The game's speed is the host's at first, then the one the other chose; each
  // QEN.INI keeps the speed its own player chose last.
  EXPECT_EQ(Field(Dump(1, 100), "gameSpeed"), "5");
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Field(Dump(i, 400), "gameSpeed"), "3") << i;
  EXPECT_NE(ReadTextFile(Seat(0) + "/QEN.INI").find("GameSpeed=5"), std::string::npos);
  EXPECT_NE(ReadTextFile(Seat(1) + "/QEN.INI").find("GameSpeed=3"), std::string::npos);
  const THashLog host = ReadHashLog(Seat(0) + "/hash"), client = ReadHashLog(Seat(1) + "/hash");
  ASSERT_GE(client.size(), size_t{400});
  EXPECT_EQ(FirstDifference(host, client), "");
  EXPECT_EQ(Field(Dump(0, 400), "localPlayer"), "0");
  EXPECT_EQ(Field(Dump(1, 400), "localPlayer"), "1");
  for (const char* line : {"<Gastgeber>: Hallo von 0", "<Gast>: Hallo von 1"})
    EXPECT_NE(Field(Dump(1, 400), "chat").find(line), std::string::npos) << Field(Dump(1, 400), "chat");
  EXPECT_NE(ReadTextFile(Seat(0) + "/QEN.INI").find("NetWorkPlayername=Gastgeber"), std::string::npos);
  EXPECT_NE(ReadTextFile(Seat(1) + "/QEN.INI").find("NetWorkPlayername=Gast"), std::string::npos);
}

// A Markt, one per player: once a seat's Markt is placed, it leaves that seat's
// build menu on every machine, and a second placement of it is refused.
TEST_F(NetworkGame, ASingleBuildingLeavesTheBuildMenuOfEverySeatWhenPlaced) {
  std::vector<std::string> scripts;
  for (size_t i = 0; i < 2; ++i)
    scripts.push_back(
        "at 10 typed larquesimod\n"
        // The build tab, the build menu, its "Handel" band; an Ausbildungshaus, then the Markt twice.
        "at 20 mouse 180 570 left click\nat 22 mouse 500 300 right click\nat 24 mouse 180 500 left click\n"
        "at 40 play build 0\nat 60 play build 23\nat 61 mouse 20 570 left click\nat 100 mouse 180 570 left click\n"
        "at 120 play build 23\n" +
        Dumps(i, {50, 150, 200}));
  const auto seats = Play(scripts, 250);
  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
    EXPECT_NE(Field(Dump(i, 50), "buildSlots").find("23"), std::string::npos) << i;
    EXPECT_EQ(Field(Dump(i, 150), "sidePanelPage"), "0") << i;
    EXPECT_EQ(Field(Dump(i, 150), "buildSlots").find("23"), std::string::npos) << i << Dump(i, 150);
    EXPECT_NE(seats[i].Stderr.find("play: build 23 at"), std::string::npos) << i << seats[i].Stderr;
  }
  // One Markt each, put up after the dump at step 50.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::stoi(Field(Dump(i, 200), "buildings")), std::stoi(Field(Dump(i, 50), "buildings")) + 1) << i;
  EXPECT_EQ(Field(Dump(1, 200), "sharedHash"), Field(Dump(0, 200), "sharedHash"));
}

// The host gone while the other waits for the start: the set-up ends on that
// machine, and so does its program, with the reason and the help picture.
TEST_F(NetworkGame, AHostLostDuringTheSetUpEndsTheOthersSetUp) {
  setupScripts_ = {SetUpByClicks("Gastgeber", true, "crash"), SetUpByClicks("Gast", false)};
  const auto started = std::chrono::steady_clock::now();
  const auto seats = Play({"", ""}, 100);
  EXPECT_EQ(seats[0].ExitCode, 3);
  EXPECT_EQ(seats[1].ExitCode, 0) << seats[1].Stderr;
  EXPECT_NE(seats[1].Stderr.find("das Netzwerkspiel kam nicht zustande"), std::string::npos) << seats[1].Stderr;
  EXPECT_NE(seats[1].Stderr.find("Die Verbindung zum Netzwerkspiel ist verloren."), std::string::npos);
  EXPECT_EQ(ReadTextFile(Seat(1) + "/NETZENDE.TXT"), "Die Verbindung zum Netzwerkspiel ist verloren.\n");
  // Not the set-up's own wait (the help picture's two seconds pass at once on the virtual clock).
  EXPECT_LT(std::chrono::steady_clock::now() - started, Scaled(std::chrono::seconds(60)));
}

// Two clients put grain on the market at the same step: the host places both
// offers, one after the other, and every seat's board holds both.
TEST_F(NetworkGameLong, TwoClientsOfferingAtOnceKeepBothOffers) {
  // A client's armed building goes to the host with its first click, taken or
  // not: each client arms the Markt again for each of a few sites near the top.
  std::string market = "at 5 typed larquesimod\nat 10 typed hotpoint\n";
  for (int k = 0; k < 6; ++k)
    market += "at " + std::to_string(20 + 4 * k) + " typed house23\nat " + std::to_string(22 + 4 * k) + " mouse " +
              std::to_string(260 + 50 * k) + " 120 left click\n";
  // The trade page, grain on its sell page, and the offer.
  market += "at 1100 mouse 140 570 right click\nat 1102 mouse 22 291 right click\nat 1104 mouse 50 500 left click\n";
  std::vector<std::string> scripts = {Dumps(0, {1000, 1150}), market + Dumps(1, {1000, 1150}),
                                      market + Dumps(2, {1000, 1150})};
  const auto seats = Play(scripts, 1200);
  for (size_t i = 0; i < seats.size(); ++i) EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
  for (size_t i = 1; i < 3; ++i) ASSERT_NE(Field(Dump(i, 1000), "localMarkt"), "5000") << i;  // built by then
  const std::string hash = Field(Dump(0, 1150), "sharedHash");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Field(Dump(i, 1150), "offers"), "2") << i;
    EXPECT_EQ(Field(Dump(i, 1150), "sharedHash"), hash) << i;
  }
}

// Umlauts typed into the chat line, one of them taken back, read on the other
// seat as they were typed, and on the typist's own.
TEST_F(NetworkGame, UmlautsTypedIntoTheChatLineReachTheOtherSeat) {
  std::vector<std::string> scripts = {
      "at 20 tap TAB\nat 21 text Grüßß\nat 22 tap BACK\nat 23 text e aus Köln\nat 24 tap RETURN\n",
      "at 40 typed Jürgen grüßt zurück\n"};
  for (size_t i = 0; i < 2; ++i) scripts[i] += Dumps(i, {100});
  const auto seats = Play(scripts, 150);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
    const std::string chat = Field(Dump(i, 100), "chat");
    EXPECT_NE(chat.find("<Spieler0>: Grüße aus Köln"), std::string::npos) << i << ": " << chat;
    EXPECT_NE(chat.find("<Spieler1>: Jürgen grüßt zurück"), std::string::npos) << i << ": " << chat;
  }
}

// Two players of one name: the host gives the second a number after it, and the
// chat on either seat tells them apart.
TEST_F(NetworkGame, TwoPlayersOfOneNameAreToldApart) {
  seatEnv_ = {"ZAV_NET_NAME=Pelk", "ZAV_NET_NAME=Pelk"};
  std::vector<std::string> scripts = {"at 20 typed Ich bin der erste\n", "at 40 typed Wer von uns ist wer?\n"};
  for (size_t i = 0; i < 2; ++i) scripts[i] += Dumps(i, {100});
  const auto seats = Play(scripts, 150);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(seats[i].ExitCode, 0) << i << ": " << seats[i].Stderr;
    const std::string chat = Field(Dump(i, 100), "chat");
    EXPECT_NE(chat.find("<Pelk>: Ich bin der erste"), std::string::npos) << i << ": " << chat;
    EXPECT_NE(chat.find("<Pelk 2>: Wer von uns ist wer?"), std::string::npos) << i << ": " << chat;
  }
}

// A player who leaves the set-up form by its "Zurück" buttons chose so: no failure
// on stderr, and nothing for the starter to say.
TEST_F(NetworkGame, LeavingTheSetUpFormByZurueckIsNoFailure) {
  setupScripts_ = {
      "at 1 mouse 300 135 left click\nat 2 tap BACK\nat 2 tap BACK\nat 2 tap BACK\nat 2 tap BACK\n"
      "at 3 text Anna\nat 4 tap RETURN\nat 5 mouse 200 258 left click\n"
      "at 6 await NetBack2\nat 7 mouse 60 500 left click\n"   // back to the provider page
      "at 8 await NetBack1\nat 9 mouse 60 500 left click\n"};  // and out of the form
  const auto seats = Play({""}, 100);
  EXPECT_EQ(seats[0].ExitCode, 0) << seats[0].Stderr;
  EXPECT_EQ(seats[0].Stderr.find("kam nicht zustande"), std::string::npos) << seats[0].Stderr;
  EXPECT_EQ(ReadTextFile(Seat(0) + "/NETZENDE.TXT"), "");
  EXPECT_NE(ReadTextFile(Seat(0) + "/QEN.INI").find("NetWorkPlayername=Anna"), std::string::npos);
}

}  // namespace
