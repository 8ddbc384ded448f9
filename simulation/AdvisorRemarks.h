#pragma once
// The advisor: remarks of five groups (a speech and the advisor's video, heard on
// this machine only), the buttons of the "Sicherheitshaus" page, paid advice and
// aid, and the remark a rich player now and then hears. Remark and button draws
// come from the presentation stream; the amounts of aid from the local player's
// stream, so that the world streams of a network game stay alike.
#include <cstdint>

#include "world/PlayerEconomyOutcalls.h"  // TAdvisorGroup

constexpr int32_t AdvisorCooldown = 6000;    // steps a remark stays silent after it was spoken
constexpr int32_t AdvisorQuietFrames = 400;  // the first frames of a game are silent
constexpr int32_t AdvisorFundNeeded = 5001;  // advice and aid need at least this fund
constexpr int32_t AdvisorButtonCooldown = 2000;
constexpr int32_t AdviceCooldown = 2000;
constexpr int32_t AidCooldown = 5000;
constexpr int32_t AdviceFee = 500;
constexpr int32_t AidFee = 3000;

// The speech id of remark `remark` of a group (the group's base + remark).
int32_t AdvisorSpeechId(TAdvisorGroup group, int32_t remark);
// The advisor's video of a group, 2..6.
int32_t AdvisorVideo(TAdvisorGroup group);

// Speaks the remark when the game runs, remarks are on, a draw of 1 in `odds`
// hits, the first frames are over and the remark's cool-down has run out; returns
// whether it was spoken. The cool-down belongs to the remark number, shared by
// the five groups: remark n of one group silences remark n of every group.
bool SayAdvisor(TAdvisorGroup group, int32_t remark, int32_t odds);
void SayAdvisorP(int32_t remark, int32_t odds);
void SayAdvisorK(int32_t remark, int32_t odds);
void SayAdvisorW(int32_t remark, int32_t odds);
void SayAdvisorS(int32_t remark, int32_t odds);
void SayAdvisorKA(int32_t remark, int32_t odds);

// A click on the picture of the "Sicherheitshaus" page: four buttons, each a
// remark of its group, silent while the button cool-down runs.
void ClickSecurityHouse(int32_t x, int32_t y);
// The advice button: costs the fund 500 and gives a remark; without the fund (or
// during the cool-down) the advisor scolds and the local player's standing drops.
void AskAdvisor();
// The aid button: costs the fund 3000 and gives the local player money, goods or
// standing; without the fund (or during the cool-down) the standing drops.
void RequestAid();
// Every step: a player with a "Kathedrale" and a full fund now and then hears praise.
void RandomAdvisorRemark();
// Every step: every running remark cool-down, and those of advice and aid, count down by one.
void CountDownAdvisorCooldowns();
