#pragma once
// The tests that end a game, every step: the lose tests of the local player in a
// single game, the clamp of negative stocks, the mission goals of every player and
// the message that tells the others of a network win.
#include <cstdint>
#include <string>

enum TLoseReason : int32_t {
  lrNone = 0,
  lrDebts = 1,
  lrFewInhabitants = 2,
  lrNoRuler = 3,
  lrNoStanding = 4,
  lrGoalOfPlayer0 = 5,  // 5 + the player whose goal was reached
};

constexpr int32_t LeastInhabitants = 120;
constexpr int32_t InhabitantsMargin = 30;
constexpr int32_t LeastStanding = 3;

// The text shown at the end of a game.
extern std::string GameEndMessage;

void RunEndTests();
// The lose tests of the local player; the first that fails stands.
void RunLoseTests();
