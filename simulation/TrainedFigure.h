#pragma once
// Where a finished training puts its figure.
#include <cstdint>

// Creates the job's figure on the job's tile when a figure may stand there, else
// on the first free tile of up to 19 ever wider random tries around it; nothing
// when none is free. The local player's figure takes only a tile in sight (none a
// house in front hides) while the tries find one. Every machine makes the same draws; only the one with
// authority over the world creates the figure (the others learn it from it).
void PlaceTrainedFigure(int32_t job);
