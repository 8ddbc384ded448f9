#pragma once
// The two attack orders of a figure: against the building or the figure on a tile.
// The network layer applies them on every machine; the player's map clicks, a
// blocked figure's re-plan and the guards of an intruded sector reach them through
// the network-aware wrappers.
#include <cstdint>

// Orders of the local player that may still change the music; each order given
// spends one. Nothing raises it yet, so orders keep the music as it is.
extern int32_t OrderMusicCounter;

// Sends a person (types up to the Prinz) to the building on (x, y) and plans its
// route; boats and animals keep their order. A free slot or a tile off the map
// changes nothing.
void SetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y);
// Sends the figure against the figure on (x, y) and plans its route. A Reiter, a
// boat or an animal, or any figure against a Reiter, keeps its order but plans again.
void SetFigureTargetFigure(int32_t figure, int32_t x, int32_t y);
