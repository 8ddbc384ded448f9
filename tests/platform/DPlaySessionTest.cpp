#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "fixtures/LoopbackSession.h"
#include "fixtures/RawPeer.h"
#include "fixtures/TestTime.h"
#include "platform/DPlayFrame.h"
#include "platform/DPlaySessionState.h"

using namespace platform;
using namespace loopback;

namespace {

// Collects the layer's log lines for the duration of a test.
class TLogCapture {
 public:
  TLogCapture() {
    SetDPlayLog([this](const std::string& line) {
      std::lock_guard guard(lock_);
      lines_.push_back(line);
    });
  }
  ~TLogCapture() { SetDPlayLog(nullptr); }
  std::string All() {
    std::lock_guard guard(lock_);
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }
  bool Has(const std::string& part) {
    const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(3));
    for (;;) {
      {
        std::lock_guard guard(lock_);
        for (const auto& l : lines_)
          if (l.find(part) != std::string::npos) return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
};

class DPlaySession : public ::testing::Test {
 protected:
  TDPlaySettings settings = loopback::Settings();
  TLogCapture log;
};

}  // namespace

TEST(DPlaySettingsTest, TheDefaultSearchStaysOnThisMachine) {
  const auto ip = ResolveHost(DefaultDPlaySettings().DiscoveryAddress);
  ASSERT_TRUE(ip);
  EXPECT_TRUE(IsLoopback(*ip));
}

TEST_F(DPlaySession, ADefaultSearchAsksLoopbackOnly) {
  // Only the port differs from the defaults, so the query must arrive here.
  TDPlaySettings s = DefaultDPlaySettings();
  s.DiscoveryPort = settings.DiscoveryPort;
  std::string error;
  TSocket listener = OpenUdp(TNetAddress{LoopbackIp, s.DiscoveryPort}, false, error);
  ASSERT_TRUE(listener.Valid()) << error;
  TDirectPlay finder(s);
  ASSERT_EQ(finder.InitializeConnection(TDPAddress{}, 0), DP_OK);
  finder.EnumSessions(
      Description(4), 0, [](const TDPSessionDesc*, uint32_t&, uint32_t) { return true; }, DPENUMSESSIONS_ASYNC);
  pollfd p{listener.Fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  uint8_t buffer[256];
  TNetAddress from;
  const long n = ReceiveDatagram(listener, buffer, from);
  ASSERT_GT(n, 0);
  EXPECT_TRUE(IsLoopback(from.Ip));
  const auto body = DecodeDatagram(std::span(buffer, static_cast<size_t>(n)));
  ASSERT_TRUE(body);
  EXPECT_TRUE(DecodeEnumQuery(*body));
}

TEST_F(DPlaySession, TheHostListensOnLoopbackWhenTheSearchIsLocal) {
  TDirectPlay host(settings);
  ASSERT_NE(Host(host, 4), 0u);
  EXPECT_NE(host.HostPort(), 0);
  EXPECT_EQ(host.HostAddressText(), "127.0.0.1:" + std::to_string(host.HostPort()));
}

TEST_F(DPlaySession, AClientFindsTheSessionByBroadcastAndJoins) {
  TDirectPlay host(settings), client(settings);
  const DPID hostId = Host(host, 4, "Anna");
  ASSERT_NE(hostId, 0u);
  ASSERT_EQ(client.InitializeConnection(TDPAddress{}, 0), DP_OK);
  std::vector<TDPSessionDesc> found;
  ASSERT_EQ(client.EnumSessions(
                Description(4), 300,
                [&](const TDPSessionDesc* s, uint32_t&, uint32_t flags) {
                  if (s) found.push_back(*s);
                  EXPECT_EQ(s == nullptr, flags == DPESC_TIMEDOUT);
                  return true;
                },
                DPENUMSESSIONS_AVAILABLE),
            DP_OK);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].SessionName, "Zavrana");
  EXPECT_EQ(found[0].dwCurrentPlayers, 1u);
  ASSERT_EQ(client.Open(found[0], DPOPEN_JOIN), DP_OK);
  DPID clientId = 0;
  const TDPName name = Name("Bernd");
  ASSERT_EQ(client.CreatePlayer(clientId, &name, CreateEvent(false, false), "xy", 2, 0), DP_OK);

  const auto created = NextSystem(host, DPSYS_CREATEPLAYERORGROUP);
  ASSERT_TRUE(created);
  const auto decoded = DecodeSysCreatePlayer(created->Bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Id, clientId);
  EXPECT_EQ(SysMessagePlayerId(created->Bytes), clientId);
  EXPECT_EQ(decoded->CurrentPlayers, 2u);
  EXPECT_EQ(decoded->ShortName, "Bernd");
  EXPECT_EQ(decoded->Data, Bytes("xy"));

  TDPName seen;
  ASSERT_EQ(client.GetPlayerName(hostId, seen), DP_OK);
  EXPECT_EQ(seen.ShortName, "Anna");
  TDPSessionDesc desc;
  ASSERT_EQ(client.GetSessionDesc(desc), DP_OK);
  EXPECT_EQ(desc.guidInstance, found[0].guidInstance);

  ASSERT_EQ(Send(client, clientId, hostId, Bytes("hallo")), DP_OK);
  ASSERT_EQ(Send(host, hostId, DPID_ALLPLAYERS, Bytes("servus"), DPSEND_GUARANTEED | DPSEND_ASYNC), DPERR_PENDING);
  const auto atHost = NextUser(host);
  ASSERT_TRUE(atHost);
  EXPECT_EQ(atHost->From, clientId);
  EXPECT_EQ(atHost->To, hostId);
  EXPECT_EQ(atHost->Bytes, Bytes("hallo"));
  const auto atClient = NextUser(client);
  ASSERT_TRUE(atClient);
  EXPECT_EQ(atClient->From, hostId);
  EXPECT_EQ(atClient->To, clientId);
  EXPECT_EQ(atClient->Bytes, Bytes("servus"));
}

TEST_F(DPlaySession, ReceiveReportsTheSizeOfAMessageThatDoesNotFit) {
  TDirectPlay host(settings), client(settings);
  const DPID hostId = Host(host, 2);
  const DPID clientId = Join(client, host.HostPort(), "Bernd");
  ASSERT_NE(clientId, 0u);
  ASSERT_EQ(Send(host, hostId, clientId, std::vector<uint8_t>(4828, 7)), DP_OK);
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(3));
  while (client.QueuedMessages() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  DPID from = 0, to = 0;
  uint8_t small[12];
  uint32_t size = sizeof small;
  ASSERT_EQ(client.Receive(from, to, DPRECEIVE_ALL, small, size), DPERR_BUFFERTOOSMALL);
  EXPECT_EQ(size, 4828u);
  std::vector<uint8_t> big(size);
  ASSERT_EQ(client.Receive(from, to, DPRECEIVE_ALL, big.data(), size), DP_OK);
  EXPECT_EQ(big, std::vector<uint8_t>(4828, 7));
  EXPECT_EQ(client.Receive(from, to, DPRECEIVE_ALL, big.data(), size), DPERR_NOMESSAGES);
}

TEST_F(DPlaySession, FourEndpointsRelayThroughTheHostWithSendersKept) {
  TDirectPlay host(settings), a(settings), b(settings), c(settings);
  const DPID h = Host(host, 4);
  const DPID ia = Join(a, host.HostPort(), "A");
  const DPID ib = Join(b, host.HostPort(), "B");
  const DPID ic = Join(c, host.HostPort(), "C");
  ASSERT_TRUE(h && ia && ib && ic);
  // A learns of B and C as they join, before any of their messages.
  for (DPID expected : {ib, ic}) {
    const auto m = Next(a);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->SysType(), DPSYS_CREATEPLAYERORGROUP);
    EXPECT_EQ(SysMessagePlayerId(m->Bytes), expected);
  }
  // B may only address C once it has heard of C.
  const auto cAtB = NextSystem(b, DPSYS_CREATEPLAYERORGROUP);
  ASSERT_TRUE(cAtB);
  EXPECT_EQ(SysMessagePlayerId(cAtB->Bytes), ic);
  ASSERT_EQ(Send(a, ia, DPID_ALLPLAYERS, Bytes("an alle")), DP_OK);
  ASSERT_EQ(Send(b, ib, ic, Bytes("nur C")), DP_OK);
  for (TDirectPlay* dp : {&host, &b, &c}) {
    const auto m = NextUser(*dp);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->From, ia);
    EXPECT_EQ(m->Bytes, Bytes("an alle"));
  }
  const auto direct = NextUser(c);
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->From, ib);
  EXPECT_EQ(direct->To, ic);
  EXPECT_FALSE(NextUser(a, 200)) << "a broadcast never comes back to its sender";
  EXPECT_FALSE(NextUser(b, 50));
  EXPECT_FALSE(NextUser(host, 50));
}

TEST_F(DPlaySession, TenThousandMessagesOfMixedSizesArriveInOrder) {
  // Megabytes at once, far past what a player sends: the order is what counts here.
  settings.MemberFramesPerSecond = settings.MemberBytesPerSecond = 0;
  TDirectPlay host(settings), a(settings), b(settings);
  const DPID h = Host(host, 3);
  const DPID ia = Join(a, host.HostPort(), "A");
  const DPID ib = Join(b, host.HostPort(), "B");
  ASSERT_TRUE(h && ia && ib);
  while (Next(a, 100)) {}
  constexpr uint32_t Count = 10000;
  auto message = [](uint32_t i) {
    std::vector<uint8_t> m((i * 7919u) % 4900u);
    for (size_t k = 0; k < m.size(); ++k) m[k] = static_cast<uint8_t>(i + k);
    return m;
  };
  std::thread sender([&] {
    for (uint32_t i = 0; i < Count; ++i) Send(a, ia, ib, message(i), DPSEND_GUARANTEED | DPSEND_ASYNC);
  });
  uint32_t received = 0;
  for (; received < Count; ++received) {
    const auto m = NextUser(b, static_cast<uint32_t>(Scaled(std::chrono::seconds(10)).count()));
    if (!m) break;
    ASSERT_EQ(m->From, ia);
    ASSERT_EQ(m->Bytes, message(received)) << "message " << received;
  }
  sender.join();
  EXPECT_EQ(received, Count) << log.All();
}

TEST_F(DPlaySession, AFullSessionAndAWrongApplicationAreRefused) {
  TDirectPlay host(settings), first(settings), second(settings), stranger(settings);
  ASSERT_NE(Host(host, 2), 0u);
  ASSERT_NE(Join(first, host.HostPort(), "A"), 0u);

  EXPECT_TRUE(Find(second, host.HostPort(), App(), DPENUMSESSIONS_AVAILABLE, 300).empty())
      << "a full session is not offered as available";
  const auto found = Find(second, host.HostPort(), App(), DPENUMSESSIONS_ALL);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(second.Open(found[0], DPOPEN_JOIN), DPERR_NONEWPLAYERS);
  EXPECT_TRUE(log.Has("The session is full"));

  const auto any = Find(stranger, host.HostPort(), TGuid{}, DPENUMSESSIONS_ALL);
  ASSERT_EQ(any.size(), 1u);
  TDPSessionDesc wrong = any[0];
  wrong.guidApplication = App(2);
  EXPECT_EQ(stranger.Open(wrong, DPOPEN_JOIN), DPERR_WRONGAPPLICATION);
  EXPECT_TRUE(log.Has(DirectPlayErrorText(DPERR_WRONGAPPLICATION)));
  EXPECT_TRUE(Find(stranger, host.HostPort(), App(2), DPENUMSESSIONS_ALL, 300).empty())
      << "the search filters by application";
}

TEST_F(DPlaySession, ALeavingClientBecomesDestroyPlayerEverywhereAndSendsToItAreDropped) {
  TDirectPlay host(settings), stays(settings);
  const DPID h = Host(host, 4);
  const DPID s = Join(stays, host.HostPort(), "Bleibt");
  DPID gone = 0;
  {
    TDirectPlay leaves(settings);
    gone = Join(leaves, host.HostPort(), "Geht");
    ASSERT_NE(gone, 0u);
  }
  for (TDirectPlay* dp : {&host, &stays}) {
    const auto m = NextSystem(*dp, DPSYS_DESTROYPLAYERORGROUP);
    ASSERT_TRUE(m);
    EXPECT_EQ(SysMessagePlayerId(m->Bytes), gone);
  }
  EXPECT_EQ(Send(host, h, gone, Bytes("zu spaet")), DP_OK);
  EXPECT_EQ(Send(stays, s, gone, Bytes("zu spaet"), DPSEND_ASYNC), DPERR_PENDING);
  EXPECT_EQ(Send(stays, s, 0x7777, Bytes("niemand")), DPERR_INVALIDPLAYER);
  TDPName name;
  EXPECT_EQ(host.GetPlayerName(gone, name), DPERR_INVALIDPLAYER);
}

TEST_F(DPlaySession, TheHostGoingAwayLosesTheSession) {
  TDirectPlay client(settings);
  DPID id = 0;
  {
    TDirectPlay host(settings);
    ASSERT_NE(Host(host, 2), 0u);
    id = Join(client, host.HostPort(), "A");
    ASSERT_NE(id, 0u);
  }
  const auto lost = NextSystem(client, DPSYS_SESSIONLOST);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->Bytes.size(), 4u);
  EXPECT_EQ(Send(client, id, DPID_ALLPLAYERS, Bytes("hallo?")), DPERR_SESSIONLOST);
}

TEST_F(DPlaySession, ASilentPeerIsDroppedAfterTheSilenceTime) {
  // Long beside the heartbeats, so that a busy machine stalling the quiet member's
  // heartbeats does not drop it; the silent peer is dropped however long it is.
  settings.SilenceMs = static_cast<uint32_t>(Scaled(std::chrono::milliseconds(2000)).count());
  TDirectPlay host(settings), quiet(settings);
  const DPID h = Host(host, 4);
  const DPID q = Join(quiet, host.HostPort(), "Leise");
  ASSERT_TRUE(h && q);
  ASSERT_TRUE(NextSystem(host, DPSYS_CREATEPLAYERORGROUP));
  const auto spoke = std::chrono::steady_clock::now();
  TRawPeer peer(host.HostPort());
  peer.Write(EncodeFrame(THello{App(), TGuid{}, ""}));
  peer.Write(EncodeFrame(TCreatePlayerRequest{"Stumm", {}}));
  const auto created = NextSystem(host, DPSYS_CREATEPLAYERORGROUP);
  ASSERT_TRUE(created);
  const auto destroyed = NextSystem(host, DPSYS_DESTROYPLAYERORGROUP, settings.SilenceMs + 3000);
  ASSERT_TRUE(destroyed);
  EXPECT_GE(std::chrono::steady_clock::now() - spoke, std::chrono::milliseconds(settings.SilenceMs));
  EXPECT_EQ(SysMessagePlayerId(destroyed->Bytes), SysMessagePlayerId(created->Bytes));
  EXPECT_TRUE(log.Has("seit " + std::to_string(settings.SilenceMs) + " ms stumm"));
  // The quiet member has said nothing since before the silent one came, longer
  // than the silence time by now: its heartbeats answered for it, and it stays.
  ASSERT_EQ(Send(quiet, q, h, Bytes("noch hier")), DP_OK);
  const auto m = NextUser(host);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->From, q);
}

TEST_F(DPlaySession, AClientThatLeavesItsQueueFullDoesNotTakeTheHostForSilent) {
  // The game reads nothing for longer than the silence time (a long load, a busy
  // machine) while the host goes on sending: the link is not read then, which is
  // no silence of the host's.
  settings.MemberFramesPerSecond = settings.MemberBytesPerSecond = 0;
  settings.SilenceMs = static_cast<uint32_t>(Scaled(std::chrono::milliseconds(1500)).count());
  TDirectPlay host(settings), client(settings);
  const DPID h = Host(host, 2);
  const DPID c = Join(client, host.HostPort(), "A");
  ASSERT_TRUE(h && c);
  while (Next(client, 100)) {}
  const uint32_t count = static_cast<uint32_t>(MaxQueuedRecords) + 2000;
  for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(Send(host, h, c, Bytes("x"), DPSEND_GUARANTEED), DP_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(settings.SilenceMs * 2));
  uint32_t received = 0;
  while (received < count && NextUser(client, static_cast<uint32_t>(Scaled(std::chrono::seconds(3)).count()))) ++received;
  EXPECT_EQ(received, count) << log.All();
  EXPECT_FALSE(NextSystem(client, DPSYS_SESSIONLOST, 100)) << log.All();
  EXPECT_EQ(Send(client, c, h, Bytes("noch hier")), DP_OK);
}

TEST_F(DPlaySession, HostileFramesCloseOnlyTheirConnection) {
  TDirectPlay host(settings), client(settings);
  const DPID h = Host(host, 8);
  const DPID c = Join(client, host.HostPort(), "Ehrlich");
  ASSERT_TRUE(h && c);
  const auto hello = EncodeFrame(THello{App(), TGuid{}, ""});
  auto truncatedHello = hello;
  truncatedHello.resize(hello.size() - 3);
  truncatedHello[0] = static_cast<uint8_t>(truncatedHello.size() - 4);
  auto spoofed = hello;
  const auto create = EncodeFrame(TCreatePlayerRequest{"Falsch", {}});
  const auto impostor = EncodeFrame(TUserMessage{c, h, Bytes("ich bin Ehrlich")});
  spoofed.insert(spoofed.end(), create.begin(), create.end());
  spoofed.insert(spoofed.end(), impostor.begin(), impostor.end());
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const TCase cases[] = {
      {"oversized length", {0xF0, 0xFF, 0xFF, 0x7F, 0x5A}, "über dem Höchstwert"},
      {"garbage", std::vector<uint8_t>(40, 0x33), "über dem Höchstwert"},
      {"truncated handshake", truncatedHello, "fehlerhafte Anmeldung"},
      {"message before the handshake", impostor, "vor der Anmeldung"},
      {"sender of another connection", spoofed, "fremden Absender"},
  };
  for (const auto& k : cases) {
    TRawPeer peer(host.HostPort());
    peer.Write(k.bytes);
    EXPECT_TRUE(peer.ClosedByPeer()) << k.name;
    EXPECT_TRUE(log.Has(k.reason)) << k.name;
  }
  ASSERT_EQ(Send(client, c, h, Bytes("noch da")), DP_OK);
  const auto m = NextUser(host);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->From, c);
  EXPECT_EQ(m->Bytes, Bytes("noch da"));
}

TEST_F(DPlaySession, SendsAreCheckedBeforeTheyLeave) {
  TDirectPlay host(settings);
  const DPID h = Host(host, 2);
  std::vector<uint8_t> tooBig(DPMaxMessageSize + 1);
  EXPECT_EQ(Send(host, h, DPID_ALLPLAYERS, tooBig), DPERR_SENDTOOBIG);
  EXPECT_EQ(Send(host, h + 1, DPID_ALLPLAYERS, Bytes("x")), DPERR_INVALIDPLAYER);
  DPID second = 0;
  const TDPName name = Name("Zwei");
  EXPECT_EQ(host.CreatePlayer(second, &name, nullptr, nullptr, 0, 0), DPERR_CANTCREATEPLAYER);
  TDirectPlay idle(settings);
  EXPECT_EQ(Send(idle, 1, 0, Bytes("x")), DPERR_INVALIDOBJECT);
}

TEST(DPlayAddressTest, AHostTextMayCarryAPort) {
  struct TCase {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  };
  const TCase cases[] = {
      {"", true, "", 0},
      {"127.0.0.1", true, "127.0.0.1", 0},
      {"localhost:47400", true, "localhost", 47400},
      {"127.0.0.1:", false, "", 0},
      {"127.0.0.1:70000", false, "", 0},
      {"127.0.0.1:12x", false, "", 0},
  };
  for (const auto& c : cases) {
    const auto address = ParseHostAddress(c.text);
    ASSERT_EQ(address.has_value(), c.ok) << c.text;
    if (!address) continue;
    EXPECT_EQ(address->Host, c.host) << c.text;
    EXPECT_EQ(address->Port, c.port) << c.text;
  }
}

// Each address may leave only a few connections without a handshake, and one
// address (or eight) holding the host's whole limit still leaves room for a
// player from another.
TEST_F(DPlaySession, ConnectionsThatNeverShakeHandsAreLimitedPerAddress) {
  struct TCase {
    const char* What;
    int Addresses;  // 127.0.0.2 onwards
    int Each;
  };
  for (const TCase& c : {TCase{"one address, 40 connections", 1, 40}, TCase{"four addresses, 9 each", 4, 9},
                         TCase{"32 addresses, one each", 32, 1}}) {
    TDirectPlay host(settings), joiner(settings);
    ASSERT_NE(Host(host, 4), 0u);
    std::vector<std::unique_ptr<TRawPeer>> idle;
    for (int a = 0; a < c.Addresses; ++a)
      for (int i = 0; i < c.Each; ++i)
        idle.push_back(std::make_unique<TRawPeer>(host.HostPort(), LoopbackIp + 1 + static_cast<uint32_t>(a)));
    if (c.Each > dplay::MaxPendingPerAddress) {
      // The ninth of an address is refused; the first eight wait.
      EXPECT_TRUE(idle[dplay::MaxPendingPerAddress]->ClosedByPeer()) << c.What;
      EXPECT_TRUE(log.Has("zu viele Verbindungen ohne Anmeldung von dieser Adresse")) << c.What;
      EXPECT_FALSE(idle[dplay::MaxPendingPerAddress - 1]->ClosedByPeer(100)) << c.What;
    }
    EXPECT_NE(Join(joiner, host.HostPort(), "Echt"), 0u) << c.What;
  }
}

// A connection refused again and again is reported once.
TEST_F(DPlaySession, RefusalsAreReportedOncePerSenderAndReason) {
  TDirectPlay host(settings);
  const DPID h = Host(host, 4);
  TRawPeer peer(host.HostPort());
  const DPID p = peer.JoinAs("Laut");
  ASSERT_TRUE(h && p);
  for (int i = 0; i < 1000; ++i) peer.Write(EncodeFrame(TUserMessage{p, 0x7777, Bytes("wohin")}));
  std::vector<std::unique_ptr<TRawPeer>> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(std::make_unique<TRawPeer>(host.HostPort(), LoopbackIp + 1));
  peer.Write(EncodeFrame(TUserMessage{p, h, Bytes("zuletzt")}));
  const auto last = NextUser(host);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Bytes, Bytes("zuletzt"));
  EXPECT_TRUE(crowd.back()->ClosedByPeer());
  const std::string all = log.All();
  const auto count = [&](const std::string& part) {
    size_t n = 0;
    for (size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("unbekannten Spieler"), 1u) << all;
  EXPECT_EQ(count("von dieser Adresse"), 1u) << all;
}

namespace {

// The process's resident memory, in bytes.
size_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f != nullptr) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

TEST_F(DPlaySession, AMemberFloodingTheHostIsDroppedAndItsQueueStaysBounded) {
  // The queue's own bound, behind the bound of what a member may send.
  settings.MemberFramesPerSecond = settings.MemberBytesPerSecond = 0;
  TDirectPlay host(settings), client(settings);
  const DPID h = Host(host, 4);
  const DPID c = Join(client, host.HostPort(), "Ehrlich");
  TRawPeer peer(host.HostPort());
  const DPID p = peer.JoinAs("Flut");
  ASSERT_TRUE(h && c && p);
  const size_t before = ResidentBytes();
  // Records of the largest size with a code nobody knows; the host's program
  // reads none of them meanwhile.
  std::vector<uint8_t> record(DPMaxMessageSize, 0x5A);
  const auto frame = EncodeFrame(TUserMessage{p, h, record});
  int32_t sent = 0;
  while (sent < 20000 && peer.Write(frame)) ++sent;
  EXPECT_LT(sent, 20000);
  EXPECT_TRUE(peer.ClosedByPeer());
  EXPECT_TRUE(log.Has("sendet mehr, als das Programm annehmen kann"));
  EXPECT_LE(host.QueuedBytes(), size_t{(8u << 20) + 4096});  // and the notice of its leaving
  EXPECT_LT(ResidentBytes(), before + (64u << 20));
  // The honest member is heard as before, once the flood's queue is read.
  ASSERT_EQ(Send(client, c, h, Bytes("noch da")), DP_OK);
  std::optional<TReceived> m;
  while ((m = NextUser(host)) && m->From == p) {}
  ASSERT_TRUE(m);
  EXPECT_EQ(m->From, c);
}

// Joining held off: 32 connections (as many as may wait for a handshake) trickle
// a frame of 1,000 bytes a byte at a time, every byte news and none the end of a
// handshake; three members said hello and keep sending heartbeats but create no
// player, each holding one of the session's four seats. At the reply time the
// host drops them all, and a real player gets in.
TEST_F(DPlaySession, HandshakesAndSeatsWithoutAPlayerEndAtTheReplyTime) {
  settings.ReplyTimeoutMs = 300;
  TDirectPlay host(settings), joiner(settings);
  ASSERT_NE(Host(host, 4), 0u);
  std::vector<std::unique_ptr<TRawPeer>> trickle, idle;
  const auto start = std::chrono::steady_clock::now();  // before any peer's clock starts
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<TRawPeer>(host.HostPort()));
    idle.back()->Write(EncodeFrame(THello{App(), TGuid{}, ""}));
    ASSERT_TRUE(idle.back()->NextFrame(TFrameKind::Welcome)) << i;
  }
  for (int i = 0; i < 32; ++i) {
    trickle.push_back(std::make_unique<TRawPeer>(host.HostPort()));
    trickle.back()->Write({0xE8, 0x03, 0x00, 0x00});
  }
  size_t open = 1;
  for (int round = 0; open > 0 && round < 200; ++round) {
    open = 0;
    for (auto& peer : trickle) open += peer->Write({0x01}) ? 1 : 0;
    for (auto& peer : idle) open += peer->Write(EncodeHeartbeat()) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(open, 0u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_TRUE(log.Has("nicht rechtzeitig angemeldet"));
  EXPECT_TRUE(log.Has("hat nicht rechtzeitig einen Spieler angelegt"));
  EXPECT_NE(Join(joiner, host.HostPort(), "Echt"), 0u);
}

TEST_F(DPlaySession, TheRelayPassesOnOnlyWhatItsFilterLets) {
  TDirectPlay host(settings), client(settings);
  const DPID h = Host(host, 4);
  const DPID c = Join(client, host.HostPort(), "Ehrlich");
  host.SetRelayFilter([](std::span<const uint8_t> bytes) { return !bytes.empty() && bytes[0] == 0; });
  TRawPeer peer(host.HostPort());
  const DPID p = peer.JoinAs("Falsch");
  ASSERT_TRUE(h && c && p);
  ASSERT_TRUE(NextSystem(client, DPSYS_CREATEPLAYERORGROUP));
  const std::vector<uint8_t> demolition = {109, 0, 0, 0, 1, 0, 0, 0};
  const std::vector<uint8_t> chat = {0, 0, 0, 0, 'h', 'i', 0, 0};
  peer.Write(EncodeFrame(TUserMessage{p, DPID_ALLPLAYERS, demolition}));
  peer.Write(EncodeFrame(TUserMessage{p, c, demolition}));
  peer.Write(EncodeFrame(TUserMessage{p, DPID_ALLPLAYERS, chat}));
  // The host hears all it was sent; the client only the chat.
  const auto first = NextUser(host);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Bytes, demolition);
  const auto second = NextUser(host);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Bytes, chat);
  const auto heard = NextUser(client);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->Bytes, chat);
  EXPECT_FALSE(NextUser(client, 200));
}

namespace {

// `text` sent from one endpoint's player to another's is the next message there.
void ExpectPasses(TDirectPlay& sender, DPID from, DPID to, TDirectPlay& receiver, const std::string& text) {
  ASSERT_EQ(Send(sender, from, to, Bytes(text)), DP_OK);
  const auto heard = NextUser(receiver);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->Bytes, Bytes(text));
}

// A host, an honest client and a raw peer that joined as a player.
struct TTrio {
  TDirectPlay host, client;
  DPID h = 0, c = 0, p = 0;
  std::unique_ptr<TRawPeer> peer;
  TTrio(const TDPlaySettings& settings, const std::string& peerName) : host(settings), client(settings) {
    h = Host(host, 4);
    c = Join(client, host.HostPort(), "Ehrlich");
    peer = std::make_unique<TRawPeer>(host.HostPort());
    p = peer->JoinAs(peerName);
  }
  bool Ready() const { return h && c && p; }
};

}  // namespace

// A member sending fast keeps its own line: the host's program takes one message
// of each member in turn, so an honest member's answer waits behind at most one
// of the flood's, not behind all of it.
TEST_F(DPlaySession, TheHostTakesEachMembersMessagesInTurn) {
  TTrio trio(settings, "Flut");
  ASSERT_TRUE(trio.Ready());
  auto& [host, client, h, c, p, peer] = trio;
  while (Next(host, 200)) {}
  const std::vector<uint8_t> record(512, 0x5A);
  for (int i = 0; i < 5000; ++i) peer->Write(EncodeFrame(TUserMessage{p, h, record}));
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(5));
  while (host.QueuedMessages() < 5000 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(Send(client, c, h, Bytes("Schritt fertig")), DP_OK);
  while (host.QueuedMessages() < 5001 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  int before = 0;
  std::optional<TReceived> m;
  while ((m = NextUser(host)) && m->From != c) ++before;
  ASSERT_TRUE(m);
  EXPECT_LE(before, 1);
  // Each member's own messages keep their order.
  for (int i = 0; i < 4999 - before; ++i) {
    m = NextUser(host);
    ASSERT_TRUE(m && m->From == p && m->Bytes == record) << i;
  }
}

// A member's messages to another wait at the receiver counted against the
// sender: a sender whose receiver does not keep up is dropped, not the receiver.
TEST_F(DPlaySession, WhatAMemberSendsToAnotherCountsAgainstTheSender) {
  // The relay's own bound, behind the bound of what a member may send.
  settings.MemberFramesPerSecond = settings.MemberBytesPerSecond = 0;
  TTrio trio(settings, "Plauder");
  ASSERT_TRUE(trio.Ready());
  auto& [host, client, h, c, p, peer] = trio;
  // The client's program reads nothing meanwhile, as one busy with a step.
  const std::vector<uint8_t> chat(16 * 1024, 'x');
  int sent = 0;
  while (sent < 4000 && peer->Write(EncodeFrame(TUserMessage{p, c, chat}))) ++sent;
  EXPECT_LT(sent, 4000);
  EXPECT_TRUE(peer->ClosedByPeer());
  EXPECT_TRUE(log.Has("sendet den anderen mehr, als sie annehmen"));
  EXPECT_EQ(log.All().find("liest seine Nachrichten nicht"), std::string::npos) << log.All();
  // The client is still in the session and hears the host once it reads again,
  // after what of the sender's it was still given.
  ASSERT_EQ(Send(host, h, c, Bytes("noch da")), DP_OK);
  std::optional<TReceived> m;
  while ((m = NextUser(client)) && m->From == p) {}
  ASSERT_TRUE(m);
  EXPECT_EQ(m->From, h);
  EXPECT_EQ(m->Bytes, Bytes("noch da"));
}

// A session closed to newcomers (a game that has started) refuses a stranger's
// hello, and a member that has no player yet gets none.
TEST_F(DPlaySession, AClosedSessionTakesNoNewConnectionAndNoNewPlayer) {
  TDirectPlay host(settings), client(settings), late(settings);
  const DPID h = Host(host, 4);
  const DPID c = Join(client, host.HostPort(), "Ehrlich");
  ASSERT_TRUE(h && c);
  TRawPeer early(host.HostPort());
  early.Write(EncodeFrame(THello{App(), TGuid{}, ""}));
  ASSERT_TRUE(early.NextFrame(TFrameKind::Welcome));
  TDPSessionDesc session;
  ASSERT_EQ(host.GetSessionDesc(session), DP_OK);
  session.dwFlags |= DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED;
  ASSERT_EQ(host.SetSessionDesc(session, 0), DP_OK);
  HRESULT result = DP_OK;
  EXPECT_EQ(Join(late, host.HostPort(), "Fremd", &result), 0u);
  EXPECT_NE(result, DP_OK);
  early.Write(EncodeFrame(TCreatePlayerRequest{"Fremd", {}}));
  const auto body = early.NextFrame(TFrameKind::PlayerCreated);
  ASSERT_TRUE(body);
  EXPECT_EQ(DecodePlayerCreated(*body)->Result, DPERR_NONEWPLAYERS);
  // The players already in play on.
  ExpectPasses(client, c, h, host, "weiter");
}

// The host puts a member out: the member loses the session, the others hear that
// its player left, as when it goes itself.
TEST_F(DPlaySession, TheHostPutsAPlayerOutAsOneWhoLeft) {
  TDirectPlay host(settings), stuck(settings), other(settings);
  const DPID h = Host(host, 4);
  const DPID s = Join(stuck, host.HostPort(), "Stumm");
  const DPID o = Join(other, host.HostPort(), "Wach");
  ASSERT_TRUE(h && s && o);
  EXPECT_EQ(host.DestroyPlayer(h, "test"), DPERR_INVALIDPLAYER);  // not its own
  ASSERT_EQ(host.DestroyPlayer(s, "no answer"), DP_OK);
  EXPECT_TRUE(NextSystem(stuck, DPSYS_SESSIONLOST));
  for (TDirectPlay* dp : {&host, &other}) {
    const auto left = NextSystem(*dp, DPSYS_DESTROYPLAYERORGROUP);
    ASSERT_TRUE(left);
    EXPECT_EQ(SysMessagePlayerId(left->Bytes), s);
  }
  EXPECT_TRUE(log.Has("no answer"));
  EXPECT_EQ(other.DestroyPlayer(h, "x"), DPERR_ACCESSDENIED);
}

// Chat one member floods another with: the host passes on what a person could
// type and drops the rest, and says so once.
TEST_F(DPlaySession, RelayedChatIsBoundToTheRateAPersonTypes) {
  TTrio trio(settings, "Plapper");
  ASSERT_TRUE(trio.Ready());
  auto& [host, client, h, c, p, peer] = trio;
  host.SetRelayFilter([](std::span<const uint8_t> bytes) { return !bytes.empty() && bytes[0] == 0; });
  while (Next(client, 100)) {}
  const std::vector<uint8_t> chat = {0, 0, 0, 0, 'a', 0, 0, 0};
  for (int i = 0; i < 500; ++i) peer->Write(EncodeFrame(TUserMessage{p, c, chat}));
  peer->Write(EncodeFrame(TUserMessage{p, h, Bytes("fertig")}));
  std::optional<TReceived> m;
  while ((m = NextUser(host)) && m->Bytes != Bytes("fertig")) {}
  ASSERT_TRUE(m);  // everything before it has been routed
  size_t heard = 0;
  while (NextUser(client, 200)) ++heard;
  EXPECT_GE(heard, 1u);
  EXPECT_LE(heard, settings.RelayedBurst + 2u);
  EXPECT_TRUE(log.Has("Chat schneller, als ein Mensch tippt, verworfen"));
  // A second later the sender may say something again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  peer->Write(EncodeFrame(TUserMessage{p, c, chat}));
  const auto again = NextUser(client);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Bytes, chat);
}

// The host's own frames to a member never wait behind what other members sent
// on to it: with megabytes of relayed chat waiting for a member that reads
// nothing, the host's next message is on the wire before the rest of that chat.
TEST_F(DPlaySession, TheHostsOwnFramesGoOutBeforeRelayedOnes) {
  settings.RelayedPerSecond = settings.MemberFramesPerSecond = settings.MemberBytesPerSecond = 0;
  TTrio trio(settings, "Plapper");
  ASSERT_TRUE(trio.Ready());
  auto& [host, client, h, c, p, peer] = trio;
  // A member whose kernel takes little: what waits for it waits at the host.
  TRawPeer busy(host.HostPort(), LoopbackIp, 64 * 1024);
  const DPID b = busy.JoinAs("Beschaeftigt");
  ASSERT_NE(b, 0u);
  std::vector<uint8_t> chat(16 * 1024, 'x');
  chat[0] = 0;
  // 8 MB: more than the kernel holds for a reader that reads nothing, less than
  // the host lets wait for one sender.
  constexpr int Flood = 500;
  for (int i = 0; i < Flood; ++i) ASSERT_TRUE(peer->Write(EncodeFrame(TUserMessage{p, b, chat}))) << i;
  peer->Write(EncodeFrame(TUserMessage{p, h, Bytes("fertig")}));
  std::optional<TReceived> m;
  while ((m = NextUser(host)) && m->Bytes != Bytes("fertig")) {}
  ASSERT_TRUE(m);  // the flood has been routed
  ASSERT_EQ(Send(host, h, b, Bytes("los")), DP_OK);
  int before = 0, after = 0;
  bool go = false;
  std::vector<uint8_t> body;
  while (before + after < Flood || !go) {
    if (busy.Read(body, Scaled(std::chrono::milliseconds(3000)).count()) != TRawPeer::TRead::Frame) break;
    const auto message = FrameKindOf(body) == static_cast<uint8_t>(TFrameKind::UserMessage) ? DecodeUserMessage(body)
                                                                                           : std::nullopt;
    if (!message) continue;
    if (message->From == h) {
      EXPECT_EQ(message->Bytes, Bytes("los"));
      go = true;
    } else {
      ++(go ? after : before);
    }
  }
  EXPECT_TRUE(go);
  EXPECT_EQ(before + after, Flood);
  // What the kernel had taken stays ahead; the host's own line passed the rest.
  EXPECT_GE(after, Flood / 4) << before << " before the go";
}

// Every frame a member sends costs the host its time, those its program never
// sees too: a member that sends more than a player's game does is put out,
// whatever the frames are.
TEST_F(DPlaySession, AMemberSendingMoreThanAPlayerIsPutOutWhateverItSends) {
  settings.MemberFramesPerSecond = 500;
  settings.MemberBytesPerSecond = 256 * 1024;
  struct TCase {
    const char* What;
    std::vector<uint8_t> (*Frame)(DPID p, DPID h);
  };
  const TCase cases[] = {
      {"heartbeats", [](DPID, DPID) { return EncodeHeartbeat(); }},
      {"records to nobody", [](DPID p, DPID) { return EncodeFrame(TUserMessage{p, 0x7777, Bytes("wohin")}); }},
      {"small records to the host", [](DPID p, DPID h) { return EncodeFrame(TUserMessage{p, h, Bytes("12345678")}); }},
      {"records of 16 KB to the host",
       [](DPID p, DPID h) { return EncodeFrame(TUserMessage{p, h, std::vector<uint8_t>(16 * 1024, 0x5A)}); }},
  };
  for (const TCase& c : cases) {
    TLogCapture caseLog;
    TTrio trio(settings, "Flut");
    ASSERT_TRUE(trio.Ready()) << c.What;
    const auto frame = c.Frame(trio.p, trio.h);
    // Ten seconds' worth at once: far past what the host lets a member send.
    for (int i = 0; i < 5000 && trio.peer->Write(frame); ++i) {}
    EXPECT_TRUE(trio.peer->ClosedByPeer()) << c.What;
    EXPECT_TRUE(caseLog.Has("sendet mehr als ein Spieler")) << c.What;
    // The honest member stays, heard once the flood's queue is read.
    ASSERT_EQ(Send(trio.client, trio.c, trio.h, Bytes("noch da")), DP_OK) << c.What;
    std::optional<TReceived> m;
    while ((m = NextUser(trio.host)) && m->From == trio.p) {}
    ASSERT_TRUE(m) << c.What;
    EXPECT_EQ(m->Bytes, Bytes("noch da")) << c.What;
  }
}

namespace {

// Connections that never shake hands, one from each of `count` loopback
// addresses from 127.0.0.2 on, each opened again as soon as the host closes it,
// until stopped.
class TCrowd {
 public:
  TCrowd(uint16_t port, int count) : port_(port) {
    for (int i = 0; i < count; ++i) sockets_.push_back(Open(LoopbackIp + 1 + static_cast<uint32_t>(i)));
    thread_ = std::thread([this, count] {
      std::vector<pollfd> fds(static_cast<size_t>(count));
      const auto end = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(20));
      while (!stop_ && std::chrono::steady_clock::now() < end) {
        for (size_t i = 0; i < fds.size(); ++i) fds[i] = pollfd{sockets_[i].Fd(), POLLIN, 0};
        ::poll(fds.data(), fds.size(), 5);
        for (size_t i = 0; i < fds.size(); ++i) {
          if (fds[i].revents == 0) continue;
          uint8_t buffer[256];
          if (ReceiveSome(sockets_[i], buffer) == -2) continue;
          sockets_[i] = Open(LoopbackIp + 1 + static_cast<uint32_t>(i));
          ++reopened_;
        }
      }
    });
  }
  ~TCrowd() {
    stop_ = true;
    thread_.join();
  }
  long Reopened() const { return reopened_; }

 private:
  TSocket Open(uint32_t from) const { return ConnectFrom(port_, from); }
  uint16_t port_;
  std::vector<TSocket> sockets_;
  std::atomic<bool> stop_{false};
  std::atomic<long> reopened_{0};
  std::thread thread_;
};

}  // namespace

// Many addresses each keep one connection open without a handshake and open it
// again whenever it is closed: a player's join still gets in at once, and each
// address's connections that gave way are reported once.
TEST_F(DPlaySession, AJoinGetsInPastACrowdOfAddressesThatNeverShakeHands) {
  for (const int addresses : {64, 200}) {
    TLogCapture crowdLog;
    TDirectPlay host(settings), joiner(settings);
    ASSERT_NE(Host(host, 4), 0u);
    TCrowd crowd(host.HostPort(), addresses);
    const auto begin = std::chrono::steady_clock::now();
    while (crowd.Reopened() < 4 * addresses && std::chrono::steady_clock::now() - begin < Scaled(std::chrono::seconds(5)))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(crowd.Reopened(), 4 * addresses) << addresses << ": the crowd did not press on";
    const auto start = std::chrono::steady_clock::now();
    HRESULT why = 0;
    if (Join(joiner, host.HostPort(), "Echt", &why) == 0u) {
      std::istringstream all(crowdLog.All());
      std::string mine;
      for (std::string line; std::getline(all, line);)
        if (line.rfind("127.0.0.1:", 0) == 0) mine += line + "\n";
      ADD_FAILURE() << addresses << " hr=" << std::hex << why << "\n" << mine;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, Scaled(std::chrono::milliseconds(1500))) << addresses;
    // Each address's connections that gave way, or waited in vain, are one line.
    std::map<std::string, int> lines;
    std::istringstream all(crowdLog.All());
    for (std::string line; std::getline(all, line);)
      if (line.find("Platz gemacht") != std::string::npos || line.find("nicht rechtzeitig angemeldet") != std::string::npos) ++lines[line];
    for (const auto& [line, count] : lines) EXPECT_EQ(count, 1) << addresses << ": " << line;
    EXPECT_LE(lines.size(), 2u * (static_cast<size_t>(addresses) + 1)) << addresses;
  }
}
