#pragma once
// Figures working at a building they were sent to, and figures fighting the figure
// they were sent against. A blow falls on animation frame 4 of the six-frame work
// cycle. Only enemies take damage: a figure at its own player's building just
// works there. Removals go through the network-aware operations and are issued by
// the machine with authority over the world only.
#include <cstdint>

#include "world/WorldTypes.h"

// Strength per figure type. A building loses 4 x strength per blow, a figure
// 8 x strength hit points.
constexpr int32_t AttackStrength[FigureTypeCount] = {
    1, 1, 3, 5, 1, 2, 2, 2, 2, 1, 1, 12, 1, 1, 1, 1, 10, 2, 2, 1, 1, 2, 2, 1, 0, 12, 10, 0, 0,
};
constexpr int32_t BlowFrame = 4;

// Called by the movement pass for a working figure; blows only while the figure
// faces its building (direction 9..12).
void AttackBuildingStep(int32_t figure, int32_t x, int32_t y, int32_t direction);
// Called for a fighting figure: turns both figures to face each other, then, from
// the second pass on (direction already 9..12), strikes.
void FightFigureStep(int32_t figure, int32_t x, int32_t y, int32_t direction);

// One blow at the target building / target figure.
void AttackBuilding(int32_t figure);
void HitFigure(int32_t figure, int32_t facing);
// Makes a living attacked figure fight back, unless it is on its way to an enemy.
void StrikeBack(int32_t attacked, int32_t attacker);
