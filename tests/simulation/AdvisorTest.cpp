/*
 * Checks when the advisor speaks, what advice and aid cost in fund, standing and cool-downs, and
 * when the music changes. Each test starts from ResetAdvisorWorld, which points two sound outcalls
 * at lambdas that append to Spoken and Tracks, so a test reads back what was asked for instead of
 * hearing it. Random results are foreseen by copying a stream, or seeding a second one alike, and
 * drawing from it in the same order as the code under test; a changed order of draws there breaks
 * the expectations here. A speech id is the base of its group plus the remark number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "multiplayer/NetCodes.h"
#include "simulation/AdvisorRemarks.h"
#include "simulation/MusicMood.h"
#include "world/GameFlags.h"
#include "world/SoundOutcalls.h"

namespace {

struct TSpoken {
  int32_t Id, Video;
  bool operator==(const TSpoken&) const = default;
};
// Kept at namespace scope because the recording lambda captures nothing. Tests that check several
// cases clear it between them, since it only grows.
std::vector<TSpoken> Spoken;

struct TTrack {
  int32_t Track, Request;
  bool operator==(const TTrack&) const = default;
};
std::vector<TTrack> Tracks;

// A fresh world whose advisor speaks into the recorders.
void ResetAdvisorWorld() {
  fixture::ResetWorld();
  Spoken.clear();
  Tracks.clear();
  SoundOutcalls.PlayAdvisorSpeech = [](int32_t id, int32_t video) { Spoken.push_back({id, video}); };
  SoundOutcalls.RequestMusicTrack = [](int32_t t, int32_t r) { Tracks.push_back({t, r}); };
  GamePaused = 0;
  AdvisorRemarksOn = 1;
  // One frame past the quiet start, so this gate is open in each test that does not set the
  // counter itself.
  GameFrameCounter = AdvisorQuietFrames + 1;
  // Two streams are seeded because they serve different draws: remarks and music use
  // PresentationRandom, the kind and size of an aid use PlayerRandom[0].
  PresentationRandom.Seed(7);
  PlayerRandom[0].Seed(8);
  Players[0].Standing = 24;
}

class AdvisorTest : public testing::Test {
 protected:
  void SetUp() override { ResetAdvisorWorld(); }
  void TearDown() override {
    // These are globals that would otherwise carry over into the next suite run in the same
    // process.
    GameFrameCounter = 0;
    NetworkGame = 0;
    IsHost = 0;
  }
};

// Each row after the first closes exactly one gate and leaves the others open, so a failing row
// names the gate that broke. Frame 400 is still silent and 401 speaks.
TEST_F(AdvisorTest, RemarkIsSpokenOnlyWhenEveryGateIsOpen) {
  const struct {
    const char* Name;
    uint8_t Paused, On;
    int32_t Frames, Cooldown;
    bool Spoken;
  } table[] = {
      {"open", 0, 1, 401, 0, true},          {"paused", 1, 1, 401, 0, false},
      {"remarks off", 0, 0, 401, 0, false},  {"first frames", 0, 1, 400, 0, false},
      {"cooling down", 0, 1, 401, 1, false},
  };
  const int32_t id = AdvisorSpeechId(TAdvisorGroup::K, 3);
  // The K group starts at 8222, so remark 3 is 8222 + 3 = 8225.
  ASSERT_EQ(id, 8225);
  for (const auto& row : table) {
    Spoken.clear();
    GamePaused = row.Paused;
    AdvisorRemarksOn = row.On;
    GameFrameCounter = row.Frames;
    // Written anew for each row, because the remark spoken in the first row starts the cool-down
    // of number 3.
    GameState.AdvisorCooldowns[3] = row.Cooldown;
    EXPECT_EQ(SayAdvisor(TAdvisorGroup::K, 3, 1), row.Spoken) << row.Name;
    ASSERT_EQ(Spoken.size(), row.Spoken ? 1u : 0u) << row.Name;
    if (row.Spoken) {
      EXPECT_EQ(Spoken[0], (TSpoken{8225, 3}));
    }
  }
}

TEST_F(AdvisorTest, RemarkSetsItsCooldownAndTheSpeakingState) {
  SayAdvisorS(4, 1);
  // The S group starts at 8326, so remark 4 gives 8326 + 4 = 8330.
  EXPECT_EQ(Spoken, (std::vector<TSpoken>{{8330, 5}}));
  EXPECT_EQ(GameState.AdvisorCooldowns[4], AdvisorCooldown);
  EXPECT_EQ(GameState.AdvisorSCountdown, AdvisorCooldown);
  EXPECT_EQ(GameState.AdvisorSpeaking, 1);
  EXPECT_EQ(GameState.Word1507612, 5);
  // The cool-down belongs to the remark number: K 3 silences K 3 and KA 3 alike,
  // but not K 5.
  SayAdvisorK(3, 1);
  SayAdvisorK(3, 1);
  SayAdvisorKA(3, 1);
  SayAdvisorK(5, 1);
  EXPECT_EQ(Spoken, (std::vector<TSpoken>{{8330, 5}, {8225, 3}, {8227, 3}}));
  // It runs out after its steps.
  for (int32_t i = 0; i < AdvisorCooldown; ++i) CountDownAdvisorCooldowns();
  // Entry 3 has reached 0, so the KA remark that was silenced above now goes through: 8353 + 3 =
  // 8356.
  SayAdvisorKA(3, 1);
  EXPECT_EQ(Spoken.back(), (TSpoken{8356, 2}));
  // A remark number beyond the table is never spoken.
  const size_t before = Spoken.size();
  // The table's size is the first number past its end and -1 the first before its start; neither
  // may be used as an index.
  SayAdvisorP(static_cast<int32_t>(std::size(GameState.AdvisorCooldowns)), 1);
  SayAdvisorP(-1, 1);
  EXPECT_EQ(Spoken.size(), before);
}

// A saved game may hold any value in any entry: each running one counts down by
// one wherever it stands, a zero or negative one stays as it is, and a table that
// is all zero but for one entry (here and there) counts that one down.
TEST_F(AdvisorTest, EveryEntryOfTheCooldownTableCountsDown) {
  auto& table = GameState.AdvisorCooldowns;
  const int32_t entries = static_cast<int32_t>(std::size(table));
  // Fills the table with the repeating run -1, 0, 1, 2, 3, so stopped and running entries stand
  // side by side. One step must turn it into -1, 0, 0, 1, 2.
  for (int32_t i = 0; i < entries; ++i) table[i] = i % 5 - 1;
  CountDownAdvisorCooldowns();
  for (int32_t i = 0; i < entries; ++i) ASSERT_EQ(table[i], i % 5 - 1 > 0 ? i % 5 - 2 : i % 5 - 1) << i;
  for (int32_t lone : {0, 63, 64, 4001, entries - 59, entries - 58, entries - 1}) {
    std::fill(std::begin(table), std::end(table), 0);
    // A value this large shows that the entry is counted at its full width, not just in its low
    // bits.
    table[lone] = 1 << 30;
    CountDownAdvisorCooldowns();
    EXPECT_EQ(table[lone], (1 << 30) - 1) << lone;
  }
}

TEST_F(AdvisorTest, OddsDrawFromThePresentationStreamOnly) {
  const uint64_t world = WorldRandom.State();
  // The copy is drawn once per call below, which holds only while SayAdvisor makes a single draw
  // for each silent attempt.
  TRandomStream copy = PresentationRandom;
  int32_t expected = 0;
  for (int32_t n = 0; n < 20; ++n) {
    // The draw stands first in the condition so that it happens on every round and the copy keeps
    // step. If the third draw is the first 0, expected becomes 3 and the remark spoken is number
    // 2, with id 8193 + 2 = 8195.
    if (copy.Next(3) == 0 && expected == 0) expected = n + 1;
    if (SayAdvisor(TAdvisorGroup::P, n, 3)) {
      EXPECT_EQ(n + 1, expected);
      break;
    }
  }
  ASSERT_EQ(Spoken.size(), 1u);
  EXPECT_EQ(Spoken[0].Id, 8193 + expected - 1);
  // A remark must not advance the world stream, or speaking would change every later draw made for
  // the world.
  EXPECT_EQ(WorldRandom.State(), world);
}

TEST_F(AdvisorTest, SecurityHouseButtons) {
  const struct {
    int32_t X, Y;
    // The points probe the edges of the buttons: y 19 and 77 speak while 18 and 78 do not, and x
    // 99 and 101 hit two different buttons with a silent column at 100 between them.
    int32_t Base;  // speech base of the group, 0 = nothing
  } table[] = {{18, 19, 8222}, {99, 77, 8259}, {101, 50, 8353}, {181, 50, 8326},
               {59, 50, 0},    {100, 50, 0},   {50, 18, 0},     {50, 78, 0}};
  for (const auto& row : table) {
    Spoken.clear();
    // Both kinds of cool-down are cleared for each row: the last hit started the button's, and the
    // remark it drew may come up again under another group that shares the number.
    GameState.AdvisorButtonCooldown = 0;
    std::fill(std::begin(GameState.AdvisorCooldowns), std::end(GameState.AdvisorCooldowns), 0);
    TRandomStream copy = PresentationRandom;
    // Drawn before the click, since the click advances the stream. The groups at 8222 and 8353
    // pick from a list with a draw below 15, the other two use a draw below 27 directly as the
    // remark number.
    const int32_t r = copy.Next(row.Base == 8353 || row.Base == 8222 ? 15 : 27);
    ClickSecurityHouse(row.X, row.Y);
    if (row.Base == 0) {
      EXPECT_TRUE(Spoken.empty()) << row.X << "," << row.Y;
      EXPECT_EQ(GameState.AdvisorButtonCooldown, 0);
      continue;
    }
    EXPECT_EQ(GameState.AdvisorButtonCooldown, AdvisorButtonCooldown);
    // The K list has only 11 entries, so draws 11 to 14 say nothing, yet the button cool-down has
    // started all the same.
    if (row.Base == 8222 && r > 10) {
      EXPECT_TRUE(Spoken.empty());
      continue;
    }
    ASSERT_EQ(Spoken.size(), 1u) << row.X;
    const int32_t kRemarks[] = {3, 5, 11, 12, 13, 14, 15, 16, 17, 18, 23};
    const int32_t kaRemarks[] = {16, 17, 18, 19, 20, 21, 22, 1, 9, 14, 15, 10, 11, 12, 13};
    // A draw of 4 gives K remark 13, id 8222 + 13 = 8235, but KA remark 20, id 8353 + 20 = 8373.
    const int32_t remark = row.Base == 8222 ? kRemarks[r] : row.Base == 8353 ? kaRemarks[r] : r;
    EXPECT_EQ(Spoken[0].Id, row.Base + remark) << row.X;
  }
  // While the button cool-down runs, a click does nothing.
  Spoken.clear();
  GameState.AdvisorButtonCooldown = 1;
  ClickSecurityHouse(70, 50);
  EXPECT_TRUE(Spoken.empty());
}

TEST_F(AdvisorTest, AdviceNeedsMoreThan5000InTheFund) {
  // Exactly 5000 is still too little: the request costs one point of standing, takes nothing from
  // the fund and is answered with KA remark 5 or 6.
  GameState.AdvisorFund = 5000;
  AskAdvisor();
  EXPECT_EQ(Players[0].Standing, 23);
  EXPECT_EQ(GameState.AdvisorFund, 5000);
  ASSERT_EQ(Spoken.size(), 1u);
  EXPECT_GE(Spoken[0].Id, 8353 + 5);
  EXPECT_LE(Spoken[0].Id, 8353 + 6);

  Spoken.clear();
  // One more is enough. The advice costs 500, leaving 4501, and the standing stays at the 23 left
  // by the refusal.
  GameState.AdvisorFund = 5001;
  AskAdvisor();
  EXPECT_EQ(GameState.AdvisorFund, 4501);
  EXPECT_EQ(GameState.AdviceCooldown, AdviceCooldown);
  EXPECT_EQ(GetImageCell("ratschlagimage27"), 1);
  EXPECT_EQ(Players[0].Standing, 23);
  ASSERT_EQ(Spoken.size(), 1u);
  EXPECT_GE(Spoken[0].Id, 8353 + 16);
  EXPECT_LE(Spoken[0].Id, 8353 + 22);

  // The standing never drops below 0.
  Players[0].Standing = 0;
  // The fund is down to 4501, so this request is refused as well and would take a point if there
  // were one.
  AskAdvisor();
  EXPECT_EQ(Players[0].Standing, 0);
}

TEST_F(AdvisorTest, AidGivesEachKindOnceTheFundAllows) {
  bool seen[4] = {};
  // The first draw decides the kind, so seeds are tried until all four have come up. The bound of
  // 200 turns a kind that never appears into a failure below instead of an endless loop.
  for (uint64_t seed = 1; seed < 200 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++seed) {
    ResetAdvisorWorld();
    Players[0].Standing = 40;
    GameState.AdvisorFund = 5001;
    PlayerRandom[0].Seed(seed);
    TRandomStream copy = PlayerRandom[0];
    // After this draw the copy stands where the code under test draws its amounts, so the cases
    // below can continue from it.
    const int32_t kind = copy.Next(4);
    Spoken.clear();
    RequestAid();
    seen[kind] = true;
    // Aid costs 3000: 5001 - 3000 = 2001.
    EXPECT_EQ(GameState.AdvisorFund, 2001);
    EXPECT_EQ(GameState.AidCooldown, AidCooldown);
    EXPECT_EQ(GetImageCell("hilfeimage27"), 1);
    ASSERT_EQ(Spoken.size(), 1u);
    EXPECT_EQ(Spoken[0].Id, 8353 + 10 + kind);
    const auto& p = Players[0];
    switch (kind) {
      case 0:
        EXPECT_EQ(p.Money, 10000 + 2000 + copy.Next(4000));
        break;
      case 1:
        // Each line takes the next draw from the copy, so the goods must be checked in the order
        // in which they are handed out.
        EXPECT_EQ(p.Stocks[gPelze], 350 + copy.Next(500));
        EXPECT_EQ(p.Stocks[gBier], 250 + copy.Next(750));
        EXPECT_EQ(p.Stocks[gWein], 150 + copy.Next(350));
        break;
      case 2:
        EXPECT_EQ(p.Stocks[gKorn], 500 + copy.Next(500));
        EXPECT_EQ(p.Stocks[gFisch], 500 + copy.Next(500));
        EXPECT_EQ(p.Stocks[gVieh], 500 + copy.Next(500));
        break;
      default:
        EXPECT_EQ(p.Standing, 46);  // 40 + 20, capped
        break;
    }
    if (kind != 0) {
      EXPECT_EQ(p.Money, 10000);
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);

  // During the cool-down the aid fails and costs standing.
  Spoken.clear();
  // The last round of the loop left the aid cool-down running, so only the standing and the
  // recorder need setting here.
  Players[0].Standing = 10;
  RequestAid();
  EXPECT_EQ(Players[0].Standing, 9);
  ASSERT_EQ(Spoken.size(), 1u);
  EXPECT_GE(Spoken[0].Id, 8353 + 7);
  EXPECT_LE(Spoken[0].Id, 8353 + 8);
}

TEST_F(AdvisorTest, AidMoneyIsCreditedOnceThroughTheHost) {
  // Find a seed whose aid is money.
  uint64_t seed = 1;
  // The first draw of a player's stream picks the aid, so a seed whose first Next(4) is 0 gives
  // money in both rounds below.
  for (;; ++seed) {
    TRandomStream s;
    s.Seed(seed);
    if (s.Next(4) == 0) break;
  }
  for (uint8_t host : {uint8_t{0}, uint8_t{1}}) {
    ResetAdvisorWorld();
    NetworkGame = 1;
    IsHost = host;
    GameState.AdvisorFund = 6000;
    PlayerRandom[0].Seed(seed);
    RequestAid();
    int32_t credits = 0;
    for (const auto& m : fixture::SentMessages())
      if (m.Code == NetCreditToHost || m.Code == NetCredit) {
        // Both codes go into one count, so a credit sent once under each would show up as 2.
        ++credits;
        EXPECT_EQ(m.Words[0], 0);
      }
    EXPECT_EQ(credits, 1) << "host " << int(host);
    // The client waits for the host's answer; the host applies it at once.
    EXPECT_EQ(Players[0].Money > 10000, host == 1);
  }
}

TEST_F(AdvisorTest, CathedralPraiseNeedsACathedralAndTheFund) {
  for (uint64_t seed = 1; seed < 50000; ++seed) {
    PresentationRandom.Seed(seed);
    TRandomStream copy = PresentationRandom;
    int32_t draw = -1;
    // Mirrors up to four draws in turn, the first 2 choosing the praise. A seed has roughly 4
    // chances in 5000, hence the long search.
    for (int32_t i = 0; i < 4 && draw < 0; ++i)
      if (copy.Next(5000) == 2) draw = i;
    if (draw < 0) continue;
    PresentationRandom.Seed(seed);
    RandomAdvisorRemark();
    EXPECT_TRUE(Spoken.empty());  // no cathedral
    Players[0].BuildingCounts[btKathedrale] = 1;
    GameState.AdvisorFund = 5001;
    // The same seed again, so that only the cathedral and the fund differ from the silent run
    // above.
    PresentationRandom.Seed(seed);
    RandomAdvisorRemark();
    const int32_t remarks[] = {1, 9, 14, 15};
    // A hit on the third draw makes draw 2, which picks remark 14: 8353 + 14 = 8367.
    EXPECT_EQ(Spoken, (std::vector<TSpoken>{{8353 + remarks[draw], 2}}));
    return;
  }
  FAIL() << "no seed gave a praise";
}

TEST_F(AdvisorTest, MusicFollowsTheLocalPlayersFortune) {
  // The first three rows each miss one limit by one, and a single miss is enough for the poor
  // track. The rich row passes all its limits by one; with 400 inhabitants money and Korn do not
  // help. The last row stands exactly on the poor limits and counts as neither.
  const struct {
    int32_t Inhabitants, Money, Korn;
    bool Poor, Rich;
  } table[] = {
      {179, 6000, 2000, true, false}, {500, -11, 2000, true, false},   {500, 6000, 9, true, false},
      {401, 5001, 1501, false, true}, {400, 6000, 2000, false, false}, {180, -10, 10, false, false},
  };
  uint64_t seed = 1;
  for (;; ++seed) {
    TRandomStream s;
    s.Seed(seed);
    if (s.Next(1024) == 2) break;
  }
  for (const auto& row : table) {
    Tracks.clear();
    Players[0].Inhabitants = row.Inhabitants;
    Players[0].Money = row.Money;
    Players[0].Stocks[gKorn] = row.Korn;
    PresentationRandom.Seed(seed);
    PickMusicMood();
    if (row.Poor) {
      EXPECT_EQ(Tracks, (std::vector<TTrack>{{2, 1}})) << row.Inhabitants;
    } else if (row.Rich) {
      ASSERT_EQ(Tracks.size(), 1u);
      // Which of the four tracks comes is a further draw, so any of them is accepted.
      EXPECT_TRUE(Tracks[0].Track == 8 || Tracks[0].Track == 13 || Tracks[0].Track == 6 || Tracks[0].Track == 16);
    } else {
      EXPECT_TRUE(Tracks.empty()) << row.Inhabitants;
    }
  }
  // Without the 1-in-1024 draw nothing changes.
  Tracks.clear();
  // Nobody living there would mean the poor track, so only the draw can keep the music unchanged.
  Players[0].Inhabitants = 0;
  PresentationRandom.Seed(seed + 1);
  TRandomStream copy = PresentationRandom;
  PickMusicMood();
  // The next seed might happen to draw a 2 as well, so the copy decides what to expect.
  EXPECT_EQ(Tracks.size(), copy.Next(1024) == 2 ? 1u : 0u);
}

}  // namespace
