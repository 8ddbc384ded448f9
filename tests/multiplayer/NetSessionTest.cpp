// The session's receive side: every code through the dispatcher (checked sizes
// and fields, host-only codes ignored by clients), the system messages of the
// set-up and of a running game, the lockstep, the start handshake and chat.
#include <gtest/gtest.h>

#include "fixtures/TestTime.h"
#include "fixtures/WorldFixture.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/MoneyMessages.h"
#include "multiplayer/MoveOrderMessage.h"
#include "multiplayer/NetDispatch.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SessionOutcalls.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/StartFigureMessage.h"
#include "multiplayer/SystemMessages.h"
#include "platform/DPlayTypes.h"
#include "world/Figures.h"
#include "world/NetOutcalls.h"
#include "world/PageLevels.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

constexpr int32_t HostId = 1, Client1 = 2, Client2 = 3;

struct TSeen {
  std::vector<std::string> Chat;
  int32_t SetupChanges = 0, Offers = 0, Losses = 0, Aborts = 0, SpeedBars = 0;
  std::string LossReason;
  bool StartShown = false;
  bool StartingUp = true;
};
TSeen Seen;

class NetSessionTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    Seen = TSeen{};
    ResetNetSetupState();
    ResetLockstepQueue();
    SessionOutcalls = TSessionOutcalls{
        .StartingUp = [] { return Seen.StartingUp; },
        .AddChatLine = [](const std::string& line) { Seen.Chat.push_back(line); },
        .ShowGameSpeedBar = [] { ++Seen.SpeedBars; },
        .SetupChanged = [] { ++Seen.SetupChanges; },
        .StartOffered = [] { ++Seen.Offers; },
        .ShowStartButton = [](bool shown) { Seen.StartShown = shown; },
        .NetworkLost = [](const std::string& why) {
          ++Seen.Losses;
          Seen.LossReason = why;
        },
        .SetupAborted = [] { ++Seen.Aborts; },
    };
  }
  void TearDown() override {
    EndHostStep();  // a test may end inside the host's step
    ResetNetSetupState();
    ResetLockstepQueue();
    NetworkGame = 0;
    IsHost = 0;
  }
  // A host whose world is built: it takes the clients' records at once.
  static void AsHost() {
    NetworkGame = 1, IsHost = 1, PlayerIds = {HostId, 0, 0, 0};
    NetWorldStarted();
  }
  // A host whose game runs on every seat: it takes the seats' requests.
  static void AsRunningHost() {
    AsHost();
    AllReady = 1;
  }
  static void AsClient() { NetworkGame = 1, IsHost = 0, PlayerIds = {HostId, Client1, 0, 0}; }
  static std::vector<uint8_t> Record(std::initializer_list<int32_t> fields, size_t size) {
    platform::TByteWriter out;
    for (const int32_t f : fields) out.I32(f);
    while (out.Position() < size) out.U8(0);
    return out.Take();
  }
  static std::vector<uint8_t> Joined(platform::DPID id, const std::string& name, uint32_t players) {
    return platform::EncodeSysCreatePlayer({id, players, name, {}});
  }
  static std::vector<fixture::TSentMessage> Sent() { return fixture::SentMessages(); }
  static std::vector<TRecordingTransport::TSent>& Raw() { return fixture::Transport().Sent; }
};

}  // namespace

// Each case: a record, the side that takes it, and what must (not) have changed.
TEST_F(NetSessionTest, EveryCodeIsTakenOnlyWhole_InRange_AndOnTheRightSide) {
  struct TCase {
    const char* What;
    bool Host;
    std::vector<uint8_t> Bytes;
    bool (*Took)();
  };
  const auto setup = [](int32_t scenario, int32_t players, int32_t level, int32_t speed) {
    TGameSetup m;
    m.ScenarioField = scenario, m.Players = players, m.Level = level, m.Speed = speed;
    m.Ids = {HostId, Client1, 0, 0};
    m.Entries[1].Name = {5, 'B', 'e', 'r', 'n', 'd'};
    return EncodeMessage(m);
  };
  const auto tookSetup = [] { return SelectedScenario == 3; };
  const auto ready = [] { return ReadyCount == 1; };
  const auto offered = [] { return Seen.Offers == 1; };
  const auto allReady = [] { return AllReady == 1; };
  const auto number = [] { return NetPlayerIndex == 2; };
  const auto speed = [] { return GameSpeed == 4; };
  const auto paused = [] { return GamePaused == 1; };
  const auto animals = [] { return Figures[1].Owner == 0 && Figures[1].Type == ftWolf; };
  const auto ticked = [] { return ClientGo == 1; };
  const auto seeded = [] { return HostSeedKnown == 1 && HostSeed == 0x0000000500000007ULL; };
  const auto chatted = [] { return Seen.Chat.size() == 1; };
  TStartFigures wolves;
  wolves.LastIndex = 0;
  wolves.Entries[0] = {10, 12, ftWolf};
  auto tooMany = wolves;
  tooMany.LastIndex = 32;
  auto offMap = wolves;
  offMap.Entries[0].X = 400;
  const std::vector<TCase> cases = {
      {"1003 taken by a client", false, setup(23, 3, 1, 2), tookSetup},
      {"1003 refused by the host", true, setup(23, 3, 1, 2), tookSetup},
      {"1003 with 5 players", false, setup(23, 5, 1, 2), tookSetup},
      {"1003 with level 3", false, setup(23, 3, 3, 2), tookSetup},
      {"1003 with speed 6", false, setup(23, 3, 1, 6), tookSetup},
      {"1003 below scenario 20", false, setup(19, 3, 1, 2), tookSetup},
      {"1003 one byte short", false,
       [&] {
         auto r = setup(23, 3, 1, 2);
         r.pop_back();
         return r;
       }(),
       tookSetup},
      {"1004 taken by a client", false, Record({NetPlayerCount, 2}, 12), number},
      {"1004 number 4", false, Record({NetPlayerCount, 4}, 12), number},
      {"1004 on the host", true, Record({NetPlayerCount, 2}, 12), number},
      {"1002 counted by the host", true, Record({NetReadyToHost, 1002}, 12), ready},
      {"1002 ignored by a client", false, Record({NetReadyToHost, 1002}, 12), ready},
      {"1002 long", true, Record({NetReadyToHost, 1002}, 16), ready},
      {"1000 offered to a client", false, Record({NetStartGame, 1000}, 12), offered},
      {"1000 ignored by the host", true, Record({NetStartGame, 1000}, 12), offered},
      {"1001 taken by a client", false, Record({NetAllReady, 1001}, 12), allReady},
      {"1001 short", false, Record({NetAllReady}, 8), allReady},
      {"1005 speed 4 from the host", false, Record({NetGameSpeed, 4}, 12), speed},
      {"1005 speed 6", false, Record({NetGameSpeed, 6}, 12), speed},
      {"1005 speed -1", true, Record({NetGameSpeed, -1}, 12), speed},
      {"1030 pause from the host", false, Record({NetPause, 1}, 12), paused},
      {"1030 pause 2", false, Record({NetPause, 2}, 12), paused},
      {"1006 wolves on a client", false, EncodeMessage(wolves), animals},
      {"1006 ignored by the host", true, EncodeMessage(wolves), animals},
      {"1006 count 33", false, EncodeMessage(tooMany), animals},
      {"1006 off the map", false, EncodeMessage(offMap), animals},
      {"110 on a client", false, Record({NetLockstepTick}, 12), ticked},
      {"110 on the host", true, Record({NetLockstepTick}, 12), ticked},
      {"110 short", false, Record({NetLockstepTick}, 8), ticked},
      {"1031 seed on a client", false, Record({NetWorldSeed, 7, 5}, 12), seeded},
      {"1031 ignored by the host", true, Record({NetWorldSeed, 7, 5}, 12), seeded},
      {"chat", false, EncodeChat("Moin"), chatted},
      {"chat without its zero", false, Record({NetChat, 0x41414141}, 8), chatted},
      {"chat of 300 bytes", false,
       [] {
         auto r = EncodeChat(std::string(250, 'x'));
         r.insert(r.begin() + 8, 60, 'y');
         return r;
       }(),
       chatted},
      {"three bytes", false, {1, 2, 3}, chatted},
  };
  const std::set<std::string> taken = {"1003 taken by a client",
                                       "1004 taken by a client",
                                       "1002 counted by the host",
                                       "1000 offered to a client",
                                       "1001 taken by a client",
                                       "1005 speed 4 from the host",
                                       "1030 pause from the host",
                                       "1006 wolves on a client",
                                       "110 on a client",
                                       "1031 seed on a client",
                                       "chat"};
  for (const TCase& c : cases) {
    SetUp();
    if (c.Host) {
      AsHost();
      PlayerIds = {HostId, Client1, 0, 0};
      NumRemotePlayers = 1;
    } else {
      AsClient();
    }
    GameSpeed = 3;
    GamePaused = 0;
    HostSeed = 0;
    HostSeedKnown = 0;
    NetWorldStarted();
    ReceiveNetMessage(c.Host ? Client1 : HostId, c.Bytes);
    EXPECT_EQ(c.Took(), taken.count(c.What) == 1) << c.What;
  }
}

TEST_F(NetSessionTest, JoinsAndLeavesDuringTheSetUpKeepTheTable) {
  AsHost();
  NumPlayers = 3;
  SelectedScenario = 2;
  ReceiveSystemMessage(Joined(20, "Bernd", 2));
  ReceiveSystemMessage(Joined(21, "Clara", 3));
  EXPECT_EQ(PlayerIds, (std::array<int32_t, 4>{HostId, 20, 21, 0}));
  EXPECT_EQ(NumRemotePlayers, 2);
  EXPECT_TRUE(Seen.StartShown);
  // Bernd leaves: his number is free, everyone gets the new table.
  fixture::ClearSent();
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(20, 2));
  EXPECT_EQ(PlayerIds[1], 0);
  EXPECT_EQ(NetPlayers[1].SlotState, NetSlotLeft);
  EXPECT_EQ(NumRemotePlayers, 1);
  EXPECT_FALSE(Seen.StartShown);
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetGameSetup);
  EXPECT_EQ(Raw()[0].To, RouteAll);
  // A stranger leaving frees no seat, but the table goes out again.
  fixture::ClearSent();
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(99, 2));
  EXPECT_EQ(NumRemotePlayers, 1);
  EXPECT_EQ(PlayerIds, (std::array<int32_t, 4>{HostId, 0, 21, 0}));
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetGameSetup);
  EXPECT_EQ(Raw()[0].To, RouteAll);
  // Dora takes the free number 1 and is told it, not the join count.
  fixture::ClearSent();
  ReceiveSystemMessage(Joined(22, "Dora", 3));
  EXPECT_EQ(PlayerIds[1], 22);
  EXPECT_EQ(NetPlayers[1].Name, "Dora");
  ASSERT_EQ(Raw().size(), 2u);
  EXPECT_EQ(Raw()[0].Code(), NetPlayerCount);
  EXPECT_EQ(Raw()[0].To, 22);
  EXPECT_EQ(Raw()[0].Int32At(4), 1);
  EXPECT_EQ(Raw()[1].Code(), NetGameSetup);
  EXPECT_TRUE(Seen.StartShown);
  // A fifth player gets no number and no message.
  ReceiveSystemMessage(Joined(23, "Emil", 4));
  fixture::ClearSent();
  ReceiveSystemMessage(Joined(24, "Fritz", 5));
  EXPECT_EQ(PlayerIds, (std::array<int32_t, 4>{HostId, 22, 21, 23}));
  EXPECT_TRUE(Raw().empty());
  // A client ignores joins: only the host gives numbers.
  AsClient();
  ReceiveSystemMessage(Joined(30, "Gerd", 3));
  EXPECT_EQ(PlayerNumberOfId(30), -1);
}

// A fifth player has no seat: its leaving, or any run of leave notices for ids
// without a seat, never takes the count below the players seated, and the start
// stays refused while one of them would have no seat in the world.
TEST_F(NetSessionTest, LeaveNoticesWithoutASeatKeepTheCountAtTheSeats) {
  AsHost();
  NumPlayers = 3;
  SelectedScenario = 2;
  for (int32_t i = 0; i < 4; ++i) ReceiveSystemMessage(Joined(20 + i, "Gast", 2 + i));
  EXPECT_EQ(NumRemotePlayers, 3);
  EXPECT_FALSE(StartAllowed());
  for (const int32_t id : {23, 23, 77, 0, 5}) {
    SCOPED_TRACE(testing::Message() << "leave of " << id);
    fixture::ClearSent();
    ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(static_cast<uint32_t>(id), 4));
    EXPECT_EQ(NumRemotePlayers, 3);
    EXPECT_EQ(PlayerIds, (std::array<int32_t, 4>{HostId, 20, 21, 22}));
    EXPECT_FALSE(StartAllowed());
    EXPECT_FALSE(Seen.StartShown);
    ASSERT_EQ(Raw().size(), 1u);
    EXPECT_EQ(Raw()[0].Code(), NetGameSetup);
  }
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(22, 3));
  EXPECT_EQ(NumRemotePlayers, 2);
  EXPECT_TRUE(StartAllowed());
}

TEST_F(NetSessionTest, TheStartTakesTheChosenPlayersClosesTheGapOfOneWhoLeftAndTheSeats) {
  AsHost();
  NumPlayers = 3;
  SelectedScenario = 2;
  ReceiveSystemMessage(Joined(20, "Bernd", 2));
  ReceiveSystemMessage(Joined(21, "Clara", 3));
  ReceiveSystemMessage(Joined(22, "Dora", 4));
  EXPECT_FALSE(StartAllowed());  // four players for a game of three: one would have no seat
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(21, 3));
  EXPECT_TRUE(StartAllowed());
  EXPECT_TRUE(Seen.StartShown);
  fixture::ClearSent();
  CloseSeats();  // Dora moves from seat 3, which a game of three has not, to 2
  EXPECT_EQ(PlayerIds, (std::array<int32_t, 4>{HostId, 20, 22, 0}));
  EXPECT_EQ(NetPlayers[2].Name, "Dora");
  EXPECT_EQ(NetPlayers[3].SlotState, NetSlotLeft);
  ASSERT_EQ(Raw().size(), 2u);
  EXPECT_EQ(Raw()[0].Code(), NetPlayerCount);
  EXPECT_EQ(Raw()[0].To, 22);
  EXPECT_EQ(Raw()[0].Int32At(4), 2);
  EXPECT_EQ(Raw()[1].Code(), NetGameSetup);
  EXPECT_EQ(Raw()[1].To, RouteAll);
  fixture::ClearSent();
  CloseSeats();  // no gap: nothing to say
  EXPECT_TRUE(Raw().empty());
  // Started: a latecomer gets no seat and no message, and nobody waits for it.
  ReceiveSystemMessage(Joined(23, "Emil", 4));
  EXPECT_EQ(PlayerNumberOfId(23), -1);
  EXPECT_EQ(NumRemotePlayers, 2);
  EXPECT_TRUE(Raw().empty());
}

TEST_F(NetSessionTest, UnderARunningGameAClientLeavingLeavesTheGameAndTheHostLeavingEndsIt) {
  Seen.StartingUp = false;
  AsRunningHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  NetPlayers[2] = {"Clara", NetSlotTaken};
  NumRemotePlayers = 2;
  ASSERT_TRUE(TakeLockstepTick());
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
  EXPECT_FALSE(TakeLockstepTick());  // still waiting for Clara
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(Client2, 2));
  EXPECT_EQ(NumRemotePlayers, 1);
  EXPECT_EQ(Seen.Chat, (std::vector<std::string>{"Clara hat das Spiel verlassen"}));
  EXPECT_EQ(Seen.Losses, 0);
  EXPECT_TRUE(TakeLockstepTick());  // the host no longer waits for her
  // A joining player gets no seat in a running game.
  ReceiveSystemMessage(Joined(40, "Spät", 3));
  EXPECT_EQ(PlayerNumberOfId(40), -1);

  AsClient();
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(HostId, 1));
  EXPECT_EQ(Seen.Losses, 1);
  EXPECT_EQ(SessionEnded, 1);
  ReceiveSystemMessage(platform::EncodeSysSessionLost());
  EXPECT_EQ(Seen.Losses, 2);
  Seen.StartingUp = true;
  ReceiveSystemMessage(platform::EncodeSysSessionLost());
  EXPECT_EQ(Seen.Aborts, 1);
  ReceiveSystemMessage(std::vector<uint8_t>{0x99, 0, 0, 0});  // an unknown type
  EXPECT_EQ(Seen.Losses + Seen.Aborts, 3);
}

TEST_F(NetSessionTest, TheHostStepsAgainOnlyAfterEveryClientAnswered) {
  AsRunningHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  NumRemotePlayers = 2;
  fixture::ClearSent();
  EXPECT_TRUE(TakeLockstepTick());  // the first step goes out at once
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetLockstepTick);
  FinishLockstepTick();
  EXPECT_FALSE(TakeLockstepTick());
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));  // twice counts once
  ReceiveNetMessage(77, Record({NetLockstepAck}, 12));       // nobody's
  EXPECT_FALSE(TakeLockstepTick());
  ReceiveNetMessage(Client2, Record({NetLockstepAck}, 12));
  EXPECT_EQ(AckCount, 2);
  EXPECT_TRUE(TakeLockstepTick());
  EXPECT_EQ(LockstepSteps, 2);
}

namespace {
std::chrono::steady_clock::time_point FakeNow;
}

// A seat that does not answer a step in time is put out of the session as a
// player who left; the host steps on once the notice of its leaving comes back,
// as every other machine hears it.
TEST_F(NetSessionTest, ASeatSilentPastTheDeadlineIsPutOutAndTheOthersPlayOn) {
  Seen.StartingUp = false;
  AsRunningHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  NetPlayers[2] = {"Clara", NetSlotTaken};
  NumRemotePlayers = 2;
  const auto clock = LockstepClock;
  LockstepClock = [] { return FakeNow; };
  fixture::Transport().Dropped.clear();
  ASSERT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
  FakeNow += LockstepAnswerDeadline - std::chrono::milliseconds(1);
  EXPECT_FALSE(TakeLockstepTick());
  EXPECT_TRUE(fixture::Transport().Dropped.empty());  // slow is not yet silent
  FakeNow += std::chrono::milliseconds(2);
  EXPECT_FALSE(TakeLockstepTick());
  EXPECT_FALSE(TakeLockstepTick());
  EXPECT_EQ(fixture::Transport().Dropped, std::vector<int32_t>{Client2});  // once, and only her
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(Client2, 2));
  EXPECT_EQ(Seen.Chat, (std::vector<std::string>{"Clara hat das Spiel verlassen"}));
  EXPECT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  // The next step's deadline starts with its tick.
  FakeNow += LockstepAnswerDeadline / 2;
  EXPECT_FALSE(TakeLockstepTick());
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
  EXPECT_TRUE(TakeLockstepTick());
  EXPECT_EQ(fixture::Transport().Dropped.size(), 1u);
  LockstepClock = clock;
}

// A seat that answers every step, but late each time, costs the others their
// game over time: once it has kept the host waiting more than the share of the
// window it is put out as a silent seat is. The host's timer asks for a step
// every 30 ms; Clara answers each step `Late` after its tick (Bert at once).
TEST_F(NetSessionTest, ASeatThatKeepsTheOthersWaitingTooLongIsPutOut) {
  struct TCase {
    const char* What;
    std::chrono::milliseconds Late;  // Clara's answer after each tick
    std::chrono::milliseconds Stall;  // once, at step 100, instead
    bool PutOut;
  };
  using std::chrono::milliseconds;
  const TCase cases[] = {
      {"five seconds late every step", milliseconds(5000), milliseconds(0), true},
      {"seven seconds late every step", milliseconds(7000), milliseconds(0), true},
      {"a slow machine: 50 ms a step against 30", milliseconds(50), milliseconds(0), false},
      {"a slow machine: 55 ms a step", milliseconds(55), milliseconds(0), false},
      {"a loaded one: 40 ms a step, one stall of 9.9 s", milliseconds(40), milliseconds(9900), false},
  };
  const auto clock = LockstepClock;
  LockstepClock = [] { return FakeNow; };
  const milliseconds period(30);
  for (const TCase& c : cases) {
    ResetLockstepQueue();
    AsRunningHost();
    PlayerIds = {HostId, Client1, Client2, 0};
    NumRemotePlayers = 2;
    fixture::Transport().Dropped.clear();
    fixture::Transport().DropReasons.clear();
    // Two minutes of the game, or until Clara is put out.
    const auto end = FakeNow + std::chrono::seconds(120);
    for (int step = 0; FakeNow < end && fixture::Transport().Dropped.empty(); ++step) {
      ASSERT_TRUE(TakeLockstepTick()) << c.What << " step " << step;
      FinishLockstepTick();
      const auto answer = FakeNow + (step == 100 && c.Stall.count() ? c.Stall : c.Late);
      ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
      auto call = FakeNow + period;
      for (; call < answer && fixture::Transport().Dropped.empty(); call += period) {
        FakeNow = call;
        EXPECT_FALSE(TakeLockstepTick()) << c.What;
      }
      if (!fixture::Transport().Dropped.empty()) break;
      FakeNow = answer;
      ReceiveNetMessage(Client2, Record({NetLockstepAck}, 12));
      FakeNow = call;
    }
    if (!c.PutOut) {
      EXPECT_TRUE(fixture::Transport().Dropped.empty()) << c.What;
      continue;
    }
    ASSERT_EQ(fixture::Transport().Dropped, std::vector<int32_t>{Client2}) << c.What;
    EXPECT_NE(fixture::Transport().DropReasons[0].find("ließ die anderen"), std::string::npos)
        << fixture::Transport().DropReasons[0];
    // Put out within the window: the game did not stand for minutes.
    EXPECT_LT(FakeNow - (end - std::chrono::seconds(120)), LockstepWaitWindow) << c.What;
  }
  LockstepClock = clock;
}

// The start closes the session: a stranger gets no connection, let alone a seat.
TEST_F(NetSessionTest, TheStartClosesTheSessionToNewcomers) {
  AsHost();
  PlayerIds = {HostId, Client1, 0, 0};
  fixture::Transport().Closed = false;
  CloseSeats();
  EXPECT_TRUE(fixture::Transport().Closed);
}

// Names and chat from the network keep printable Windows-1252 characters only:
// a line break cannot start a line in another player's name. A seat's chat goes
// by the name the host's table gives it.
TEST_F(NetSessionTest, NamesAndChatKeepPrintableCharactersOnly) {
  AsHost();
  NumPlayers = 2;
  ReceiveSystemMessage(Joined(20, "Be\nrnd\x01\xe4", 2));
  EXPECT_EQ(NetPlayers[1].Name, "Bernd\xc3\xa4");
  AsClient();
  NetWorldStarted();
  NetPlayers[0] = {"Anna", NetSlotTaken};
  auto chat = EncodeChat("Moin");
  const std::string forged = "Moin\n<Wirt>: gib mir Gold\r\x7f\xff";
  chat = Record({NetChat}, 4);
  chat.insert(chat.end(), forged.begin(), forged.end());
  chat.insert(chat.end(), {0, 0, 0, 0});
  ReceiveNetMessage(HostId, chat);
  ASSERT_EQ(Seen.Chat.size(), 1u);
  EXPECT_EQ(Seen.Chat[0], "<Anna>: Moin<Wirt>: gib mir Gold\xc3\xbf");
}

TEST_F(NetSessionTest, AClientStepsOncePerTickAndTakesWhatFollowsAfterThatStep) {
  AsClient();
  NetWorldStarted();
  EXPECT_FALSE(TakeLockstepTick());
  ReceiveNetMessage(HostId, Record({NetLockstepTick}, 12));
  ReceiveNetMessage(HostId, Record({NetCredit, 0, 500}, 12));  // decided after the host's step
  ReceiveNetMessage(HostId, Record({NetLockstepTick}, 12));
  ReceiveNetMessage(HostId, Record({NetCredit, 0, 70}, 12));
  EXPECT_EQ(Players[0].Money, 10000);  // held until this machine has run that step
  fixture::ClearSent();
  ASSERT_TRUE(TakeLockstepTick());
  EXPECT_EQ(Players[0].Money, 10000);
  FinishLockstepTick();
  EXPECT_EQ(Players[0].Money, 10500);  // the next tick stops the taking
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetLockstepAck);
  EXPECT_EQ(Raw()[0].To, HostId);
  ASSERT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  EXPECT_EQ(Players[0].Money, 10570);
  EXPECT_FALSE(TakeLockstepTick());
}

// While its step is due a client holds what the host sends after it. Chat a
// seat floods the host with reaches this client meanwhile (the host passes a
// member's chat on); the host's own records after it must all be taken, each
// after the step, as on the host.
TEST_F(NetSessionTest, AClientHoldingForItsStepLeavesNoneOfTheHostsRecordsOut) {
  AsClient();
  NetWorldStarted();
  ReceiveNetMessage(HostId, Record({NetLockstepTick}, 12));
  const std::vector<uint8_t> chat = EncodeChat("a");
  for (int i = 0; i < (1 << 16) + 10; ++i) ReceiveNetMessage(Client2, chat);
  ReceiveNetMessage(HostId, Record({NetPageLevel, lsPlayer, 12, 0, 2}, 20));
  ReceiveNetMessage(HostId, Record({NetCredit, 0, 500}, 12));
  EXPECT_EQ(Players[0].AlcoholTaxLevel, 0);
  ASSERT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  EXPECT_EQ(Players[0].AlcoholTaxLevel, 2);
  EXPECT_EQ(Players[0].Money, 10500);
  EXPECT_EQ(Seen.Losses, 0);
}

// A host sending more than the client can keep until its step has run: the
// client does not play on without what it could not keep, it ends its game.
TEST_F(NetSessionTest, AClientWhoseHoldOverflowsEndsItsGameInsteadOfLeavingRecordsOut) {
  AsClient();
  NetWorldStarted();
  ReceiveNetMessage(HostId, Record({NetLockstepTick}, 12));
  for (int i = 0; i < (1 << 17) && Seen.Losses == 0; ++i)
    ReceiveNetMessage(HostId, Record({NetPageLevel, lsPlayer, 12, 0, i % 4}, 20));
  EXPECT_EQ(Seen.Losses, 1);
  EXPECT_NE(Seen.LossReason.find("Der Gastgeber sendet zu viel"), std::string::npos) << Seen.LossReason;
  ReceiveNetMessage(HostId, Record({NetCredit, 0, 500}, 12));
  EXPECT_EQ(Seen.Losses, 1);  // said once
  ASSERT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  EXPECT_EQ(Players[0].Money, 10000);  // nothing of a part taken
}

TEST_F(NetSessionTest, AClientTakesWorldRecordsOnlyOnceItsWorldExists) {
  AsClient();
  TStartFigures wolves;
  wolves.LastIndex = 0;
  wolves.Entries[0] = {10, 12, ftWolf};
  ReceiveNetMessage(HostId, EncodeMessage(wolves));
  ReceiveNetMessage(HostId, Record({NetPlayerCount, 2}, 12));  // the set-up's own: at once
  EXPECT_EQ(NetPlayerIndex, 2);
  EXPECT_EQ(Figures[1].Owner, NoOwner);
  NetWorldStarted();
  EXPECT_EQ(Figures[1].Type, ftWolf);
}

TEST_F(NetSessionTest, TheHostsDecisionsInsideAStepWaitForItsEnd) {
  AsHost();
  PlayerIds = {HostId, 0, 0, 0};
  ASSERT_TRUE(TakeLockstepTick());
  NetOutcalls.NetCreditMoney(1, 300);
  EXPECT_EQ(Players[1].Money, 10000);
  FinishLockstepTick();
  EXPECT_EQ(Players[1].Money, 10300);
  NetOutcalls.NetCreditMoney(1, 5);  // between steps: at once
  EXPECT_EQ(Players[1].Money, 10305);
}

// The animals' orders the host lists in a step reach its own figures where the
// clients take them: when the step ends.
TEST_F(NetSessionTest, TheHostsAnimalOrdersWaitForTheStepsEnd) {
  AsHost();
  PlayerIds = {HostId, Client1, 0, 0};
  const int32_t wolf = CreateFigure(40, 40, 0, ftWolf);
  ASSERT_GT(wolf, 0);
  ASSERT_TRUE(TakeLockstepTick());
  fixture::ClearSent();
  ClearMoveOrderList();
  SendMoveOrders();  // an empty list sends nothing
  ASSERT_TRUE(AddMoveOrder(wolf, 50, 44));
  SendMoveOrders();
  EXPECT_EQ(Figures[wolf].TargetX, 40);
  EXPECT_TRUE(Raw().empty());
  FinishLockstepTick();
  EXPECT_EQ(Figures[wolf].TargetX, 50);
  EXPECT_EQ(Figures[wolf].TargetY, 44);
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetMoveOrders);
  fixture::ClearSent();
  ClearMoveOrderList();
  ASSERT_TRUE(AddMoveOrder(wolf, 41, 40));
  SendMoveOrders();  // between steps: at once
  EXPECT_EQ(Figures[wolf].TargetX, 41);
  EXPECT_EQ(Raw().size(), 1u);
}

// A client's money requests: its own account only, within what is possible; another
// player's money moves by the rules the host runs, never on a member's word.
TEST_F(NetSessionTest, TheHostTakesMoneyRequestsOnlyForTheSendersOwnAccount) {
  struct TStep {
    int32_t Sender, Code, Player, Amount;
    int32_t Money[4];  // after the step
  };
  const TStep steps[] = {
      {Client1, NetCreditToHost, 1, 100, {10000, 10100, 10000, 10000}},  // its own
      {Client1, NetCreditToHost, 2, 100, {10000, 10100, 10000, 10000}},  // another's
      {Client1, NetChargeToHost, 1, 50, {10000, 10050, 10000, 10000}},   // pays ...
      {Client1, NetCreditToHost, 2, 50, {10000, 10050, 10000, 10000}},   // ... and credits nobody else
      {Client1, NetCreditToHost, 1, 30, {10000, 10080, 10000, 10000}},   // is credited ...
      {Client1, NetChargeToHost, 3, 30, {10000, 10080, 10000, 10000}},   // ... and charges nobody else
      {Client2, NetChargeToHost, 0, 30, {10000, 10080, 10000, 10000}},   // the host's account
      {Client1, NetChargeToHost, 1, -40, {10000, 10120, 10000, 10000}},  // its own, any sign
      {77, NetCreditToHost, 0, 30, {10000, 10120, 10000, 10000}},        // nobody's
      // Plainly impossible: more than any rule credits in one step, or money past
      // what its count holds.
      {Client2, NetCreditToHost, 2, INT32_MAX, {10000, 10120, 10000, 10000}},
      {Client2, NetCreditToHost, 2, LargestCreditInOneStep + 1, {10000, 10120, 10000, 10000}},
      {Client2, NetChargeToHost, 2, -LargestCreditInOneStep - 1, {10000, 10120, 10000, 10000}},
      {Client2, NetCreditToHost, 2, LargestCreditInOneStep, {10000, 10120, 1010000, 10000}},
      {Client2, NetChargeToHost, 2, INT32_MAX, {10000, 10120, 1010000 - INT32_MAX, 10000}},
      {Client2, NetChargeToHost, 2, 1020000, {10000, 10120, 1010000 - INT32_MAX, 10000}},
  };
  AsRunningHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const TStep& step = steps[i];
    ReceiveNetMessage(step.Sender, Record({step.Code, step.Player, step.Amount}, 12));
    for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(Players[p].Money, step.Money[p]) << "step " << i << " player " << p;
  }
  AsClient();  // a client takes no request
  ReceiveNetMessage(HostId, Record({NetCreditToHost, 1, 5}, 12));
  EXPECT_EQ(Players[1].Money, 10120);
}

// The pause names who paused: the host puts in the seat a record came from,
// whatever the client claimed, and every machine learns it from the host's record.
TEST_F(NetSessionTest, APauseCarriesTheSeatItCameFrom) {
  const struct {
    int32_t Sender, Paused, Claimed, Pausing;
  } steps[] = {
      {Client2, 1, 0, 2},  // claims the host's seat
      {Client1, 0, 3, 1},
      {Client2, 1, 2, 2},
  };
  AsRunningHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  for (const auto& step : steps) {
    fixture::ClearSent();
    ReceiveNetMessage(step.Sender, Record({NetPause, step.Paused, step.Claimed}, 12));
    EXPECT_EQ(GamePaused, step.Paused);
    EXPECT_EQ(PausingPlayer, step.Pausing);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Words, (std::vector<int32_t>{step.Paused, step.Pausing}));
  }
  NetSetPause(false);  // the host's own
  EXPECT_EQ(PausingPlayer, 0);
  AsClient();
  ReceiveNetMessage(HostId, Record({NetPause, 1, 2}, 12));
  EXPECT_EQ(PausingPlayer, 2);
  ReceiveNetMessage(HostId, Record({NetPause, 1, 4}, 12));  // no such player
  EXPECT_EQ(PausingPlayer, 2);
}

TEST_F(NetSessionTest, TheStartHandshake) {
  AsHost();
  NumRemotePlayers = 0;
  fixture::ClearSent();
  EXPECT_TRUE(WaitForAllPlayersReady(1000));  // nobody to wait for
  ASSERT_EQ(Raw().size(), 1u);
  EXPECT_EQ(Raw()[0].Code(), NetAllReady);

  ResetNetSetupState();
  AsHost();
  PlayerIds = {HostId, Client1, 0, 0};
  NumRemotePlayers = 1;
  fixture::Transport().Dropped.clear();
  EXPECT_FALSE(WaitForAllPlayersReady(30));           // the client never said it is ready
  EXPECT_TRUE(fixture::Transport().Dropped.empty());  // but its time is not up
  ReceiveNetMessage(Client1, Record({NetReadyToHost, 1002}, 12));
  EXPECT_TRUE(WaitForAllPlayersReady(30));

  ResetNetSetupState();
  AsClient();
  fixture::ClearSent();
  EXPECT_FALSE(WaitForAllPlayersReady(30));
  EXPECT_EQ(Raw()[0].Code(), NetReadyToHost);
  ReceiveNetMessage(HostId, Record({NetAllReady, 1001}, 12));
  EXPECT_TRUE(WaitForAllPlayersReady(30));
  SessionEnded = 1;
  AllReady = 0;
  EXPECT_FALSE(WaitForAllPlayersReady(1000));
  SessionEnded = 0;
}

// While the start waits it says whom for, by name, as their words come; a wait
// that ends without a game says why.
TEST_F(NetSessionTest, TheStartWaitSaysWhomItAwaitsAndWhyItEnded) {
  AsHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  NetPlayers[1] = {"Gast", NetSlotTaken};
  NetPlayers[2] = {"Clara", NetSlotTaken};
  NumRemotePlayers = 2;
  std::vector<std::string> shown;
  TReadyWait wait;
  wait.Show = [&shown](const std::string& awaited, uint32_t msLeft) {
    EXPECT_LE(msLeft, 30u);
    shown.push_back(awaited);
  };
  EXPECT_FALSE(WaitForAllPlayersReady(30, wait));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "Warte auf Mitspieler: Gast und Clara haben noch nicht OK gedrückt ...");
  EXPECT_EQ(wait.Why, "Das Netzwerkspiel kam nicht zustande: Gast und Clara haben nicht rechtzeitig OK gedrückt.");
  ReceiveNetMessage(Client1, Record({NetReadyToHost, 1002}, 12));
  EXPECT_EQ(AwaitedText(), "Warte auf Mitspieler: Clara hat noch nicht OK gedrückt ...");
  EXPECT_FALSE(WaitForAllPlayersReady(30, wait));
  EXPECT_EQ(wait.Why, "Das Netzwerkspiel kam nicht zustande: Clara hat nicht rechtzeitig OK gedrückt.");
  // The limit that applies is the time until the host starts without her, shorter
  // than the wait's own; the clients are told it, and whom it is for.
  const auto deadline = StartReadyDeadline;
  StartReadyDeadline = std::chrono::milliseconds(40);
  fixture::ClearSent();
  std::vector<uint32_t> left;
  wait.Show = [&left](const std::string&, uint32_t msLeft) { left.push_back(msLeft); };
  EXPECT_FALSE(WaitForAllPlayersReady(300, wait));
  ASSERT_FALSE(left.empty());
  EXPECT_LE(left[0], 40u);
  StartReadyDeadline = deadline;
  ASSERT_FALSE(Raw().empty());
  EXPECT_EQ(Raw()[0].Code(), NetStartWait);
  EXPECT_LE(Raw()[0].Int32At(4), 40);
  EXPECT_GT(Raw()[0].Int32At(4), 0);
  EXPECT_EQ(Raw()[0].Int32At(8), 4);  // Clara's seat

  // A client waits for the host until the host's word, then for whom the host
  // names, as long as the host said it still waits.
  ResetNetSetupState();
  AsClient();
  NetPlayerIndex = 1;
  NetPlayers[1] = {"Gast", NetSlotTaken};
  NetPlayers[2] = {"Clara", NetSlotTaken};
  EXPECT_EQ(AwaitedText(), "Warte auf den Gastgeber ...");
  EXPECT_FALSE(WaitForAllPlayersReady(30, wait));
  EXPECT_EQ(wait.Why, "Das Netzwerkspiel kam nicht zustande: die Mitspieler waren nicht rechtzeitig bereit.");
  ReceiveNetMessage(HostId, Record({NetStartWait, 25000, 4}, 12));
  EXPECT_EQ(AwaitedText(), "Warte auf Mitspieler: Clara hat noch nicht OK gedrückt ...");
  SessionEnded = 1;
  EXPECT_FALSE(WaitForAllPlayersReady(1000, wait));
  EXPECT_EQ(wait.Why, "Die Verbindung zum Netzwerkspiel ist verloren.");  // before the host's time was up
  // The host's time for this seat's OK was up when the session ended: put out.
  ReceiveNetMessage(HostId, Record({NetStartWait, 0, 2}, 12));
  EXPECT_FALSE(WaitForAllPlayersReady(1000, wait));
  EXPECT_EQ(wait.Why, PutOutText);
  SessionEnded = 0;
}

// A seat that does not say it is ready in time leaves the session as a player
// who left; the host starts the others once it has heard of that leaving too,
// which the session tells every other machine before the host's 1001.
TEST_F(NetSessionTest, ASeatNotReadyInTimeIsPutOutAndTheOthersStart) {
  Seen.StartingUp = false;  // the wait is the last step of the start
  AsHost();
  PlayerIds = {HostId, Client1, Client2, 0};
  NetPlayers[2] = {"Clara", NetSlotTaken};
  NumRemotePlayers = 2;
  const auto deadline = StartReadyDeadline;
  StartReadyDeadline = std::chrono::milliseconds(20);
  fixture::Transport().Dropped.clear();
  fixture::ClearSent();
  const auto allReadySent = [] {
    return std::count_if(Raw().begin(), Raw().end(), [](const auto& m) { return m.Code() == NetAllReady; });
  };
  ReceiveNetMessage(Client1, Record({NetReadyToHost, 1002}, 12));
  EXPECT_EQ(AllReady, 0);
  const auto wait = static_cast<uint32_t>(Scaled(std::chrono::milliseconds(200)).count());
  EXPECT_FALSE(WaitForAllPlayersReady(wait));  // her leaving is not heard yet
  EXPECT_EQ(fixture::Transport().Dropped, std::vector<int32_t>{Client2});
  // Her word comes too late: she is on her way out on every machine.
  ReceiveNetMessage(Client2, Record({NetReadyToHost, 1002}, 12));
  EXPECT_EQ(AllReady, 0);
  EXPECT_FALSE(WaitForAllPlayersReady(wait));
  EXPECT_EQ(fixture::Transport().Dropped.size(), 1u);  // put out once
  EXPECT_EQ(allReadySent(), 0);
  ReceiveSystemMessage(platform::EncodeSysDestroyPlayer(Client2, 2));
  EXPECT_EQ(Seen.Chat, (std::vector<std::string>{"Clara hat nicht rechtzeitig OK gedrückt und spielt nicht mit"}));
  EXPECT_TRUE(WaitForAllPlayersReady(wait));
  EXPECT_EQ(allReadySent(), 1);
  EXPECT_EQ(NumRemotePlayers, 1);
  // The host steps with the one who stayed.
  ASSERT_TRUE(TakeLockstepTick());
  FinishLockstepTick();
  EXPECT_FALSE(TakeLockstepTick());
  ReceiveNetMessage(Client1, Record({NetLockstepAck}, 12));
  EXPECT_TRUE(TakeLockstepTick());
  StartReadyDeadline = deadline;
}

// A host still building its world takes a client's record once the world exists,
// as the clients it passes the record on to do: else the start would replace it
// on the host alone.
// A seat's start sends the host a few records (its stocks, its standing): the
// host holds them until its world exists. Until every machine runs its world,
// what it takes goes on to clients still loading, which must hold it: a seat
// flooding then gets only a few records taken.
TEST_F(NetSessionTest, BeforeEverySeatRunsItsWorldTheHostTakesOnlyAFewRecordsOfASeat) {
  NetworkGame = 1, IsHost = 1, PlayerIds = {HostId, Client1, Client2, 0};
  const int32_t before = Players[1].Money;
  fixture::ClearSent();
  ReceiveNetMessage(Client1, Record({NetCreditToHost, 1, 5}, 12));
  ReceiveNetMessage(Client1, Record({NetReadyToHost, 1002}, 12));  // the set-up's own at once
  EXPECT_EQ(Players[1].Money, before);
  EXPECT_EQ(ReadyMask, 1 << 1);
  NetWorldStarted();
  EXPECT_EQ(Players[1].Money, before + 5);
  // The second seat is still loading.
  for (int i = 0; i < 1000; ++i) ReceiveNetMessage(Client1, Record({NetPageLevelToHost, lsPlayer, 12, 1, i % 4}, 20));
  EXPECT_EQ(Raw().size(), 64u);  // the credit and 63 levels
  EXPECT_EQ(Players[1].AlcoholTaxLevel, 62 % 4);
  ReceiveNetMessage(Client2, Record({NetReadyToHost, 1002}, 12));
  EXPECT_EQ(AllReady, 1);
  ReceiveNetMessage(Client1, Record({NetPageLevelToHost, lsPlayer, 12, 1, 3}, 20));
  EXPECT_EQ(Players[1].AlcoholTaxLevel, 3);
  EXPECT_EQ(Raw().size(), 65u);
}

TEST_F(NetSessionTest, ChatRecordsAreTheTextAndEightBytes) {
  EXPECT_EQ(EncodeChat("").size(), 8u);
  EXPECT_EQ(EncodeChat("Hallo").size(), 13u);
  EXPECT_EQ(DecodeChat(EncodeChat("Grüße")),
            "Gr\xfc\xdf"
            "e");  // on the wire in Windows-1252
  EXPECT_EQ(EncodeChat(std::string(400, 'a')).size(), ChatTextLimit + 8);
  EXPECT_EQ(DecodeChat(EncodeChat(std::string(400, 'a'))), std::string(ChatTextLimit, 'a'));
  // A record whose zero lies past the limit is not a text any sender writes.
  std::vector<uint8_t> longer = EncodeChat("");
  longer.resize(4);
  longer.insert(longer.end(), ChatTextLimit + 2, 'b');
  longer.push_back(0);
  longer.push_back(0);
  EXPECT_EQ(DecodeChat(longer), std::nullopt);
  EXPECT_EQ(ChatLine("Anna", "Moin"), "<Anna>: Moin");
}

TEST_F(NetSessionTest, TheSetUpRecordCarriesTheTableAndAClientTakesIt) {
  AsHost();
  SelectedScenario = -1;
  NumPlayers = 3;
  NetPlayers[1] = {"EinSehrLangerNameMitMehr", NetSlotTaken};
  const auto record = EncodeMessage(TGameSetup::Current());
  ASSERT_EQ(record.size(), 120u);
  EXPECT_EQ(TRecordingTransport::TSent({0, 0, record}).Int32At(4), 20);  // no scenario: 20
  EXPECT_EQ(record[36 + 20], 16);                                        // the name cut to 16
  EXPECT_EQ(TRecordingTransport::TSent({0, 0, record}).UInt16At(36 + 20 + 18), NetSlotTaken);
  EXPECT_EQ(TRecordingTransport::TSent({0, 0, record}).UInt16At(36 + 40 + 18), NetSlotLeft);
  AsClient();
  NetWorldStarted();
  ReceiveNetMessage(HostId, record);
  EXPECT_EQ(SelectedScenario, 0);
  EXPECT_EQ(GameState.LastPlayerIndex, 2);
  EXPECT_EQ(NetPlayers[1].Name, "EinSehrLangerNam");
}
