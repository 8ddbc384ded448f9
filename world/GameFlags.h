#pragma once
// Process-wide flags of the running game that the rules read and the shell sets:
// pause, network role, speed, scroll steps, weather, the result and the status
// line. They live with the world so that every layer above may read them.
#include <array>
#include <cstdint>
#include <string>

extern uint8_t GamePaused;
extern int32_t NetworkGame;  // 1 = network game
extern uint8_t IsHost;
extern uint8_t PlayAgain;

extern uint8_t AdvisorRemarksOn;  // the advisor speaks only while it is 1 (a setting)

extern int32_t GameSpeed;        // 0..5, from the settings
// The speed this machine's player chose last, kept in QEN.INI. In a network game
// GameSpeed is the game's, set by whoever changed it last (the host's at the
// start); the stored one stays this player's own.
extern int32_t ChosenGameSpeed;
extern int32_t DifficultyLevel;  // 1..3, from the settings; the computer opponents read it
// The scenario played, 0 or more: the map is "World" + this number. From the settings
// for a new game, from the saved game's side file for a loaded one.
extern int32_t ScenarioSelected;
constexpr int32_t LastScenarioNumber = 40;  // the last network scenario's map
// Edge and key scrolling in pixels per tick, from the scroll speed.
constexpr std::array<int32_t, 6> ScrollStepX = {1, 2, 4, 7, 14, 28};
constexpr std::array<int32_t, 6> ScrollStepY = {1, 2, 4, 5, 10, 20};
extern int32_t KeyScrollStepX;
extern int32_t KeyScrollStepY;

extern uint8_t Weather;     // 0 dry, 1 snow, 2 rain
extern int32_t GameResult;  // 0 running, 1 won, 2 lost
// Frames of the running game so far: one per step of the world, 0 at a new game,
// kept beside a saved game and saturating. The advisor, the computer attacker and
// the goals that wait for a while read it, so it must follow from the steps alone,
// never from how many pictures this machine managed to draw.
extern int32_t GameFrameCounter;
extern int32_t RememberedPanelPage;  // the side-panel page the panel returns to

// The status line's text; refusals and hover handlers write German texts into it.
extern std::string StatusText;
