#pragma once
// The scripted run of the game program for tests and demonstrations, set up from
// the environment:
//   ZAV_VIRTUAL_CLOCK=1  the game timer fires whenever the main loop is idle, and
//                        in a network game, while a step is ready, in any pump
//                        once the pump rounds have taken its time, so thousands
//                        of ticks pass in seconds and runs repeat;
//   ZAV_MAX_TICKS=n      the game ends after n ticks (a safety stop);
//   ZAV_FRAME_EVERY=n    only every n-th frame the ticks ask for is drawn (a slow
//                        machine's frame rate; the game itself must not notice);
//   ZAV_SCRIPT=file      timed actions, one a line ('#' starts a comment), T in ticks:
//     at T key <VK> [down|up]      a key through the window (both when neither is given)
//     at T tap <VK>                press and release
//     at T mouse <x> <y> <left|right> <down|up|move|click>
//     at T mouse <x> <y> <left|right> queued [n]   press and release left in the
//                                  window's queue, the press counted as the n-th
//                                  of quick presses (2: a double-click)
//     at T text <text>             the characters alone (into the control with the keys)
//     at T typed <text>            Tab, the text, Enter: the typed line
//     at T dump <file>             a JSON snapshot of the game
//     at T screenshot              GRAPH\Screen800x600-<n>.bmp
//     at T screen <dir> <name>     the next frame and what is on it, for the screen
//                                  tests (shell/ScreenReport.h)
//     at T crash                   the process ends at once (exit code 3), as if killed
//     at T play <action>           what a player does, aimed by what it is (shell/ScriptedPlay.h)
//     at T await <control>         (set-up script only, shell/SetupScript.h)
//   In a network game T counts lockstep steps, and the actions run at the step
//   boundary, so that every machine acts and dumps at the same point of the game.
//   <VK> is a number, a letter or digit, or one of TAB RETURN ESCAPE BACK SPACE
//   LEFT RIGHT UP DOWN F1..F12.
// Input goes through the window's own event handling, so the game's handlers run
// as they do for a player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TScriptAction {
  int64_t Tick = 0;
  std::string Verb;
  std::vector<std::string> Args;
  std::string Text;  // everything after the verb
};

// The actions of a script, sorted by tick (stable); a malformed line gives an
// error naming its number.
std::optional<std::vector<TScriptAction>> ParseScript(std::string_view text, std::string* error);

// The actions of the script file the variable names (ZAV_SCRIPT), none without
// one; throws std::runtime_error for a script that cannot be read or parsed.
std::vector<TScriptAction> ReadEnvironmentScript(const char* variable = "ZAV_SCRIPT");

// Runs a key, tap, mouse or text action through the main window; false for any
// other verb (the caller runs those it knows).
bool RunInputAction(const TScriptAction& a);

// Reads the environment and sets the loop's idle wait, the timer and the script up.
// Throws std::runtime_error for a script that cannot be read.
void StartScriptedRun();
// After the game's outcalls are bound: records the sounds played for the dumps.
void ScriptedRunBound();
// Runs what is still due (a dump at the end, for instance) and takes the set-up down.
void FinishScriptedRun();

// Ticks the game timer has run since the start.
int64_t TicksRun();
// The snapshot a dump writes.
std::string GameSnapshotJson();
