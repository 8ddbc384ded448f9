#pragma once
// What the network's receivers reach above the multiplayer layer: the main
// window's chat list and speed bar, the set-up dialog, and the reactions to a lost
// session. The program binds them at start; unbound, the chat line and the dialog
// calls do nothing, StartingUp answers false and a lost session pauses the game.
#include <string>

struct TSessionOutcalls {
  // True while the game is being set up (system messages are part of the set-up).
  bool (*StartingUp)();
  // A chat line at the top of the main window's list.
  void (*AddChatLine)(const std::string& line);
  void (*ShowGameSpeedBar)();
  // The settings or the player table changed: the dialog redraws its lists.
  void (*SetupChanged)();
  // The host started the game (1000): the client's start button shows.
  void (*StartOffered)();
  // The host's start button shows (or hides) with enough players and a scenario.
  void (*ShowStartButton)(bool shown);
  // A session ended under the running game, or this machine cannot stay in step:
  // pause, switch pages, say why (`why`, or the session's end when empty) and let
  // the main loop end the game.
  void (*NetworkLost)(const std::string& why);
  // The session ended during the set-up: the dialog closes without a game.
  void (*SetupAborted)();
};

extern TSessionOutcalls SessionOutcalls;

TSessionOutcalls UnboundSessionOutcalls();
