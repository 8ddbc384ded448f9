#pragma once
// The "play" actions of a scripted run: what a player does, aimed at what it is
// (an own building of a type, another player's houses) rather than at a screen
// point, so that one script serves every seat of a network game. The view
// scrolls to the spot and the mouse clicks there through the window, or the
// action calls the same order function a click calls:
//   play build <type>      a free site of the type near the own Haupthaus, placed by a click
//   play select <type> [unfinished|<player>]   the own finished building of the type
//                          (the own one still being built; one of that player)
//                          clicked on the map
//   play found <figure type>  the own person of the type founds its building where
//                          it stands, or is sent to the nearest place it fits
//   play press <control> [right]   a click on the centre of the named control
//   play click <control> <x> <y>   a left click at (x, y) inside the named control
//   play attack <player>   every own person sent against the nearest house of the player
//   play hunt <player>     every own person sent against the nearest person of the player
// Each writes one line "play: ..." to stderr saying what it did or why not.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Runs the action named by args[0]; false for an unknown one.
bool RunPlayAction(const std::vector<std::string>& args);

// The dump's lines of the fights: every player's people and how many of them are
// wounded.
void WriteFightJson(std::ostream& j);

// After each lockstep step of a network game, and after each step the world of a
// single game ran: with ZAV_HASH_LOG set, appends the step (the game's frame count in
// a single game), the shared state's parts and the calendar to that file (to find the
// first step two machines, or a loaded game and the unbroken one, went apart).
void LogSharedStateStep(int64_t step);
