#pragma once
// What a player may build and train grows with what the player has built: a
// table of milestones (days 3, 13 and 23 and after every placement) sets the
// player's unlock flags of building types and of trainable figure types, and the
// advisor announces each unlock to the local player.
#include <cstdint>

// Runs the milestone table for every player whose economy this machine runs.
void CheckPlayerMilestones();
// The milestone table for one player.
void CheckMilestonesOf(int32_t player);
// Shows the training button of every figure type the local player may train.
void ShowTrainingButtons();

// The training button of a figure type; nullptr for a type without one.
const char* TrainingButtonName(int32_t figureType);
