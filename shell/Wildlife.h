#pragma once
// The decorative life of the map moves here: sharks swim about without ever
// leaving the water, fish jump and vanish and come up again elsewhere, birds fly
// their routes turning one heading a tick, and the wild animals (figures) wander.
// Sharks, fish and birds are this machine's own sight (presentation stream); the
// animals' wandering is decided by the single player or the host alone (authority
// stream), which sends the resulting orders to the clients.
#include <cstdint>

// Movement mask (1 x falling, 2 x rising, 4 y falling, 8 y rising) -> direction
// code 0 up, 1 up-right, 2 right, ... 7 up-left.
constexpr uint16_t DirectionCodes[11] = {0, 6, 2, 0, 0, 7, 1, 0, 4, 5, 3};
int32_t DirectionCodeOf(int32_t mask);
int32_t MovementMask(int32_t dx, int32_t dy);

// Every tick: the birds one step along their routes.
void StepRouteObjects();
// Every step tick: sharks and fish, then the animals' wandering (not while the
// game is paused).
void WanderAnimals();
void MoveSpriteObjects();
// A wander offset of reach m; dx and dy hold the previous pick on entry (they
// shape the draw of the direction) and the new offset on return.
void PickWanderOffset(int32_t& dx, int32_t& dy, int32_t m);
// The animation step of the tick (every third tick): each object's frame moves on.
void AnimateSpriteObjects();
