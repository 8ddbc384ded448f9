/*
 * Drives a TDPlayer against a real hosted session in the same process and checks what its handlers
 * receive, how failing sends are reported and how it is torn down. The fixture hosts, finds and
 * joins a session, hands the open endpoint to the component and creates the player Bernd, so each
 * test starts connected. Received messages cross threads: the handlers run only while the test's
 * thread processes its messages, so the tests pump instead of just waiting. Errors land in two
 * lists through DPlayerOutcalls, which SetUp binds and TearDown unbinds.
 */
#include "multiplayer/DXPlayAS.h"

#include <gtest/gtest.h>

#include "fixtures/LoopbackSession.h"
#include "fixtures/TestTime.h"
#include "multiplayer/DPlayerOutcalls.h"
#include "multiplayer/SessionResultText.h"
#include "platform/Exceptions.h"
#include "platform/Messages.h"

using namespace platform;
using namespace loopback;

namespace {

// At namespace scope because the lambdas that fill the two lists capture nothing; SetUp clears
// them, so no test sees another's errors.
std::vector<std::string> FatalErrors;
std::vector<std::string> HandlerErrors;

struct TSeen {
  DPID Sender = 0;
  DPID Receiver = 0;
  std::vector<uint8_t> Bytes;
};

// Pumps the main thread's messages until the condition holds or time is up.
bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::milliseconds(timeoutMs));
  // The condition is tested before the clock, so one that already holds succeeds without pumping,
  // even with a timeout of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    WaitMessage(10);
    ProcessMessages();
  }
  return true;
}

class DXPlayAS : public ::testing::Test {
 protected:
  void SetUp() override {
    // A call still queued from an earlier test would otherwise run during this test's pumping.
    DiscardMessages();
    FatalErrors.clear();
    HandlerErrors.clear();
    DPlayerOutcalls.FatalNetworkError = [](const std::string& m) { FatalErrors.push_back(m); };
    DPlayerOutcalls.ReportHandlerError = [](const std::string& m) { HandlerErrors.push_back(m); };
    hostId = Host(host, 4, "Anna");
    ASSERT_NE(hostId, 0u);
    player = std::make_unique<TDPlayer>();
    player->OnUserMsg = [this](TObject* sender) { Record(sender, user); };
    player->OnSystemMsg = [this](TObject* sender) { Record(sender, system); };
    auto endpoint = std::make_shared<TDirectPlay>(settings);
    const auto found = Find(*endpoint, host.HostPort());
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(endpoint->Open(found[0], DPOPEN_JOIN), DP_OK);
    // The component gets an endpoint that has already joined the session; only then can it create
    // its player there.
    player->SetDirectPlay(endpoint);
    ASSERT_EQ(player->CreatePlayer("Bernd", nullptr, 0, 0), DP_OK);
    // Waits until the host has been told of Bernd, so that HostSends addresses a player the host
    // knows.
    ASSERT_TRUE(NextSystem(host, DPSYS_CREATEPLAYERORGROUP));
  }
  void TearDown() override {
    // The component goes first, while the fixture its handlers write to and the bound outcalls
    // still exist; calls it left in the queue are then thrown away.
    player.reset();
    DiscardMessages();
    DPlayerOutcalls = UnboundDPlayerOutcalls();
  }
  void Record(TObject* sender, std::vector<TSeen>& into) {
    EXPECT_EQ(sender, player.get());
    const auto m = player->Message();
    // The bytes are copied, so the entry stays good after the handler has returned and the next
    // message has come.
    into.push_back(TSeen{player->SenderId(), player->ReceiverId(), {m.begin(), m.end()}});
  }
  void HostSends(size_t size, uint8_t fill) {
    Send(host, hostId, player->PlayerId(), std::vector<uint8_t>(size, fill));
  }

  // Must stay above host, whose initializer reads it: members are built in the order of their
  // declaration.
  TDPlaySettings settings = loopback::Settings();
  TDirectPlay host{settings};
  DPID hostId = 0;
  std::unique_ptr<TDPlayer> player;
  std::vector<TSeen> user, system;
};

}  // namespace

TEST_F(DXPlayAS, MessagesReachTheHandlerWholeAndInOrderAndTinyOnesAreDropped) {
  EXPECT_TRUE(player->Connected());
  EXPECT_EQ(player->PlayerName(), "Bernd");
  EXPECT_EQ(player->SessionDesc().SessionName, "Zavrana");
  HostSends(12, 1);
  HostSends(4828, 2);
  HostSends(3, 3);
  HostSends(8, 4);
  // Four messages are sent but three are awaited. The 8-byte one went out after the 3-byte one, so
  // its arrival as the third entry shows that the tiny one was passed over and not merely late.
  ASSERT_TRUE(PumpUntil([&] { return user.size() == 3; }));
  EXPECT_EQ(user[0].Bytes, std::vector<uint8_t>(12, 1));
  EXPECT_EQ(user[1].Bytes, std::vector<uint8_t>(4828, 2));
  EXPECT_EQ(user[2].Bytes, std::vector<uint8_t>(8, 4));
  EXPECT_EQ(user[1].Sender, hostId);
  EXPECT_EQ(user[1].Receiver, player->PlayerId());
  EXPECT_TRUE(system.empty());
}

TEST_F(DXPlayAS, SystemMessagesGoToTheirOwnHandler) {
  DPID other = 0;
  {
    // Clara lives only in this block. Her arrival is awaited inside it, and the endpoint's
    // destruction at its end causes the second system message.
    TDirectPlay another(settings);
    other = Join(another, host.HostPort(), "Clara");
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(PumpUntil([&] { return system.size() == 1; }));
  }
  ASSERT_TRUE(PumpUntil([&] { return system.size() == 2; }));
  EXPECT_EQ(system[0].Sender, DPID_SYSMSG);
  EXPECT_EQ(SysMessageType(system[0].Bytes), DPSYS_CREATEPLAYERORGROUP);
  EXPECT_EQ(DecodeSysCreatePlayer(system[0].Bytes)->ShortName, "Clara");
  EXPECT_EQ(SysMessageType(system[1].Bytes), DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(SysMessagePlayerId(system[1].Bytes), other);
  // Sending to the player who has left is dropped, not fatal.
  const uint8_t record[12] = {};
  player->SendEx(other, DPSEND_GUARANTEED | DPSEND_ASYNC, record, sizeof record);
  player->SendEx(other, DPSEND_GUARANTEED, record, sizeof record);
  EXPECT_TRUE(FatalErrors.empty());
}

TEST_F(DXPlayAS, AHandlerErrorIsReportedAndReceivingGoesOn) {
  player->OnUserMsg = [this](TObject* sender) {
    Record(sender, user);
    // Thrown after recording and for the first message only, so two entries and a single error
    // prove that the second message was still delivered.
    if (user.size() == 1) throw Exception("kaputt");
  };
  HostSends(8, 1);
  HostSends(8, 2);
  ASSERT_TRUE(PumpUntil([&] { return user.size() == 2; }));
  ASSERT_EQ(HandlerErrors.size(), 1u);
  EXPECT_NE(HandlerErrors[0].find("kaputt"), std::string::npos);
}

// The player reads German words for what happened; the layer's own text goes to
// the report.
TEST_F(DXPlayAS, AFailedSendGoesThroughTheFatalPathWithItsText) {
  const uint8_t record[8] = {};
  // A send to a player who exists returns a nonzero value and reports nothing, which gives the
  // failing send below its contrast.
  EXPECT_NE(player->SendEx(hostId, DPSEND_GUARANTEED, record, sizeof record), 0u);
  EXPECT_TRUE(FatalErrors.empty());
  player->SendEx(0x7777, DPSEND_GUARANTEED, record, sizeof record);
  ASSERT_EQ(FatalErrors.size(), 1u);
  EXPECT_EQ(FatalErrors[0], SessionResultText(DPERR_INVALIDPLAYER));
  EXPECT_EQ(HandlerErrors.back(), DirectPlayErrorText(DPERR_INVALIDPLAYER) + ": SendEx");
  // A good result adds no entry, so the refusal on the next line becomes FatalErrors[1], after the
  // failed send's entry 0.
  EXPECT_TRUE(CheckResult(DP_OK, "x"));
  EXPECT_FALSE(CheckResult(DPERR_NONEWPLAYERS, "Session connect..."));
  EXPECT_EQ(FatalErrors[1], "Das Spiel ist voll.");
}

TEST_F(DXPlayAS, SendsAfterTheHostWentAwayAreDroppedAndTheLossIsReported) {
  host.Close();
  // The send below must come after the component has learned of the loss, since the test is about
  // sends made in that state.
  ASSERT_TRUE(PumpUntil([&] { return !system.empty(); }));
  EXPECT_EQ(SysMessageType(system[0].Bytes), DPSYS_SESSIONLOST);
  const uint8_t record[12] = {};
  player->SendEx(DPID_ALLPLAYERS, DPSEND_GUARANTEED, record, sizeof record);
  EXPECT_TRUE(FatalErrors.empty());
}

TEST_F(DXPlayAS, OneComponentPerProgramAndOnePlayerPerComponent) {
  try {
    // The fixture's component is still alive, so this constructor has to throw.
    TDPlayer second;
    FAIL() << "a second component was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Nur eine TDPlayer-Komponente pro Anwendung!");
  }
  try {
    player->CreatePlayer("Noch einer", nullptr, 0, 0);
    FAIL() << "a second player was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TDPlayer: already connected");
  }
}

TEST_F(DXPlayAS, DestroyingWithADispatchPendingNeitherHangsNorDispatches) {
  HostSends(8, 1);
  // The receive thread has posted its call and waits for the main thread.
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(5));
  // Sleeps without processing messages: pumping here would run the posted call and leave nothing
  // pending to test.
  while (PendingMessageCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(PendingMessageCount(), 0u);
  const auto start = std::chrono::steady_clock::now();
  // The receive thread is waiting for this very thread, so a destructor that simply joined it
  // would never return.
  player.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, Scaled(std::chrono::seconds(1)));
  // Runs whatever is still queued after the component has gone; no handler may be reached through
  // it.
  ProcessMessages();
  EXPECT_TRUE(user.empty());
}

TEST_F(DXPlayAS, DestroyingWhileIdleEndsTheThread) {
  // Read now, because the component is gone by the time the host's notice is compared with it.
  const DPID id = player->PlayerId();
  const auto start = std::chrono::steady_clock::now();
  player.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, Scaled(std::chrono::seconds(1)));
  // The endpoint went with the component: the host sees the player leave.
  const auto left = NextSystem(host, DPSYS_DESTROYPLAYERORGROUP);
  ASSERT_TRUE(left);
  EXPECT_EQ(SysMessagePlayerId(left->Bytes), id);
}
