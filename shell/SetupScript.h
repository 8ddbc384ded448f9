#pragma once
// The painted network set-up driven by a script, for tests and demonstrations:
//   ZAV_SETUP_SCRIPT=file   lines as in ZAV_SCRIPT (shell/ScriptedRun.h); T counts
//                           rounds of the dialog's loop, one action a round, and
//     at T await <control>  holds the script until the form shows that control:
//                           another machine's session or start takes its time;
//     at T crash            ends the process at once, as if killed (exit code 3).
// The input goes through the window, as a player's clicks and keys do.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/ScriptedRun.h"

class TSetupScript {
 public:
  // The script of ZAV_SETUP_SCRIPT (none without it); throws std::runtime_error
  // for a script that cannot be read or parsed. An await holds at most
  // `awaitRounds` rounds.
  static TSetupScript FromEnvironment(int64_t awaitRounds);
  explicit TSetupScript(std::vector<TScriptAction> actions, int64_t awaitRounds)
      : actions_(std::move(actions)), awaitRounds_(awaitRounds) {}

  // One round of the dialog's loop: the next action when it is due (an await only
  // once `shown` says its control is there). False once an await waited too long.
  bool Round(const std::function<bool(const std::string&)>& shown);
  bool Done() const { return next_ >= actions_.size(); }

 private:
  std::vector<TScriptAction> actions_;
  size_t next_ = 0;
  int64_t rounds_ = 0;
  int64_t awaited_ = 0;
  int64_t awaitRounds_;
};
