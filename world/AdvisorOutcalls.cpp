/*
 * Fills the advisor call table with lambdas that do nothing, so a call made before any binding
 * returns quietly instead of jumping through a null pointer.
 */
#include "world/AdvisorOutcalls.h"

TAdvisorOutcalls UnboundAdvisorOutcalls() {
  return TAdvisorOutcalls{
      .SayAdvisorP = [](int32_t, int32_t) {},
      .SayAdvisorK = [](int32_t, int32_t) {},
      .SayAdvisorW = [](int32_t, int32_t) {},
      .SayAdvisorS = [](int32_t, int32_t) {},
      .SayAdvisorKA = [](int32_t, int32_t) {},
      .RandomAdvisorRemark = [] {},
      .IssueAdvisorWarnings = [] {},
  };
}

TAdvisorOutcalls AdvisorOutcalls = UnboundAdvisorOutcalls();
