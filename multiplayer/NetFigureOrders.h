#pragma once
// Figure orders that must happen alike on every machine. In a single game the
// order is applied at once and nothing is sent; the host applies it and tells
// every machine; a client only asks the host, and applies the order when the
// host's broadcast comes back.
#include <cstdint>

void NetSetFigureDestination(int32_t figure, int32_t x, int32_t y);
void NetSetFigureTargetBuilding(int32_t figure, int32_t x, int32_t y);
void NetSetFigureTargetFigure(int32_t figure, int32_t x, int32_t y);
