/*
 * Puts every advisor remark through SayAdvisor, which checks pause, chance, quiet start and
 * cool-down before it plays a speech. The page buttons, paid advice, aid and the random praise
 * only choose a group and a remark number; what they charge or change does not depend on whether
 * the remark is heard. A spoken remark fills its entry in GameState.AdvisorCooldowns, and
 * CountDownAdvisorCooldowns has to run each step to free it again.
 */
#include "simulation/AdvisorRemarks.h"

#include <algorithm>
#include <array>

#include "world/GameFlags.h"
#include "world/NetOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t AidStanding = 20;

// The bases leave each group a limited run of numbers, and nothing checks its end: P with remark
// 29 gives 8193 + 29 = 8222, which is already K's remark 0.
struct TGroupInfo {
  int32_t SpeechBase;
  int32_t Video;
};

// KA has no case of its own, so the default serves it and any group added without a case.
TGroupInfo Info(TAdvisorGroup group) {
  switch (group) {
    case TAdvisorGroup::P:
      return {8193, 4};
    case TAdvisorGroup::K:
      return {8222, 3};
    case TAdvisorGroup::W:
      return {8259, 6};
    case TAdvisorGroup::S:
      return {8326, 5};
    default:
      return {8353, 2};
  }
}

// Shorter than the draw of 15 in ClickSecurityHouse, which tests the index first, so 4 clicks in
// 15 stay silent.
constexpr std::array<int32_t, 11> KButtonRemarks = {3, 5, 11, 12, 13, 14, 15, 16, 17, 18, 23};
// Indexed straight by a draw of 15, so the table and that draw must keep the same size.
constexpr std::array<int32_t, 15> KAButtonRemarks = {16, 17, 18, 19, 20, 21, 22, 1, 9, 14, 15, 10, 11, 12, 13};
constexpr std::array<int32_t, 4> CathedralRemarks = {1, 9, 14, 15};

// Null when LocalPlayer is no player index; the callers leave before they touch the fund, a
// cool-down or a standing.
TPlayerRecord* LocalRecord() {
  const int32_t local = GameState.LocalPlayer;
  return IsPlayerIndex(local) ? &Players[local] : nullptr;
}

// The standing and stocks are the local player's own: this machine changes them
// and tells the others.
void ChangeStanding(int32_t player, int32_t delta) {
  TPlayerRecord& p = Players[player];
  // Clamped before it is sent, so a scolding at standing 0 leaves 0 and aid never lifts it above
  // MaxStanding.
  p.Standing = std::clamp(p.Standing + delta, 0, MaxStanding);
  PlayerEconomyOutcalls.SendPlayerStanding(player);
}

// Changes the stock here without sending it, so that a caller can add several goods and send them
// once. With base 350 and spread 500 the gain is 350 to 849.
void AddStock(int32_t player, int32_t good, int32_t base, int32_t spread) {
  const int32_t amount = base + PlayerRandomInt(player, spread);
  Players[player].Stocks[good] += amount;
}

// Without a branch, so that the 8,378 countdowns of every step go several at a time.
void CountDown(int32_t& value) { value -= value > 0; }

}  // namespace

int32_t AdvisorSpeechId(TAdvisorGroup group, int32_t remark) { return Info(group).SpeechBase + remark; }
int32_t AdvisorVideo(TAdvisorGroup group) { return Info(group).Video; }

// The order of the tests decides which draws are made: none while paused or switched off, but one
// for a remark that the quiet start or its cool-down then refuses. Odds of 1 can only draw 0, so
// they always pass this gate.
bool SayAdvisor(TAdvisorGroup group, int32_t remark, int32_t odds) {
  if (GamePaused || AdvisorRemarksOn != 1) return false;
  if (PresentationRandomInt(odds) != 0) return false;
  if (GameFrameCounter <= AdvisorQuietFrames) return false;
  constexpr int32_t Entries = static_cast<int32_t>(std::size(GameState.AdvisorCooldowns));
  // The range is tested first, as the same expression then indexes the table with the remark.
  if (remark < 0 || remark >= Entries || GameState.AdvisorCooldowns[remark] != 0) return false;
  const int32_t id = AdvisorSpeechId(group, remark);
  GameState.AdvisorSpeaking = 1;
  GameState.Word1507612 = 5;
  GameState.AdvisorCooldowns[remark] = AdvisorCooldown;
  // Group S starts a second countdown of its own beside the one of the remark number.
  if (group == TAdvisorGroup::S) GameState.AdvisorSCountdown = AdvisorCooldown;
  SoundOutcalls.PlayAdvisorSpeech(id, Info(group).Video);
  return true;
}

void SayAdvisorP(int32_t remark, int32_t odds) { SayAdvisor(TAdvisorGroup::P, remark, odds); }
void SayAdvisorK(int32_t remark, int32_t odds) { SayAdvisor(TAdvisorGroup::K, remark, odds); }
void SayAdvisorW(int32_t remark, int32_t odds) { SayAdvisor(TAdvisorGroup::W, remark, odds); }
void SayAdvisorS(int32_t remark, int32_t odds) { SayAdvisor(TAdvisorGroup::S, remark, odds); }
void SayAdvisorKA(int32_t remark, int32_t odds) { SayAdvisor(TAdvisorGroup::KA, remark, odds); }

void ClickSecurityHouse(int32_t x, int32_t y) {
  // The picture's button row spans y 19 to 77. The columns 59, 100 and 141 between the buttons
  // belong to none, and a click there does not start the cool-down.
  if (y < 19 || y > 77) return;
  int32_t button = -1;
  if (x >= 18 && x <= 58)
    button = 0;
  else if (x >= 60 && x <= 99)
    button = 1;
  else if (x >= 101 && x <= 140)
    button = 2;
  else if (x >= 142 && x <= 181)
    button = 3;
  if (button < 0 || GameState.AdvisorButtonCooldown != 0) return;
  // Starts with the click itself, even when the draw below picks no remark or SayAdvisor refuses
  // it.
  GameState.AdvisorButtonCooldown = ::AdvisorButtonCooldown;
  switch (button) {
    case 0: {
      const int32_t r = PresentationRandomInt(15);
      if (r < static_cast<int32_t>(KButtonRemarks.size())) SayAdvisorK(KButtonRemarks[static_cast<size_t>(r)], 1);
      break;
    }
    case 1:
      SayAdvisorW(PresentationRandomInt(27), 1);
      break;
    case 2:
      SayAdvisorKA(KAButtonRemarks[static_cast<size_t>(PresentationRandomInt(15))], 1);
      break;
    default:
      SayAdvisorS(PresentationRandomInt(27), 1);
      break;
  }
}

void AskAdvisor() {
  if (!LocalRecord()) return;
  auto& g = GameState;
  // A fund of 5001 falls to 4501 after one advice, so it must grow again before the next, even
  // once the cool-down is over.
  if (g.AdvisorFund >= AdvisorFundNeeded && g.AdviceCooldown == 0) {
    g.AdviceCooldown = ::AdviceCooldown;
    g.AdvisorFund -= AdviceFee;
    SetImageCell("ratschlagimage27", 1);
    // Paid advice is one of remarks 16 to 22; the refusal below is 5 or 6 and costs one point of
    // standing.
    SayAdvisorKA(16 + PresentationRandomInt(7), 1);
    return;
  }
  SayAdvisorKA(5 + PresentationRandomInt(2), 1);
  ChangeStanding(g.LocalPlayer, -1);
}

void RequestAid() {
  if (!LocalRecord()) return;
  auto& g = GameState;
  // Either lack is enough for a refusal, which leaves fund and cool-down as they are.
  if (g.AdvisorFund < AdvisorFundNeeded || g.AidCooldown != 0) {
    SayAdvisorKA(7 + PresentationRandomInt(2), 1);
    ChangeStanding(g.LocalPlayer, -1);
    return;
  }
  g.AidCooldown = ::AidCooldown;
  g.AdvisorFund -= AidFee;
  SetImageCell("hilfeimage27", 1);
  const int32_t local = g.LocalPlayer;
  // Drawn from the player's stream because it decides what is given; the remark 10 + kind names
  // the same choice, so remarks 10 to 13 and the cases below must keep the same order.
  const int32_t kind = PlayerRandomInt(local, 4);
  SayAdvisorKA(10 + kind, 1);
  switch (kind) {
    case 0: {
      // Between 2000 and 5999.
      const int32_t amount = 2000 + PlayerRandomInt(local, 4000);
      NetOutcalls.NetCreditMoney(local, amount);
      break;
    }
    case 1:
      AddStock(local, gPelze, 350, 500);
      AddStock(local, gBier, 250, 750);
      AddStock(local, gWein, 150, 350);
      PlayerEconomyOutcalls.SendPlayerStocks(local);
      break;
    case 2:
      AddStock(local, gKorn, 500, 500);
      AddStock(local, gFisch, 500, 500);
      AddStock(local, gVieh, 500, 500);
      PlayerEconomyOutcalls.SendPlayerStocks(local);
      break;
    default:
      ChangeStanding(local, AidStanding);
      break;
  }
}

void RandomAdvisorRemark() {
  const TPlayerRecord* p = LocalRecord();
  if (!p || p->BuildingCounts[btKathedrale] < 1 || GameState.AdvisorFund < AdvisorFundNeeded) return;
  for (int32_t remark : CathedralRemarks) {
    // Each of the four remarks gets its own draw of 1 in 5000, about 1 in 1250 a step together.
    // The first hit ends the search, even when that remark is still cooling down and stays
    // unheard.
    if (PresentationRandomInt(5000) == 2) {
      SayAdvisorKA(remark, 1);
      return;
    }
  }
}

void CountDownAdvisorCooldowns() {
  auto& g = GameState;
  // Only the first few dozen remarks are ever spoken, yet every entry counts: the
  // table goes by blocks of four cache lines, and a block that is all zero (the
  // most of them) is only read, not written back.
  constexpr size_t Entries = std::size(g.AdvisorCooldowns);
  constexpr size_t Block = 64;
  // The entries that fill whole blocks; the rest go one by one in the last loop. A table of 200
  // would give 192 here and leave 8.
  constexpr size_t Blocks = Entries / Block * Block;
  int32_t* const c = g.AdvisorCooldowns;
  for (int32_t* block = c; block != c + Blocks; block += Block) {
    int32_t any = 0;
    // The OR is zero only if all 64 entries are zero, so a single running countdown is enough to
    // have the block worked through.
    for (size_t i = 0; i < Block; ++i) any |= block[i];
    if (any == 0) continue;
    for (size_t i = 0; i < Block; ++i) CountDown(block[i]);
  }
  for (size_t i = Blocks; i < Entries; ++i) CountDown(c[i]);
  // The button and S countdowns are the step's own.
  CountDown(g.AdviceCooldown);
  CountDown(g.AidCooldown);
}
