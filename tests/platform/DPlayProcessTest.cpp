// Endpoints in separate processes on loopback: children are forked before the
// parent makes any session object, so no thread of the parent is copied.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "fixtures/LoopbackSession.h"
#include "fixtures/TestTime.h"

using namespace platform;
using namespace loopback;

namespace {

struct TPipe {
  int fd[2] = {-1, -1};
  // Must be made before Spawn, so that the child inherits the descriptors. Both processes then
  // keep both ends open, so a child waiting in Get sees no end of file and is ended by its alarm.
  TPipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~TPipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  void Put(uint16_t v) { EXPECT_EQ(::write(fd[1], &v, sizeof v), static_cast<ssize_t>(sizeof v)); }
  // Blocks until a port is written. A failed or short read gives 0, which is no port a host
  // reports.
  uint16_t Get() {
    uint16_t v = 0;
    return ::read(fd[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v) ? v : 0;
  }
};

// Runs body in a child process; its result is the child's exit code. A child
// whose parent failed early ends by its alarm instead of waiting for ever.
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // Leaving by _exit skips the exit handlers and the flush of stdio buffers copied from the
  // parent, so the child adds nothing to the test report.
  if (pid == 0) {
    ::alarm(unsigned(Scaled(std::chrono::seconds(30)).count() / 1000));
    ::_exit(body());
  }
  return pid;
}

// Waits for the child to end and reaps it, so call it once per child. A signal counts as 128 plus
// its number: SIGKILL, 9, gives 137.
int ExitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// pause returns after a handled signal, hence the loop.
void SleepForever() {
  for (;;) ::pause();
}

}  // namespace

TEST(DPlayProcesses, AClientKilledMidGameBecomesDestroyPlayer) {
  const TDPlaySettings settings = loopback::Settings();
  TPipe port;
  const pid_t child = Spawn([&] {
    TDirectPlay dp(settings);
    // Get holds the child here until the parent hosts and puts its port.
    const DPID id = Join(dp, port.Get(), "Kind");
    if (id == 0 || Send(dp, id, DPID_ALLPLAYERS, Bytes("bereit")) != DP_OK) return 1;
    SleepForever();
    return 0;
  });
  ASSERT_GT(child, 0);
  TDirectPlay host(settings);
  const DPID h = Host(host, 4);
  port.Put(host.HostPort());
  const auto created = NextSystem(host, DPSYS_CREATEPLAYERORGROUP, 5000);
  ASSERT_TRUE(created);
  const DPID childId = SysMessagePlayerId(created->Bytes);
  const auto ready = NextUser(host, 5000);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->From, childId);
  // A broadcast arrives addressed to the receiving player, not to DPID_ALLPLAYERS.
  EXPECT_EQ(ready->To, h);
  ::kill(child, SIGKILL);
  // 137 shows that the child was still running when killed; a failed join or send would have given
  // 1.
  EXPECT_EQ(ExitCode(child), 128 + SIGKILL);
  const auto destroyed = NextSystem(host, DPSYS_DESTROYPLAYERORGROUP, 5000);
  ASSERT_TRUE(destroyed);
  EXPECT_EQ(SysMessagePlayerId(destroyed->Bytes), childId);
}

TEST(DPlayProcesses, TheHostKilledLosesTheSession) {
  const TDPlaySettings settings = loopback::Settings();
  TPipe port;
  const pid_t child = Spawn([&] {
    TDirectPlay dp(settings);
    if (Host(dp, 2) == 0) return 1;
    port.Put(dp.HostPort());
    SleepForever();
    return 0;
  });
  ASSERT_GT(child, 0);
  TDirectPlay client(settings);
  // Here the port travels from child to parent, and Get waits until the child is hosting.
  const DPID id = Join(client, port.Get(), "Gast");
  ASSERT_NE(id, 0u);
  ::kill(child, SIGKILL);
  ExitCode(child);
  EXPECT_TRUE(NextSystem(client, DPSYS_SESSIONLOST, 5000));
}

TEST(DPlayProcesses, FourProcessesHearEachOthersBroadcasts) {
  const TDPlaySettings settings = loopback::Settings();
  constexpr int Clients = 3;
  TPipe ports[Clients];
  pid_t children[Clients];
  for (int i = 0; i < Clients; ++i) {
    children[i] = Spawn([&, i] {
      TDirectPlay dp(settings);
      const DPID id = Join(dp, ports[i].Get(), "Kind" + std::to_string(i));
      if (id == 0) return 1;
      // The host's "los" comes once all have joined; then everyone speaks once.
      for (;;) {
        const auto m = NextUser(dp, 10000);
        if (!m) return 2;
        if (m->Bytes == Bytes("los")) break;
      }
      if (Send(dp, id, DPID_ALLPLAYERS, Bytes("von " + std::to_string(i))) != DP_OK) return 3;
      int heard = 0;
      while (heard < Clients - 1) {
        const auto m = NextUser(dp, 10000);
        if (!m) return 4;
        // "von 0" has five bytes and "los" three, so only the other clients' lines count: two of
        // them with three clients.
        if (m->Bytes.size() == 5 && m->Bytes[0] == 'v' && m->Bytes != Bytes("von " + std::to_string(i))) ++heard;
      }
      return 0;
    });
    ASSERT_GT(children[i], 0);
  }
  TDirectPlay host(settings);
  const DPID h = Host(host, 4);
  for (auto& p : ports) p.Put(host.HostPort());
  // One notice per client must come before "los" goes out, or a late joiner would miss it and exit
  // with 2.
  for (int i = 0; i < Clients; ++i) ASSERT_TRUE(NextSystem(host, DPSYS_CREATEPLAYERORGROUP, 10000)) << i;
  ASSERT_EQ(Send(host, h, DPID_ALLPLAYERS, Bytes("los")), DP_OK);
  // A set counts different texts, so one client heard twice cannot stand in for a silent one.
  std::set<std::vector<uint8_t>> heard;
  while (heard.size() < Clients) {
    const auto m = NextUser(host, 10000);
    ASSERT_TRUE(m);
    heard.insert(m->Bytes);
  }
  // The host object is still alive while this waits, so it can relay what the children have yet to
  // hear. The code names the failed step: 1 join, 2 "los", 3 send, 4 the others' lines.
  for (int i = 0; i < Clients; ++i) EXPECT_EQ(ExitCode(children[i]), 0) << "client " << i;
}
