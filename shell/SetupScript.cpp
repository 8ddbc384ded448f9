/*
 * Plays the set-up script into the dialog, at most one action per call of Round. An action whose
 * tick has passed still runs, so those overdue after a long await follow in order, one a round.
 */
#include "shell/SetupScript.h"

#include <cstdio>
#include <cstdlib>

#include "shell/ScreenReport.h"

TSetupScript TSetupScript::FromEnvironment(int64_t awaitRounds) {
  return TSetupScript(ReadEnvironmentScript("ZAV_SETUP_SCRIPT"), awaitRounds);
}

bool TSetupScript::Round(const std::function<bool(const std::string&)>& shown) {
  const int64_t round = rounds_++;
  if (Done() || actions_[next_].Tick > round) return true;
  const TScriptAction& a = actions_[next_];
  if (a.Verb == "await") {
    const std::string control = a.Args.empty() ? "" : a.Args[0];
    if (!shown(control)) {
      // next_ stays put, so the same await is asked again: with awaitRounds_ = 2 two rounds hold,
      // the third fails.
      if (++awaited_ <= awaitRounds_) return true;
      std::fprintf(stderr, "Zavrana: %s erschien nicht\n", control.c_str());
      return false;
    }
    awaited_ = 0;
  } else if (a.Verb == "crash") {
    std::_Exit(3);  // gone at once, as a killed process: no goodbye to the session
  } else if (!RunInputAction(a) && !RunScreenAction(a.Verb, a.Args)) {
    std::fprintf(stderr, "Zavrana: \"%s\" gilt nur im Spiel\n", a.Verb.c_str());
  }
  ++next_;
  return true;
}
