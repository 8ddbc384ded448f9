#pragma once
// The advisor's spoken warnings to the local player: shortages of goods,
// population and money, culture and defence. Heard on this machine only, so every
// draw comes from the presentation stream. A warning about a good or a building
// sounds only once the local player may build what it names.
#include <cstdint>
#include <vector>

#include "simulation/AdvisorRemarks.h"

// A warning that is due: the remark and its chance (1 in Odds) of being spoken.
struct TAdvisorWarning {
  TAdvisorGroup Group;
  int32_t Remark;
  int32_t Odds;
  bool operator==(const TAdvisorWarning&) const = default;
};

// Every step: now and then the warnings of each kind, then every advisor
// cool-down counts down by one.
void IssueAdvisorWarnings();

// The warnings of each kind that the local player's state calls for now, in the
// order the step speaks them (each then still subject to its chance and cool-down).
std::vector<TAdvisorWarning> ShortageWarnings();
std::vector<TAdvisorWarning> PopulationAndMoneyWarnings();
std::vector<TAdvisorWarning> CultureWarnings();
std::vector<TAdvisorWarning> DefenceWarnings();
