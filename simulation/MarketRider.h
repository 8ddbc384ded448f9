#pragma once
// Every player's market rider: a "Reiter" of the player is taken as rider and,
// whenever it has arrived, sent on to a random building of the player, never the
// same one twice in a row. The choices draw from the world stream, so every
// machine picks alike; only the machine with authority sends the order.
#include <cstdint>

constexpr int32_t NoRiderTarget = 255;

// A building type the rider heads for next, by a draw of 25; NoRiderTarget when
// `player` owns none of that type.
int32_t PickMarketRiderTarget(int32_t player);
// A random slot of `player` with building type `type`, each such slot alike
// likely; 0 when there is none.
int32_t PickRandomBuildingOfType(int32_t player, int32_t type);
// Every step, for every player: bind a rider (when the player has a "Reiter"),
// release one that died or changed hands, and send an idle one on.
void SendMarketRiders();
