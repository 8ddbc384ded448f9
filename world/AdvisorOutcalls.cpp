#include "world/AdvisorOutcalls.h"

TAdvisorOutcalls UnboundAdvisorOutcalls() {
  return TAdvisorOutcalls{
      .SayAdvisorS = [](int32_t, int32_t) {},
      .SayAdvisorK = [](int32_t, int32_t) {},
      .SayAdvisorKA = [](int32_t, int32_t) {},
      .RandomAdvisorRemark = [] {},
      .IssueAdvisorWarnings = [] {},
  };
}

TAdvisorOutcalls AdvisorOutcalls = UnboundAdvisorOutcalls();
