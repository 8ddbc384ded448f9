#pragma once
// The advisor's remarks and warnings. Spoken and shown on this machine only, drawn
// from the presentation stream. Each SayAdvisor entry plays remark n of its group
// with chance 1 in odds. Unbound, the advisor stays silent.
#include <cstdint>

struct TAdvisorOutcalls {
  // Remark `remark` of a group, with chance 1 in `odds`, unless its cool-down runs.
  void (*SayAdvisorP)(int32_t remark, int32_t odds);
  void (*SayAdvisorK)(int32_t remark, int32_t odds);
  void (*SayAdvisorW)(int32_t remark, int32_t odds);
  void (*SayAdvisorS)(int32_t remark, int32_t odds);
  void (*SayAdvisorKA)(int32_t remark, int32_t odds);
  void (*RandomAdvisorRemark)();
  void (*IssueAdvisorWarnings)();
};

extern TAdvisorOutcalls AdvisorOutcalls;

// The entries as they stand before any binding.
TAdvisorOutcalls UnboundAdvisorOutcalls();
