#pragma once
// The forty mission goals of a scenario. Each goal is a test of the world records
// for the goal player (GameState.GoalPlayer); a test that holds ends the game: won
// when the goal player is the local player, lost otherwise. Goal 29 never makes
// the local player lose: reached by another player, it is only noted.
#include <cstdint>

constexpr int32_t MissionGoalCount = 40;
// Passed after this many steps of the running game, goal 34 is reached.
constexpr int32_t GoalStepLimit = 38800;

// Figure and building slots the player owns; 0 means the player is eliminated.
int32_t CountPlayerHoldings(int32_t player);
// True when `player` takes part in the game and owns nothing any more.
bool IsPlayerEliminated(int32_t player);
// Whether goal 1..40 holds for the goal player; false for any other number.
bool MissionGoalHolds(int32_t goal);
// Runs goal 1..40 for the goal player and, when it holds, sets GoalReached and
// (but for goal 29 held by another player) GameResult; returns whether it held.
// Other numbers do nothing.
bool RunMissionGoal(int32_t goal);
// The highest player index taking part, kept within 0..3 whatever the settings said.
int32_t LastPlayerTakingPart();
