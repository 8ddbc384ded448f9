#pragma once
// The debug text list of the map view ("allinone"): the game's running numbers,
// one a line, for a developer watching a game.
void FillDebugText();
