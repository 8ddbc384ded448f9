#pragma once
// The typed line's hidden commands: test and demonstration aids (money, fog,
// instant win or loss, music, videos, switching the local player, display
// toggles). One word switches the command mode; the others act only while it is on.
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::array<std::string_view, 27> CommandWords = {
    "credits",   "hotpoint",   "hidefog",     "showfog",  "fullhouse",   "fullpeople", "levelwon",
    "levellost", "screenshot", "housemaster", "fireball", "astalavista", "tictac",     "larquesimod",
    "track",     "exit",       "allinone",    "pause",    "house",       "food",       "sixtynine",
    "alarm",     "ship",       "listhouse",   "video",    "infos",       "player"};
constexpr int32_t CommandModeWord = 13;

extern uint8_t CommandMode;
extern uint8_t ShowAllInOne, ShowSixtyNine, ShowAlarm, ShowShips, ShowHouseList, ShowInfos, TicTac;
extern uint8_t FogShown;  // 0: the whole map shows (after "hidefog")

// The index of the first word the text starts with (without regard to case), -1 for none.
int32_t MatchCommandWord(std::string_view text);
// True when the text was taken as a command; false lets the caller send it as chat.
// A missing or malformed number counts as out of range: nothing happens.
bool RunTypedCommand(std::string_view text);
